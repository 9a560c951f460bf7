#include "tutorial/Guides.h"

#include "match/GameCtl.h"
#include "table/cue/CueCtl.h"
#include "ui/UIMgr.h"

void Guide_Stage1::OnEnable() {
    if (UIMgr* ui = UIMgr::Instance()) ui->CreateMask(delayTime);
    Invoke(&GuideBase::Check, delayTime);
    // The opening aim, off the line the first step asks for.
    if (GameCtl* game = GameCtl::Instance(); game && game->cueCtl) game->cueCtl->PowDire = {1, 0, 0.3f};
}

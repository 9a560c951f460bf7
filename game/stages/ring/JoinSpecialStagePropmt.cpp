/*
 * Offers the stage whose id Show was given and, on a press, swaps the replay for it. The closing
 * of the video, the loading of the stage and the showing of the HUD all sit in one callback handed
 * to the fade.
 */
#include "stages/ring/JoinSpecialStagePropmt.h"

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "match/GameCtl.h"
#include "ui/UIMgr.h"

void JoinSpecialStagePropmt::Awake() {
    if (btn) btn->onClick.AddListener(this, &JoinSpecialStagePropmt::OnBtn);
}

void JoinSpecialStagePropmt::Show(int id) {
    specialStageID = id;
    if (text_stage) text_stage->SetText(engine::text::Format(LocalText("Special pass"), id));
    gameObject()->SetActive(true);
}

void JoinSpecialStagePropmt::Hide() {
    gameObject()->SetActive(false);
}

void JoinSpecialStagePropmt::OnBtn() {
    UIMgr* ui = UIMgr::Instance();
    if (!ui) return;
    // The fade may outlive this prompt, so the callback tests its reference before hiding and
    // carries its own copy of the id.
    engine::Ref<JoinSpecialStagePropmt> self(this);
    const int id = specialStageID;
    ui->FadeInAndFadeOut(
        kFade,
        [self, id] {
            EventMgr::Tigger(GameEvent::CloseVideo);
            if (self) self->Hide();
            UIMgr* shell = UIMgr::Instance();
            if (shell && shell->VideoWindow) shell->VideoWindow->Hide(false);
            if (GameCtl* game = GameCtl::Instance()) game->LoadStage(StageType::Special, id, false);
            if (shell && shell->GamePanel) shell->GamePanel->Show(false);
        },
        kFade, kFade, nullptr);
}

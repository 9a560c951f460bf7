/*
 * Fills the window from one completed cue and closes it by either button. SetCueInfo stores the
 * row that EquipCue later equips, so it has to run before the buttons are of use. Both buttons
 * raise TryCreateCue before Close.
 */
#include "shop/collection/MakeCueWindow.h"

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "shop/ShopTips.h"
#include "shop/model/ShopIcons.h"

void MakeCueWindow::Start() {
    if (equipButton) equipButton->onClick.AddListener(this, &MakeCueWindow::EquipCue);
    if (quitButton) quitButton->onClick.AddListener(this, &MakeCueWindow::QuitWindow);
}

void MakeCueWindow::SetCueInfo(std::shared_ptr<CueInfo> info) {
    if (!info) {
        Close();
        return;
    }
    currentCueInfo = std::move(info);
    if (cueName) cueName->SetText(LocalText(currentCueInfo->cueName));
    // All parts show the same fragment picture. The ID serves as text in the path and as a number
    // for the item name: "12" gives "boxShow/12".
    const std::string art = "boxShow/" + currentCueInfo->fragmentID;
    for (auto& part : parts) {
        if (!part) continue;
        part->SetSprite(
            ShopIcons::Picture(art, ShopIcons::ItemName(std::atoi(currentCueInfo->fragmentID.c_str())), 120));
        part->SetNativeSize();
    }
    if (cueArt) cueArt->Show(currentCueInfo->CueID, false);
    engine::GameObject* made = CueAndTableArt::MakeCueModel(currentCueInfo->CueID, cueContainer.Get());
    if (!made) return;
    const int id = currentCueInfo->CueID;
    // The same sizes as in CubeCtr::ShowModel: 0.7 for cue 2, 0.8 for the rest of 1 to 6.
    if (id >= 1 && id <= 6)
        made->transform()->SetLocalScale(made->transform()->localScale() * (id == 2 ? 0.7f : 0.8f));
}

void MakeCueWindow::EquipCue() {
    ShopTips::Show("您已装备成功!");
    // Without a cue nothing is equipped, but the event and the closing still follow.
    if (currentCueInfo) UserDataMgr::SetCue(currentCueInfo->CueID);
    EventMgr::Tigger(GameEvent::TryCreateCue);
    Close();
}

void MakeCueWindow::QuitWindow() {
    EventMgr::Tigger(GameEvent::TryCreateCue);
    Close();
}

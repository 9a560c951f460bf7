#include "ui/widgets/ButtonPanelCtr.h"

#include "core/EventMgr.h"
#include "data/PlayerData.h"
#include "data/UserDataMgr.h"

void ButtonPanelCtr::OnEnable() {
    const auto& player = UserDataMgr::PlayerData();
    if (player && player->NormalStageProgress > kShownAfterStage) {
        Show(true);
        return;
    }
    Show(false);
    // One handler per panel: a second one would only repeat what the first does.
    EventMgr::Remove(GameEvent::RewardStageWinReturnMap, this, &ButtonPanelCtr::OnRewardStageReturn);
    EventMgr::Add(GameEvent::RewardStageWinReturnMap, this, &ButtonPanelCtr::OnRewardStageReturn);
}

void ButtonPanelCtr::OnDestroy() {
    EventMgr::Remove(GameEvent::RewardStageWinReturnMap, this, &ButtonPanelCtr::OnRewardStageReturn);
}

void ButtonPanelCtr::Show(bool shown) {
    if (BG_gameobject) BG_gameobject->SetActive(shown);
    if (Login_btn) Login_btn->SetActive(shown);
}

void ButtonPanelCtr::OnRewardStageReturn(const std::any& argument) {
    const int* stageID = std::any_cast<int>(&argument);
    // Leaving through the settings window carries no stage id and changes nothing.
    if (!stageID) return;
    if (*stageID == kShowingRewardStage) Show(true);
    EventMgr::Remove(GameEvent::RewardStageWinReturnMap, this, &ButtonPanelCtr::OnRewardStageReturn);
}

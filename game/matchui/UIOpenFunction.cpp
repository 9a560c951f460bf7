/*
 * Turns two match events into AddOpenUI calls on the player record, listening from waking until
 * destruction. It keeps no state, so a repeated event makes the same call again.
 */
#include "matchui/UIOpenFunction.h"

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "match/GameCtl.h"

void UIOpenFunction::Awake() {
    EventMgr::Add(GameEvent::GetBagReward, this, &UIOpenFunction::OnGetBagReward);
    EventMgr::Add(GameEvent::StageLoadComplete, this, &UIOpenFunction::OnStageLoadComplete);
}

void UIOpenFunction::OnDestroy() {
    EventMgr::Remove(GameEvent::GetBagReward, this, &UIOpenFunction::OnGetBagReward);
    EventMgr::Remove(GameEvent::StageLoadComplete, this, &UIOpenFunction::OnStageLoadComplete);
}

void UIOpenFunction::OnGetBagReward(const std::any& argument) {
    // A payload that is not an int gives null and unlocks nothing.
    const int* id = std::any_cast<int>(&argument);
    if (id && *id == kTelescopeBagEvent) UserDataMgr::AddOpenUI(UIType::Telescope);
}

void UIOpenFunction::OnStageLoadComplete(const std::any&) {
    GameCtl* game = GameCtl::Instance();
    // Stage numbers count only for the Normal type: a stage 12 of another type unlocks nothing.
    if (!game || game->VideoPlaying || !game->Stage || game->Stage->Type != StageType::Normal) return;
    if (game->Stage->StageID == kPointStage) {
        UserDataMgr::AddOpenUI(UIType::Point);
    } else if (game->Stage->StageID == kProdictionStage) {
        UserDataMgr::AddOpenUI(UIType::Prodiction);
    }
}

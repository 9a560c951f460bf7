/*
 * Turns a list of received items into slots copied from a template and keeps a banner up around
 * them. Init and InitPoints both get their slots from AddSlot, so a points amount lands in the
 * same container as the items.
 */
#include "map/popups/PWBoxReward.h"

#include "core/LocalizationManager.h"
#include "economy/counters/GameItemSlot.h"
#include "engine/core/Log.h"
#include "map/MapAds.h"
#include "map/popups/BoxItemBonus.h"

void PWBoxReward::OnEnable() {
    MapAds::ShowBanner();
}

void PWBoxReward::OnDestroy() {
    MapAds::CloseBanner();
}

// Null when the template or container is unset or the copy has no GameItemSlot, so callers test
// the result.
GameItemSlot* PWBoxReward::AddSlot() {
    if (!slotTemplate || !content) return nullptr;
    engine::GameObject* slot = engine::Instantiate(slotTemplate.Get(), content.Get());
    // Switched on explicitly, so the template itself can stay inactive.
    slot->SetActive(true);
    return slot->GetComponent<GameItemSlot>();
}

void PWBoxReward::Init(std::any arg, std::vector<CallBack> callBacks) {
    PopupWindow::Init(arg, std::move(callBacks));
    if (close_text) close_text->SetText(LocalText("Click to close"));
    const auto* list = std::any_cast<BoxItemBonusList>(&_args);
    if (!list) {
        engine::Log::Error("PWBoxReward: the argument is no reward list");
        return;
    }
    for (const BoxItemBonus& item : *list) {
        if (GameItemSlot* slot = AddSlot()) slot->Init(item.itemID, item.itemAmount);
    }
}

void PWBoxReward::InitPoints(int Num) {
    if (GameItemSlot* slot = AddSlot()) slot->InitPoints(Num);
}

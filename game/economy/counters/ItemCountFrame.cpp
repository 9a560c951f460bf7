/*
 * Shows an item's icon and how many the knapsack holds. It listens for items added and removed
 * only while enabled, so OnEnable refreshes once to pick up earlier changes.
 */
#include "economy/counters/ItemCountFrame.h"

#include <exception>
#include <string>

#include "core/EventMgr.h"
#include "data/config/GameItemConfig.h"
#include "economy/counters/ItemIcon.h"
#include "engine/core/Log.h"
#include "script/Knapsack.h"

void ItemCountFrame::OnEnable() {
    EventMgr::Add(GameEvent::KnapsackAddItem, this, &ItemCountFrame::OnBagChanged);
    EventMgr::Add(GameEvent::KnapsackRemoveItem, this, &ItemCountFrame::OnBagChanged);
    Refresh();
}

void ItemCountFrame::OnDisable() {
    EventMgr::Remove(GameEvent::KnapsackAddItem, this, &ItemCountFrame::OnBagChanged);
    EventMgr::Remove(GameEvent::KnapsackRemoveItem, this, &ItemCountFrame::OnBagChanged);
}

void ItemCountFrame::Refresh() {
    ItemIcon::Show(img_icon.Get(), itemID, false);
    if (!text_count) return;
    try {
        // The count is read before SetText runs, so if the lookup throws, the error is logged and
        // the former text stays beside the icon already refreshed.
        text_count->SetText(std::to_string(Knapsack::Instance().GetPropNum(GameItemType::Other, itemID)));
    } catch (const std::exception& e) {
        engine::Log::Errorf("ItemCountFrame: the count of item {} could not be read ({})", itemID, e.what());
    }
}

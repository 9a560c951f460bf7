/*
 * Shows the chests reached on a treasure stage and puts their items into the knapsack. Init
 * gathers the items of the chests into one list, which drives the views, the first grant and the
 * later bonus. The bonus runs from the button through the ad callback to OnTripleRewardGranted,
 * which adds the extra amounts and then opens a reward list. Closing that list runs this popup's
 * own button 0 action.
 */
#include "map/popups/PWTreasureBox.h"

#include <memory>
#include <string>

#include "core/LocalizationManager.h"
#include "data/config/GameItemConfig.h"
#include "economy/counters/BonusItemCtrl.h"
#include "engine/core/Log.h"
#include "map/MapAds.h"
#include "map/popups/BoxItemBonus.h"
#include "map/popups/MapItemFactory.h"
#include "map/popups/MapUIMgr.h"
#include "map/templates/MapTemplatePaths.h"
#include "script/Knapsack.h"
#include "stages/config/TreasureReport.h"

namespace {

// The order is that of _arrBoxes: the index of a word here is the index of its chest object.
constexpr const char* kChestKinds[] = {"copper", "silver", "gold", "platinum", "diamond", "star"};

}  // namespace

void PWTreasureBox::Awake() {
    ::PopupWindow::Awake();
    if (_btnTripleReward)
        _btnTripleReward->onClick.AddListener(
            engine::HandlerKey{this, "PWTreasureBox.Triple"}, [this] { OnTripleRewardClicked(); }, Life());
}

void PWTreasureBox::Init(std::any arg, std::vector<CallBack> callBacks) {
    ::PopupWindow::Init(arg, std::move(callBacks));
    if (open_Text) open_Text->SetText(LocalText("Click chest"));
    if (playagain_text) playagain_text->SetText(LocalText("Restart"));
    if (close_text) close_text->SetText(LocalText("Quit"));
    // Emptied first, so a second Init does not carry over the items of the one before.
    items.clear();
    const auto* info = std::any_cast<TreasureReportInfo>(&_args);
    if (!info) {
        engine::Log::Error("PWTreasureBox: the argument is no treasure report");
        return;
    }
    for (const TreasureVO& chest : info->treasures) {
        for (size_t kind = 0; kind < std::size(kChestKinds); ++kind) {
            // The kind is found as a piece of the icon name, so an icon containing "gold" switches
            // on _arrBoxes[2].
            if (chest.icon.find(kChestKinds[kind]) != std::string::npos && kind < _arrBoxes.size() &&
                _arrBoxes[kind])
                _arrBoxes[kind]->SetActive(true);
        }
        items.insert(items.end(), chest.items.begin(), chest.items.end());
    }
    // With no items there is nothing to multiply, so the ad is not offered.
    if (items.empty() && _btnTripleReward) _btnTripleReward->gameObject()->SetActive(false);
    for (const auto& [id, amount] : items) {
        if (BonusItemCtrl* view = MapItemFactory::CreateBonusItemCtrl("1", amount, _bonusContainer.Get()))
            MapItemFactory::SetItemIcon(*view, id);
        // Outside the view test on purpose of the grant: an item is added even when its view could
        // not be made.
        Knapsack::Instance().AddPropToBag(GameItemType::Other, id, amount);
    }
}

void PWTreasureBox::OnTripleRewardClicked() {
    engine::Ref<PWTreasureBox> self = this;
    MapAds::ShowTripleRewardAd([self] {
        // The ad reports back later, when the popup may be gone, so the reference is tested before
        // use.
        if (self) self->OnTripleRewardGranted();
    });
}

void PWTreasureBox::OnTripleRewardGranted() {
    for (const auto& [id, amount] : items)
        Knapsack::Instance().AddPropToBag(GameItemType::Other, id, 2 * static_cast<int64_t>(amount));
    // Inside this class the plain name is the member function below; the base class has to be
    // written ::PopupWindow.
    PopupWindow();
    if (_btnTripleReward) _btnTripleReward->gameObject()->SetActive(false);
}

void PWTreasureBox::PopupWindow() {
    MapUIMgr* popups = MapUIMgr::Instance();
    if (!popups) return;
    BoxItemBonusList list;
    // Shows only the extra part, 10 for an item of 5; the knapsack was filled before this call.
    for (const auto& [id, amount] : items)
        list.push_back({id, 2 * amount});
    engine::Ref<PWTreasureBox> self = this;
    // The button action is built before the popup exists, so it holds a shared cell that is filled
    // when PopupWindowGlobal2 returns.
    auto rewards = std::make_shared<engine::Ref<::PopupWindow>>();
    *rewards = popups->PopupWindowGlobal2(MapTemplatePaths::RewardsWindow, list, {[self, rewards] {
                                              if (*rewards) (*rewards)->CloseWindow();
                                              if (self && !self->_callBacks.empty() && self->_callBacks[0])
                                                  self->_callBacks[0]();
                                          }});
}

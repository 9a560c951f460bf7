/*
 * Runs a chest from tap to collected reward. A slot's event leads to a free, paid or ad-gated
 * opening; ShowResultWindow has the service open the chest, draws the hits and queues them;
 * OpenBox reveals the queue one icon at a time, and then the collect buttons appear. Counts live
 * in the service, and the slots are refreshed from there. canDouble_ spans the whole path: set
 * when a chest gives hits, cleared by collecting or by doubling. Cues won through fragments wait
 * in a queue of their own until the reward is collected.
 */
#include "rewards/chests/DayRewardWindow.h"

#include <algorithm>

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_CueInfo.h"
#include "economy/counters/GameItemSlot.h"
#include "economy/counters/ItemIcon.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "match/GameCtl.h"
#include "rewards/chests/TreasureChest.h"
#include "rewards/chests/TreasureChestPaths.h"
#include "script/Knapsack.h"
#include "script/LuaTools.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsTools.h"
#include "services/windows/AdsAddRewardWindow.h"
#include "services/windows/AdsRewardType.h"
#include "shop/collection/MakeCueWindow.h"
#include "ui/SpriteAtlas.h"
#include "ui/WindowMgr.h"

namespace {

// A hit icon ("GameWindow/BoxShowItemSlot") under parent: the picture "boxShow/<id>", or the item's
// drawn look where there is none, and the amount.
void AddHitIcon(engine::Transform* parent, const TreasureChestResult& hit) {
    auto found = engine::Resources::Load<engine::GameObject>(TreasureChestPaths::BoxShowItemSlot);
    if (!found || !parent) return;
    engine::GameObject* go = engine::Instantiate(found.get(), parent);
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalScale({1, 1, 1});
    auto* slot = go->GetComponent<GameItemSlot>();
    if (!slot) return;
    auto sprite = LoadSpriteIfPresent("boxShow/" + std::to_string(hit.id));
    if (sprite) {
        slot->Init(sprite, hit.num);
    } else {
        // No picture for this id: the item's drawn look is used, and as Init is skipped the amount
        // is set by hand.
        ItemIcon::Show(slot->img_icon.Get(), hit.id, false);
        if (slot->text_count) slot->text_count->SetText(std::to_string(hit.num));
    }
}

void DestroyChildren(engine::Transform* parent) {
    if (!parent) return;
    // Counting down keeps the remaining indices valid even if a child leaves its parent at once.
    for (int i = parent->childCount() - 1; i >= 0; --i)
        engine::Destroy(parent->GetChild(i)->gameObject());
}

template <typename T>
void Bind(const engine::Ref<engine::ui::Button>& button, T* owner, void (T::*handler)()) {
    if (button) button->onClick.AddListener(owner, handler);
}

}  // namespace

DayRewardWindow* DayRewardWindow::OpenNew() {
    // The refill comes before the window is made, so the slots are built from today's rows.
    TreasureChest::Instance().UpdateTreasureChestStatus();
    WindowMgr* windows = WindowMgr::Instance();
    DayRewardWindow* window = windows ? windows->CreateWindow<DayRewardWindow>() : nullptr;
    if (!window) return nullptr;
    window->Open();
    AnalyticsTools::Instance().OpenChestPanel();
    return window;
}

void DayRewardWindow::Awake() {
    instance_ = this;
    InitData();
    InitUI();
}

void DayRewardWindow::Start() {
    Bind(openButton, this, &DayRewardWindow::OpenBox);
    Bind(getButton, this, &DayRewardWindow::GetProp);
    Bind(closeButton, this, &DayRewardWindow::CloseWindow);
    Bind(getDoubleRewardButton, this, &DayRewardWindow::ADSDoubleReward);
}

void DayRewardWindow::OnEnable() {
    // The collect buttons stay hidden until ShowBtn brings them in after a reveal.
    SetCollectButtons(false);
    // Each Add needs its matching Remove in OnDisable, or events would still reach a disabled
    // window and a second enabling would register the handler twice.
    EventMgr::Add(GameEvent::RefreshTreasureChest, this, &DayRewardWindow::Event_RefreshTreasureChest);
    EventMgr::Add(GameEvent::OpenTreasureChest, this, &DayRewardWindow::Event_OpenTreasureChest);
    EventMgr::Add(GameEvent::GetNewCue, this, &DayRewardWindow::Event_GetNewCue);
    EventMgr::Add(GameEvent::TryCreateCue, this, &DayRewardWindow::Event_TryCreateCue);
    EventMgr::Add(GameEvent::ShowBoxHand, this, &DayRewardWindow::Event_ShowBoxHand);
}

void DayRewardWindow::OnDisable() {
    EventMgr::Remove(GameEvent::RefreshTreasureChest, this, &DayRewardWindow::Event_RefreshTreasureChest);
    EventMgr::Remove(GameEvent::OpenTreasureChest, this, &DayRewardWindow::Event_OpenTreasureChest);
    EventMgr::Remove(GameEvent::GetNewCue, this, &DayRewardWindow::Event_GetNewCue);
    EventMgr::Remove(GameEvent::TryCreateCue, this, &DayRewardWindow::Event_TryCreateCue);
    EventMgr::Remove(GameEvent::ShowBoxHand, this, &DayRewardWindow::Event_ShowBoxHand);
}

void DayRewardWindow::InitData() {
    // The slot pictures are drawn (TreasureChestArt), so there are no sprite tables to fill.
}

void DayRewardWindow::InitUI() {
    auto& rows = TreasureChest::Instance().treasureChestItems;
    if (rows.empty()) return;
    auto found = engine::Resources::Load<engine::GameObject>(TreasureChestPaths::BoxSlot);
    // The last row is kept for specialBoxSolt: with 5 rows, indices 0 to 3 get new slots and index
    // 4 goes to the special one.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (!found || !boxConten) break;
        engine::GameObject* go = engine::Instantiate(found.get(), boxConten.Get());
        go->transform()->SetLocalPosition({0, 0, 0});
        go->transform()->SetLocalScale({1, 1, 1});
        auto* slot = go->GetComponent<BoxSlot>();
        if (!slot) continue;
        // The slot keeps a pointer into the service's vector, so rows must not be added, removed
        // or moved while the window lives.
        slot->SetBoxSlotData(&rows[i]);
        boxSolts.emplace_back(slot);
    }
    if (specialBoxSolt) {
        specialBoxSolt->SetBoxSlotData(&rows.back());
        boxSolts.push_back(specialBoxSolt);
    }
}

std::vector<BoxSlot*> DayRewardWindow::Slots() const {
    std::vector<BoxSlot*> slots;
    for (const auto& slot : boxSolts)
        if (slot) slots.push_back(slot.Get());
    return slots;
}

void DayRewardWindow::UpdateUI() {
    const auto& counts = TreasureChest::Instance().userTreasureChestData.num;
    for (BoxSlot* slot : Slots()) {
        engine::Log::Info("更新了UI");
        auto it = counts.find(slot->id);
        // The saved count for the chest id wins; a chest without one falls back to its row's own
        // count, and a slot without a row shows 0.
        slot->SetNum(it != counts.end() ? it->second : (slot->data ? slot->data->currentNum : 0));
    }
}

void DayRewardWindow::Event_RefreshTreasureChest(const std::any&) {
    UpdateUI();
}

void DayRewardWindow::SetCollectButtons(bool shown) {
    if (getButton) getButton->gameObject()->SetActive(shown);
    if (getDoubleRewardButton) getDoubleRewardButton->gameObject()->SetActive(shown && canDouble_);
}

void DayRewardWindow::Event_OpenTreasureChest(const std::any& arg) {
    // The cast fails unless the event holds exactly a TreasureChestItem pointer; such an event is
    // ignored like a null row.
    auto* const* found = std::any_cast<TreasureChestItem*>(&arg);
    TreasureChestItem* row = found ? *found : nullptr;
    if (!row) return;
    // Cues still queued from an earlier chest are dropped, so collecting presents those of this
    // opening.
    getFragmentCues.clear();
    switch (row->type) {
        case TreasureChestType::Free:
        case TreasureChestType::TotalADS:
            ShowResultWindow(row);
            break;
        case TreasureChestType::ADS:
            OpenByAd(row);
            break;
        case TreasureChestType::Diamonds: {
            int cost = 0;
            // The price was parsed by the slot, so it is taken from the slot that shares this row
            // pointer.
            for (BoxSlot* slot : Slots())
                if (slot->data == row) cost = slot->costDiamondsNum;
            // With 30 diamonds and a price of 50 the ad offer opens and the chest stays shut; with
            // 80 the player pays and keeps 30.
            if (UserDataMgr::GetDiamonds() < cost) {
                AdsAddRewardWindow::OpenNew(static_cast<int>(AdsRewardType::Diamonds));
                return;
            }
            UserDataMgr::AddDiamonds(-cost);
            ShowResultWindow(row);
            break;
        }
        case TreasureChestType::ComprehensiveADS:
            // Same rule as the slot's button: the first open at a full count is free, later ones
            // need an ad. Changing one without the other would show the wrong button.
            if (row->currentNum == row->maxNum)
                ShowResultWindow(row);
            else
                OpenByAd(row);
            break;
        case TreasureChestType::ComprehensiveDiamonds:
            break;
    }
}

void DayRewardWindow::OpenByAd(TreasureChestItem* row) {
    AdsMgr* ads = AdsMgr::Instance();
    if (!ads) return;
    // The ad can end after the window is gone, so the callback holds a Ref and checks it before
    // use.
    engine::Ref<DayRewardWindow> self(this);
    ads->Show(AdsType::TreasureChest, [self, row] {
        if (self) self->ShowResultWindow(row);
    });
}

void DayRewardWindow::ShowResultWindow(TreasureChestItem* row) {
    if (!row) return;
    if (boxShowChest) boxShowChest->SetColor(BoxSlot::ParseColor(row->color));
    if (boxAnimator) {
        boxAnimator->SetTrigger("Open");
        boxAnimator->SetBool("Finish", false);
    }
    AnalyticsTools::Instance().OnEventTotalClearanceLoginGiftBag(std::to_string(row->id));
    DestroyChildren(rewardShow.Get());
    DestroyChildren(bgFront.Get());
    // Hits not yet revealed from the previous chest are discarded, so they cannot mix into this
    // one.
    BoxResult.clear();
    std::vector<TreasureChestResult> hits;
    TreasureChest::Instance().OpenTreasureChest(row->id, hits);
    // An opening without hits offers no doubling. This must be set before ShowBtn runs, since
    // SetCollectButtons reads it.
    canDouble_ = !hits.empty();
    SetCollectButtons(false);
    if (boxShow) boxShow->SetActive(true);
    // Each hit is drawn at once in rewardShow and also queued for the one-by-one reveal in
    // bgFront.
    for (const TreasureChestResult& hit : hits) {
        AddHitIcon(rewardShow.Get(), hit);
        BoxResult.push_back(hit);
    }
    if (boxNum) boxNum->SetText(std::to_string(BoxResult.size()));
    // Opening may have changed the counts, so the slots are read again.
    UpdateUI();
}

void DayRewardWindow::OpenBox() {
    // Blocks a second tap during a reveal; two coroutines would pop from the same queue.
    if (isClickOpen) return;
    EventMgr::Tigger(GameEvent::ReportOpenBox);
    isClickOpen = true;
    StartCoroutine(OpenBoxReal());
}

engine::Routine DayRewardWindow::OpenBoxReal() {
    // Clears an icon left at the front before the new reveal starts.
    if (bgFront && bgFront->childCount() > 0) engine::Destroy(bgFront->GetChild(0)->gameObject());
    while (!BoxResult.empty()) {
        if (boxAnimator) boxAnimator->SetTrigger("Open");
        const TreasureChestResult hit = BoxResult.front();
        BoxResult.pop_front();
        AddHitIcon(bgFront.Get(), hit);
        if (boxNum) boxNum->SetText(std::to_string(BoxResult.size()));
        // Waits between hits but not after the last: 3 hits take 2 waits, and the counter shows 2,
        // 1, 0.
        if (!BoxResult.empty()) co_await engine::WaitForSeconds(kRevealInterval);
    }
    if (bgFront && bgFront->childCount() > 0)
        engine::Destroy(bgFront->GetChild(0)->gameObject(), kFirstIconLife);
    if (boxAnimator) boxAnimator->SetBool("Finish", true);
    // The queue is empty by now, so a further tap may start a new reveal; the collect buttons
    // follow after a short delay.
    isClickOpen = false;
    Invoke(&DayRewardWindow::ShowBtn, kButtonsDelay);
}

void DayRewardWindow::ShowBtn() {
    SetCollectButtons(true);
    GameCtl* game = GameCtl::Instance();
    // At the tutorial's node, showing the buttons also signals the tutorial step.
    if (game && game->_nodeID == kTutorialNode) EventMgr::Tigger(GameEvent::StageFiveBoxRewardShow);
}

void DayRewardWindow::GetProp() {
    EventMgr::Tigger(GameEvent::ReportGetReward);
    if (boxShow) boxShow->SetActive(false);
    if (highLight) highLight->SetActive(false);
    // Clearing this also stops a double-reward ad that ends later, as its callback checks the flag
    // again.
    canDouble_ = false;
    SetCollectButtons(false);
    // The event comes back to Event_TryCreateCue in this window, which presents the first queued
    // cue.
    if (!getFragmentCues.empty()) EventMgr::Tigger(GameEvent::TryCreateCue);
    // isClose is a one-time request: it is reset so the next collect does not close the panel
    // again.
    if (isClose) {
        LuaTools::Instance().CloseTreasureChestPanel();
        isClose = false;
    }
}

void DayRewardWindow::ADSDoubleReward() {
    if (!canDouble_) return;
    AdsMgr* ads = AdsMgr::Instance();
    if (!ads) return;
    engine::Ref<DayRewardWindow> self(this);
    ads->Show(AdsType::TreasureChestDouble, [self] {
        // Checked again when the ad ends: the window may be gone, or the reward already collected
        // or doubled by another callback.
        if (!self || !self->canDouble_) return;
        self->canDouble_ = false;
        TreasureChest& chests = TreasureChest::Instance();
        // Looping over a copy keeps the loop valid should AddToPackage change the service's list.
        // Each item is added once more in the same amount.
        const std::vector<GameItemInfo> hits = chests.GameItemInfoList;
        for (const GameItemInfo& hit : hits)
            chests.AddToPackage(hit.type, hit.id, hit.num);
        AnalyticsTools::Instance().DayRewardWindowGetDoubleReward();
        if (self->getDoubleRewardButton) self->getDoubleRewardButton->gameObject()->SetActive(false);
        // Runs after all the extra items are in, so the check sees the doubled amounts.
        chests.CheckAutoCue();
        EventMgr::Tigger(GameEvent::GetRewordDouble);
    });
}

void DayRewardWindow::Event_GetNewCue(const std::any& fragmentID) {
    const auto* id = std::any_cast<std::string>(&fragmentID);
    if (!id) return;
    auto cue = LocalData_CueInfo::Instance().GetCueByFragmentID(*id);
    if (!cue) return;
    const auto& owned = UserDataMgr::PlayerData()->HaveCueSet;
    // An owned cue is neither added nor presented a second time.
    if (std::find(owned.begin(), owned.end(), cue->CueID) != owned.end()) return;
    engine::Log::Info("获得了新的球杆");
    // The cue goes to both the player data and the knapsack right away; the queue below serves its
    // presentation only.
    UserDataMgr::AddCue(cue->CueID);
    Knapsack::Instance().AddCue(cue->CueID);
    getFragmentCues.push_back(cue);
    AnalyticsTools::Instance().AutoGetCue(cue->CueID);
}

void DayRewardWindow::Event_TryCreateCue(const std::any&) {
    if (getFragmentCues.empty()) return;
    std::shared_ptr<CueInfo> cue = getFragmentCues.front();
    // One cue is taken per event, and the rest wait for the next. The cue is already owned, so if
    // no window can be made only its presentation is lost.
    getFragmentCues.pop_front();
    WindowMgr* windows = WindowMgr::Instance();
    MakeCueWindow* window = windows ? windows->CreateWindow<MakeCueWindow>() : nullptr;
    if (!window) return;
    window->SetCueInfo(cue);
    window->Open();
}

void DayRewardWindow::CloseWindow() {
    Close();
}

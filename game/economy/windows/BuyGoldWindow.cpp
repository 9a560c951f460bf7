/*
 * Sells gold for diamonds, or continue time once BuyConTime has been raised. OpenNew makes and
 * opens the window, OnEnable writes the gold offer and starts listening, and the event rewrites
 * the texts and sets flag, which OnBtn_Buy reads to pick the sale. The event therefore has to come
 * after the window is enabled. Balances change through UserDataMgr, and leaving without a purchase
 * can bring back the special-stage failure window.
 */
#include "economy/windows/BuyGoldWindow.h"

#include <string>

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "services/windows/AdsAddRewardWindow.h"
#include "services/windows/AdsRewardType.h"
#include "services/windows/AdsWindowTools.h"
#include "ui/WindowMgr.h"

namespace {

void OpenDiamondsOffer() {
    AdsAddRewardWindow::OpenNew(static_cast<int>(AdsRewardType::Diamonds));
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

BuyGoldWindow* BuyGoldWindow::OpenNew() {
    WindowMgr* windows = WindowMgr::Instance();
    BuyGoldWindow* window = windows ? windows->CreateWindow<BuyGoldWindow>() : nullptr;
    if (!window) {
        engine::Log::Error("The gold top-up window cannot be made");
        return nullptr;
    }
    window->Open();
    return window;
}

void BuyGoldWindow::Awake() {
    if (btn_buy) btn_buy->onClick.AddListener(this, &BuyGoldWindow::OnBtn_Buy);
    if (btn_close) btn_close->onClick.AddListener(this, &BuyGoldWindow::OnBtn_Close);
}

void BuyGoldWindow::OnEnable() {
    SetText(buy_text, LocalText("spend"));
    SetText(expend_text, LocalText("buy"));
    SetText(willBuy_text, LocalText("I want to buy"));
    SetText(text_diamonds, std::to_string(kGoldPrice));
    SetText(text_gold, std::to_string(kGoldPack));
    EventMgr::Add(GameEvent::BuyConTime, this, &BuyGoldWindow::OnBuyConTime);
}

// Undoes the subscription from OnEnable, so the event cannot reach a window that is disabled or
// destroyed.
void BuyGoldWindow::OnDisable() {
    EventMgr::Remove(GameEvent::BuyConTime, this, &BuyGoldWindow::OnBuyConTime);
}

// Rebuilds the goods row each frame, so it is centred again as soon as its text changes or its
// icon is hidden.
void BuyGoldWindow::Update() {
    if (container) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(container.Get());
}

void BuyGoldWindow::OnBuyConTime(const std::any&) {
    SetText(buy_text, LocalText("buy"));
    SetText(expend_text, LocalText("spend"));
    flag = true;
    SetText(text_diamonds, std::to_string(kTimePrice));
    SetText(text_gold, engine::text::Format(LocalText("time"), "1"));
    if (GoldIcon_image) GoldIcon_image->SetActive(false);
}

void BuyGoldWindow::OnBtn_Buy() {
    AdsWindowTools::ClickSound();
    const auto& player = UserDataMgr::PlayerData();
    if (!player) return;
    const int64_t diamonds = player->Diamonds();
    if (flag) {
        BuyTime(diamonds);
        return;
    }
    // Exactly 30 diamonds is enough and leaves 0. The return keeps the window open under the
    // offer, so the player can try again.
    if (diamonds < kGoldPrice) {
        OpenDiamondsOffer();
        return;
    }
    UserDataMgr::AddDiamonds(-kGoldPrice);
    // Bought gold: the reward-stage gold rule never holds it back.
    UserDataMgr::AddGold(kGoldPack, true);
    Close();
}

void BuyGoldWindow::BuyTime(int64_t diamonds) {
    if (diamonds < kTimePrice) {
        OpenDiamondsOffer();
        return;
    }
    // Checked before anything is charged: with no refresh left the player keeps the diamonds, sees
    // a tip and goes back to the failure window.
    if (UserDataMgr::GetAvailableAdsRefreshCount(ConAdsRefreshType::refresh_challenge) <= 0) {
        AdsWindowTools::Tip("surplus time not enough");
        ReopenSpecialStageFail();
    } else {
        UserDataMgr::AddDiamonds(-kTimePrice);
        UserDataMgr::AdsAddTime(kTimeGrant);
        EventMgr::Tigger(GameEvent::BuyConTime);
        // Raising the event also runs this window's own handler, which sets flag to true, so the
        // reset has to follow it.
        flag = false;
    }
    Close();
}

void BuyGoldWindow::OnBtn_Close() {
    AdsWindowTools::ClickSound();
    ReopenSpecialStageFail();
    Close();
}

void BuyGoldWindow::ReopenSpecialStageFail() {
    const auto& player = UserDataMgr::PlayerData();
    if (!player || !player->isSpecialStageFail) return;
    WindowMgr* windows = WindowMgr::Instance();
    engine::GameObject* made = windows ? windows->CreateWindow("SpecialStageFail") : nullptr;
    if (auto* window = made ? made->GetComponent<GameWindowBase>() : nullptr) {
        window->Open();
    } else {
        engine::Log::Error("BuyGoldWindow: the special-stage failure window cannot be made");
    }
    // Cleared even when the window could not be made, so one request leads to one attempt.
    UserDataMgr::SetIsSpecialStageFailFalse();
}

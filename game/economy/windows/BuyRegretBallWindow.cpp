/*
 * Sells regret balls for diamonds or gives them for an ad. CountOnOffer is the shared source of
 * the amount: OnEnable shows it with its price, and OnBtn_Buy works it out again at the click, so
 * the charge follows what the player owns then. The window is hidden, not destroyed, and refreshes
 * its texts each time it is enabled.
 */
#include "economy/windows/BuyRegretBallWindow.h"

#include <algorithm>
#include <string>

#include "data/UserDataMgr.h"
#include "data/config/LocalData_User.h"
#include "services/AdsMgr.h"
#include "services/windows/AdsAddRewardWindow.h"
#include "services/windows/AdsRewardType.h"
#include "services/windows/AdsWindowTools.h"

void BuyRegretBallWindow::Awake() {
    if (btn_buy) btn_buy->onClick.AddListener(this, &BuyRegretBallWindow::OnBtn_Buy);
    if (btn_ads) btn_ads->onClick.AddListener(this, &BuyRegretBallWindow::OnBtn_Ads);
    if (btn_close) btn_close->onClick.AddListener(this, &BuyRegretBallWindow::OnBtn_Close);
}

// A player 3 short of the limit is offered 3 balls for 6 diamonds; one 20 short gets 5 for 10.
// Without a player record, 0 are counted as owned.
int BuyRegretBallWindow::CountOnOffer() {
    const auto& player = UserDataMgr::PlayerData();
    const int owned = player ? player->RegretBall() : 0;
    // Owning more than the limit offers none rather than a negative purchase.
    return std::clamp(LocalData_User::Limit_RegretBall() - owned, 0, kMostPerPurchase);
}

void BuyRegretBallWindow::OnEnable() {
    const int n = CountOnOffer();
    if (btn_buy) {
        if (auto* image = btn_buy->gameObject()->GetComponent<engine::ui::Image>()) image->SetNativeSize();
    }
    if (text_price) text_price->SetText(std::to_string(kPrice * n));
    if (text_count) text_count->SetText("+" + std::to_string(n));
    // Only the scene's ad manager shows a banner; none is made for it.
    if (AdsMgr::HasInstance()) AdsMgr::Instance()->ShowBannerAD(AdsType::None, nullptr);
}

void BuyRegretBallWindow::OnDisable() {
    if (AdsMgr::HasInstance()) AdsMgr::Instance()->CloseBanner();
}

void BuyRegretBallWindow::OnBtn_Buy() {
    const int n = CountOnOffer();
    const int price = kPrice * n;
    const auto& player = UserDataMgr::PlayerData();
    // At the limit both count and price are 0, so the check passes, nothing changes hands and the
    // window hides.
    if (!player || player->Diamonds() < price) {
        AdsAddRewardWindow::OpenNew(static_cast<int>(AdsRewardType::Diamonds));
        return;
    }
    UserDataMgr::AddDiamonds(-price);
    UserDataMgr::AddRegretBall(n);
    Hide();
}

void BuyRegretBallWindow::OnBtn_Ads() {
    AdsWindowTools::ClickSound();
    // The window may be gone when the ad ends. The reward is added regardless, and the reference
    // guards just the hiding.
    engine::Ref<BuyRegretBallWindow> self(this);
    AdsMgr::Instance()->Show(AdsType::AddRegretBall, [self] {
        UserDataMgr::AddRegretBall(LocalData_User::AdsAddRegretBall);
        if (self) self->Hide();
    });
}

void BuyRegretBallWindow::OnBtn_Close() {
    AdsWindowTools::ClickSound();
    Hide();
}

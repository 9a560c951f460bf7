/*
 * Sells regret balls for gold or an ad and uses one at once. Both ways hide the out-of-lives
 * window around the frame and end in AddAndUse, while closing hides it and restarts the stage. The
 * count and price are worked out in OnEnable for display and again at the click for the charge.
 */
#include "economy/windows/HNEW_ItemEnougnFrame.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "data/UserDataMgr.h"
#include "data/config/LocalData_User.h"
#include "economy/windows/HPNotEnoughWindow.h"
#include "services/AdsMgr.h"
#include "services/windows/AdsWindowTools.h"

namespace {

int64_t Gold() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->Gold() : 0;
}

}  // namespace

void HNEW_ItemEnougnFrame::Awake() {
    if (btn_buy) btn_buy->onClick.AddListener(this, &HNEW_ItemEnougnFrame::OnBtn_Buy);
    if (btn_ads) btn_ads->onClick.AddListener(this, &HNEW_ItemEnougnFrame::OnBtn_Ads);
    if (btn_close) btn_close->onClick.AddListener(this, &HNEW_ItemEnougnFrame::OnBtn_Close);
}

// Covers the whole gap to the limit, with no cap per purchase: 7 short means 7 balls for 14,000
// gold.
int HNEW_ItemEnougnFrame::CountOnOffer() {
    const auto& player = UserDataMgr::PlayerData();
    const int owned = player ? player->RegretBall() : 0;
    return std::max(0, LocalData_User::Limit_RegretBall() - owned);
}

void HNEW_ItemEnougnFrame::OnEnable() {
    const int n = CountOnOffer();
    // Widened before multiplying, so the product is computed in 64 bits like the gold it is
    // compared with.
    const int64_t price = static_cast<int64_t>(n) * kGoldPrice;
    if (btn_buy) btn_buy->SetInteractable(Gold() >= price);
    if (text_price) text_price->SetText(std::to_string(price));
    if (text_count) text_count->SetText("+" + std::to_string(n));
}

void HNEW_ItemEnougnFrame::OnBtn_Buy() {
    const int n = CountOnOffer();
    const int64_t price = static_cast<int64_t>(n) * kGoldPrice;
    // Checked before the window goes, so a refused purchase leaves the player where they were.
    if (Gold() < price) {
        AdsWindowTools::Tip("gold Not enough");
        return;
    }
    if (HPNotEnoughWindow* window = HPNotEnoughWindow::Holding(*this)) window->HideWindow();
    UserDataMgr::AddGold(-price);
    AddAndUse(n);
}

void HNEW_ItemEnougnFrame::OnBtn_Ads() {
    AdsWindowTools::ClickSound();
    engine::Ref<HNEW_ItemEnougnFrame> self(this);
    AdsMgr::Instance()->Show(AdsType::AddRegretBall, [self] {
        if (self) {
            if (HPNotEnoughWindow* window = HPNotEnoughWindow::Holding(*self)) window->HideWindow();
        }
        // Outside the check on self, so the player gets the watched ad's reward even if the frame
        // is gone.
        AddAndUse(LocalData_User::AdsAddRegretBall);
    });
}

void HNEW_ItemEnougnFrame::OnBtn_Close() {
    AdsWindowTools::ClickSound();
    if (HPNotEnoughWindow* window = HPNotEnoughWindow::Holding(*this)) window->HideWindow();
    HPNotEnoughWindow::RestartStage();
}

// The balls are added first so that there is one to spend: a grant of 5 leaves the player 4 more
// than before.
void HNEW_ItemEnougnFrame::AddAndUse(int n) {
    UserDataMgr::AddRegretBall(n);
    HPNotEnoughWindow::RequestRegretBall();
    UserDataMgr::AddRegretBall(-1);
}

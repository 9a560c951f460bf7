/*
 * Trades diamonds for regret balls without showing an ad. OnEnable rewrites the count and price
 * each time the window is enabled, and OnBtn_Play checks the balance, takes the price, adds the
 * balls and hides the window.
 */
#include "services/windows/AdsAddRegretBallWindow.h"

#include <string>

#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "engine/text/Format.h"
#include "services/windows/AdsWindowTools.h"

void AdsAddRegretBallWindow::Awake() {
    if (btn_play) btn_play->onClick.AddListener(this, &AdsAddRegretBallWindow::OnBtn_Play);
    if (btn_close) btn_close->onClick.AddListener(this, &AdsAddRegretBallWindow::OnBtn_Close);
}

void AdsAddRegretBallWindow::OnEnable() {
    if (text_buyCount) text_buyCount->SetText(engine::text::Format(LocalText("Buy"), std::to_string(kCount)));
    if (text_buyPrice) text_buyPrice->SetText(std::to_string(kPrice));
}

void AdsAddRegretBallWindow::OnBtn_Play() {
    AdsWindowTools::ClickSound();
    const auto& player = UserDataMgr::PlayerData();
    // Missing player data counts as too few diamonds. A balance of 10 passes and 9 gives the tip,
    // and the window stays open after a refusal.
    if (!player || player->Diamonds() < kPrice) {
        AdsWindowTools::Tip("diamond Not enough");
        return;
    }
    UserDataMgr::AddDiamonds(-kPrice);
    UserDataMgr::AddRegretBall(kCount);
    Hide();
}

void AdsAddRegretBallWindow::OnBtn_Close() {
    AdsWindowTools::ClickSound();
    Hide();
}

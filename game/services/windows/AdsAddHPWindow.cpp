/*
 * Offers lives for an ad and works out the number to pay when the ad's callback runs, not when the
 * button is pressed. Lives gained while the ad plays therefore lower the payout, and the total is
 * not pushed past Default_HP.
 */
#include "services/windows/AdsAddHPWindow.h"

#include <algorithm>
#include <string>

#include "data/UserDataMgr.h"
#include "data/config/LocalData_User.h"
#include "services/AdsMgr.h"
#include "services/windows/AdsWindowTools.h"

void AdsAddHPWindow::Awake() {
    if (text_addHP) text_addHP->SetText("+ " + std::to_string(LocalData_User::AdsAddHP));
    if (btn_ads) btn_ads->onClick.AddListener(this, &AdsAddHPWindow::OnBtn_Ads);
    if (btn_return) btn_return->onClick.AddListener(this, &AdsAddHPWindow::OnBtn_Return);
}

int AdsAddHPWindow::LivesToAdd() {
    const auto& player = UserDataMgr::PlayerData();
    const int lives = player ? player->HP : 0;
    // With AdsAddHP at 5, being 2 lives short gives 2 and being 9 short gives 5; lives above
    // Default_HP give 0 instead of a negative number.
    return std::max(0, std::min(LocalData_User::Default_HP - lives, LocalData_User::AdsAddHP));
}

void AdsAddHPWindow::OnBtn_Ads() {
    AdsWindowTools::ClickSound();
    engine::Ref<AdsAddHPWindow> self(this);
    AdsMgr::Instance()->Show(AdsType::AddHP, [self] {
        if (self) self->Hide();
        UserDataMgr::AddHP(LivesToAdd());
    });
}

void AdsAddHPWindow::OnBtn_Return() {
    AdsWindowTools::ClickSound();
    Hide();
}

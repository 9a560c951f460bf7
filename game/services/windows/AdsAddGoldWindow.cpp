/*
 * Shows the gold amount on the window and pays it out once the ad manager calls back. Awake fills
 * the text and wires both buttons; OnBtn_Ads asks for the ad, and its callback hides the window
 * and adds the gold.
 */
#include "services/windows/AdsAddGoldWindow.h"

#include <string>

#include "data/UserDataMgr.h"
#include "data/config/LocalData_User.h"
#include "services/AdsMgr.h"
#include "services/windows/AdsWindowTools.h"

void AdsAddGoldWindow::Awake() {
    if (text_addGold) text_addGold->SetText("+ " + std::to_string(LocalData_User::AdsAddGold));
    if (btn_ads) btn_ads->onClick.AddListener(this, &AdsAddGoldWindow::OnBtn_Ads);
    if (btn_return) btn_return->onClick.AddListener(this, &AdsAddGoldWindow::OnBtn_Return);
}

void AdsAddGoldWindow::OnBtn_Ads() {
    AdsWindowTools::ClickSound();
    // The callback may run after this window is gone, so it tests the reference before hiding; the
    // gold is added either way.
    engine::Ref<AdsAddGoldWindow> self(this);
    AdsMgr::Instance()->Show(AdsType::AddGold, [self] {
        if (self) self->Hide();
        UserDataMgr::AddGold(LocalData_User::AdsAddGold, true);
    });
}

void AdsAddGoldWindow::OnBtn_Return() {
    AdsWindowTools::ClickSound();
    Hide();
}

/*
 * Sells a fixed amount of one aid, chosen by type, for diamonds or for a watched ad. Show stores
 * the type and Fill draws the window from it; both ways of paying then end in Grant, which credits
 * the player's data, and in hiding the window. The diamond path settles at once, while the ad path
 * settles in a callback that may run after the window is gone.
 */
#include "shop/windows/ShopWindow.h"

#include "core/LocalizationManager.h"
#include "core/Tools.h"
#include "data/UserDataMgr.h"
#include "engine/text/Format.h"
#include "script/LuaGameHooks.h"
#include "services/AdsMgr.h"
#include "services/windows/AdsRewardType.h"
#include "services/windows/AdsWindowTools.h"

void ShopWindow::Awake() {
    if (btn_buy) btn_buy->onClick.AddListener(this, &ShopWindow::OnBtn_Buy);
    if (btn_ads) btn_ads->onClick.AddListener(this, &ShopWindow::OnBtn_Ads);
    if (btn_close) btn_close->onClick.AddListener(this, &ShopWindow::OnBtn_Close);
}

void ShopWindow::Show(int shownType) {
    // Stored before Fill runs, which takes the icon, name and price from it.
    type = shownType;
    WindowBase::Show(true, kFadeTime);
    Fill();
}

void ShopWindow::Fill() {
    if (AdsBtn_Image) AdsBtn_Image->SetNativeSize();
    if (img_itemIcon && type >= 0 && static_cast<size_t>(type) < iconSpriteList.size()) {
        img_itemIcon->SetSprite(iconSpriteList[static_cast<size_t>(type)]);
    }
    if (type >= kRegretBalls && type <= kTelescopes) needDiamonds = kPrice;
    if (text_count) text_count->SetText(engine::text::Format("x {0}", kAmount));
    if (text_price) text_price->SetText(Tools::Convert_Gold(needDiamonds));
    static const char* const kNames[] = {"item_regret_ball", "item_main_ball_telescope", "item_telescope"};
    // The type indexes kNames directly, so the order of the names must follow the constants 0, 1
    // and 2; the range test keeps other types from reading outside the array.
    if (text_name && type >= kRegretBalls && type <= kTelescopes) text_name->SetText(LocalText(kNames[type]));
}

void ShopWindow::Grant(int aid) {
    switch (aid) {
        case kRegretBalls:
            UserDataMgr::AddRegretBall(kAmount);
            break;
        case kMainBallTelescopes:
            UserDataMgr::AddMainBallTelescope(kAmount);
            break;
        case kTelescopes:
            UserDataMgr::AddTelescope(kAmount);
            break;
        default:
            break;
    }
}

void ShopWindow::OnBtn_Buy() {
    AdsWindowTools::ClickSound();
    // A balance equal to the price is enough: at a price of 10, 10 diamonds buy, while 9 lead to
    // the diamonds reward hook, if it is set, and nothing is charged.
    if (UserDataMgr::GetDiamonds() < needDiamonds) {
        if (const auto& open = LuaGameHooks::AdsRewardWindow())
            open(static_cast<int>(AdsRewardType::Diamonds));
        return;
    }
    UserDataMgr::AddDiamonds(-needDiamonds);
    Grant(type);
    Hide(true, kFadeTime);
}

void ShopWindow::OnBtn_Ads() {
    AdsWindowTools::ClickSound();
    engine::Ref<ShopWindow> self(this);
    // Copied now because another Show may change type before the ad ends.
    const int granted = type;
    AdsMgr::Instance()->Show(AdsType::MeetingTime, [self, granted] {
        // The ad was watched: the aids are paid even when the window is gone meanwhile.
        Grant(granted);
        if (self) self->Hide(true, kFadeTime);
    });
}

void ShopWindow::OnBtn_Close() {
    Hide(true, kFadeTime);
}

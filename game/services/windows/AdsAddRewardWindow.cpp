/*
 * Runs one popup for eight kinds of reward, with adsRewardType choosing what is shown, which limit
 * applies and what is paid. OpenNew checks the kind and creates the window, then Open stores the
 * kind before UpdateUI reads it. OnBtn_Play refuses when RemainingCount reports none left, and
 * otherwise passes the kind to Grant through the ad callback. Grant is static, so the payout does
 * not depend on the popup still existing. A new kind needs a case in RemainingCount, UpdateUI and
 * Grant, since none of these switches has a default.
 */
#include "services/windows/AdsAddRewardWindow.h"

#include <string>

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "data/StoreDetail.h"
#include "data/UserDataMgr.h"
#include "data/config/GameItemConfig.h"
#include "data/config/LocalData_User.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Sprite.h"
#include "engine/text/Format.h"
#include "script/LuaTools.h"
#include "services/ADExchangeService.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsTools.h"
#include "services/windows/AdsWindowTools.h"
#include "ui/ResMgr.h"
#include "ui/WindowMgr.h"

namespace {

using AdsWindowTools::ClickSound;
using AdsWindowTools::Tip;
using store_detail::ReadWallet;

// Takes the script getter as a member pointer and calls it inside ReadWallet, so both script
// counters are read the same way; what is the label handed along with the call.
int ScriptCount(const char* what, int (LuaTools::*read)()) {
    return ReadWallet(what, [read] { return (LuaTools::Instance().*read)(); });
}

void SetShown(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& content) {
    if (text) text->SetText(content);
}

}  // namespace

AdsAddRewardWindow* AdsAddRewardWindow::OpenNew(int kind) {
    // The cast further down accepts any int, so the range is tested first: 0 to 7 pass, while -1
    // and 8 are logged and give null. Without this an unknown kind would open a popup with no
    // reward.
    if (kind < 0 || kind >= kAdsRewardTypeCount) {
        engine::Log::Errorf("The watch-an-ad popup has no reward kind {}", kind);
        return nullptr;
    }
    WindowMgr* windows = WindowMgr::Instance();
    AdsAddRewardWindow* window = windows ? windows->CreateWindow<AdsAddRewardWindow>() : nullptr;
    if (!window) {
        engine::Log::Error("The watch-an-ad popup cannot be made");
        return nullptr;
    }
    window->Open(static_cast<AdsRewardType>(kind));
    return window;
}

void AdsAddRewardWindow::Awake() {
    if (btn_play) btn_play->onClick.AddListener(this, &AdsAddRewardWindow::OnBtn_Play);
    if (btn_close) btn_close->onClick.AddListener(this, &AdsAddRewardWindow::OnBtn_Close);
}

void AdsAddRewardWindow::OnDisable() {
    // Ends the banner that Open started, however the window comes to be disabled. HasInstance is
    // asked first, so nothing happens when there is no ad manager.
    if (AdsMgr::HasInstance()) AdsMgr::Instance()->CloseBanner();
}

void AdsAddRewardWindow::Open(AdsRewardType type) {
    // Must be set before UpdateUI, which picks the texts, icon and count by it.
    adsRewardType = type;
    GameWindowBase::Open();
    UpdateUI();
    AdsMgr::Instance()->ShowBannerAD(AdsType::None, nullptr);
}

void AdsAddRewardWindow::ShowIcon(int itemID) {
    if (!img_icon) return;
    SetShown(img_icon.Get(), true);
    std::shared_ptr<engine::Sprite> icon;
    if (auto* res = ResMgr::Instance()) icon = res->LoadItemIcon(itemID);
    // An item without a picture shows its generated one.
    if (!icon) icon = engine::Sprite::Generated("GameItem/" + std::to_string(itemID));
    // The sprite goes in before SetNativeSize, which takes the size from it; the 240 by 240 of the
    // template is just the starting size.
    img_icon->SetSprite(std::move(icon));
    img_icon->SetNativeSize();
}

void AdsAddRewardWindow::ShowCount(int count) {
    if (!exchangeCount) return;
    SetShown(exchangeCount.Get(), true);
    // A negative count is shown as 0. The label is switched on here because the template creates
    // it inactive.
    exchangeCount->SetText(std::to_string(count > 0 ? count : 0));
}

std::optional<int> AdsAddRewardWindow::RemainingCount(AdsRewardType type) {
    switch (type) {
        case AdsRewardType::Diamonds:
        // Continuing play draws on the same exchange chances as diamonds, so ads watched for
        // diamonds lower what is left for it.
        case AdsRewardType::PlayerAgain:
            return ADExchangeService().GetChance();
        case AdsRewardType::Phy:
            return ScriptCount("SurplusAdsNum", &LuaTools::GetSurplusAdsNum);
        case AdsRewardType::Time:
            return UserDataMgr::GetAvailableAdsRefreshCount(ConAdsRefreshType::refresh_challenge);
        case AdsRewardType::ChallengeTicket:
            return ScriptCount("GetChallengeTicketNum", &LuaTools::GetChallengeTicketNum);
        case AdsRewardType::Gold:
        case AdsRewardType::Line:
        case AdsRewardType::RegretBall:
            break;
    }
    // Gold, telescopes and regret balls end up here; nullopt means no limit, which differs from 0,
    // meaning used up.
    return std::nullopt;
}

void AdsAddRewardWindow::UpdateUI() {
    // Default captions for every kind; the cases below overwrite or hide them. Cases hide parts
    // without a later case showing them again, so this counts on a newly made popup for each
    // opening.
    SetText(residusViewingNum_text, LocalText("video get"));
    SetText(residusNum_text, LocalText("residue time"));
    switch (adsRewardType) {
        case AdsRewardType::Gold:
            SetText(text_value, std::to_string(LocalData_User::AdsAddGold));
            // The count label is left alone for gold and stays hidden, as the template made it.
            ShowIcon(GameItemIds::Gold);
            break;
        case AdsRewardType::Diamonds:
            SetText(text_value, std::to_string(LocalData_User::AdsAddDiamonds));
            ShowIcon(GameItemIds::Diamonds);
            SetText(residusViewingNum_text, LocalText("AdsToDiamond"));
            ShowCount(ADExchangeService().GetChance());
            break;
        case AdsRewardType::Phy:
            SetText(text_value, std::to_string(LocalData_User::AdsAddPhy));
            ShowIcon(GameItemIds::Energy);
            // Dereferencing is valid because RemainingCount returns a value for this kind; the
            // same holds for Time and ChallengeTicket below. Making one of them unlimited would
            // require changing its case here too.
            ShowCount(*RemainingCount(AdsRewardType::Phy));
            break;
        case AdsRewardType::Time:
            SetText(text_value,
                    engine::text::Format(LocalText("look ad get time"), LocalData_User::AdsAddConTime));
            SetShown(img_icon.Get(), false);
            // The two captions lie on the same spot, so one is hidden before the other is shown.
            SetShown(residusViewingNum_text.Get(), false);
            SetShown(residusNum_text.Get(), true);
            ShowCount(*RemainingCount(AdsRewardType::Time));
            break;
        case AdsRewardType::PlayerAgain:
            SetText(text_value, LocalText("look ad continue play"));
            SetShown(img_icon.Get(), false);
            SetShown(residusViewingNum_text.Get(), false);
            // This kind does have a limit, which OnBtn_Play enforces, but the number is not
            // displayed.
            SetShown(exchangeCount.Get(), false);
            break;
        case AdsRewardType::Line:
            SetText(text_value, std::to_string(LocalData_User::AdsAddLine));
            ShowIcon(GameItemIds::Telescope);
            SetText(residusViewingNum_text, LocalText("AdsGetLine"));
            SetShown(exchangeCount.Get(), false);
            break;
        case AdsRewardType::RegretBall:
            SetText(text_value, std::to_string(LocalData_User::AdsAddRegretBall));
            ShowIcon(GameItemIds::RegretBall);
            SetText(residusViewingNum_text, LocalText("AdsGetRegretBall"));
            SetShown(exchangeCount.Get(), false);
            break;
        case AdsRewardType::ChallengeTicket:
            SetText(text_value, std::to_string(LocalData_User::AdsAddChallenegTicket));
            ShowIcon(GameItemIds::ChallengeTicket);
            SetText(residusViewingNum_text, "看广告领门票");
            ShowCount(*RemainingCount(AdsRewardType::ChallengeTicket));
            break;
    }
}

void AdsAddRewardWindow::OnBtn_Play() {
    ClickSound();
    const AdsRewardType type = adsRewardType;
    // The count is read again at the press, as it may have changed since UpdateUI. A value of 0
    // stops here with a tip, 1 goes on to the ad, and nullopt goes on without a limit.
    if (std::optional<int> left = RemainingCount(type); left && *left <= 0) {
        Tip("Time used up");
        return;
    }
    engine::Ref<AdsAddRewardWindow> self(this);
    // The kind is captured by value, so Grant pays the reward that was on offer at the press
    // without reading the window.
    AdsMgr::Instance()->Show(AdsType::RewardAD, [type, self] { Grant(type, self); });
}

void AdsAddRewardWindow::OnBtn_Close() {
    ClickSound();
    Close();
}

void AdsAddRewardWindow::Grant(AdsRewardType type, engine::Ref<AdsAddRewardWindow> window) {
    // The ad was watched: the reward is paid even when the popup is gone meanwhile.
    if (window) window->Close();
    AnalyticsTools& analytics = AnalyticsTools::Instance();
    LuaTools& lua = LuaTools::Instance();
    switch (type) {
        case AdsRewardType::Gold:
            UserDataMgr::AddGold(LocalData_User::AdsAddGold, true);
            break;
        case AdsRewardType::Diamonds: {
            UserDataMgr::AddDiamonds(LocalData_User::AdsAddDiamonds);
            analytics.OnEventAdsBuyDiamond();
            EventMgr::Tigger(GameEvent::AfterAdsAddDiamonds);
            ADExchangeService service;
            service.MinusExchangeChance();
            // The window was closed above, so the reference is tested again before the count is
            // refreshed.
            if (window) window->ShowCount(service.GetChance());
            break;
        }
        case AdsRewardType::Phy:
            UserDataMgr::AddPhy(LocalData_User::AdsAddPhy);
            analytics.OnEventAdsBuyPhysicalStrength();
            // Takes the ad just watched off the energy ads that are left, separately from the
            // energy paid above.
            lua.AddSurplusAdsNum(-1);
            EventMgr::Tigger(GameEvent::AfterAdsAddHpy);
            analytics.AddPhyByADS();
            break;
        case AdsRewardType::Time:
            UserDataMgr::AdsAddTime(LocalData_User::AdsAddTime);
            break;
        case AdsRewardType::PlayerAgain: {
            UserDataMgr::PlayerAgain();
            const auto& player = UserDataMgr::PlayerData();
            // Reports stage 0 when there is no player data.
            analytics.OnEventAdsXingZuoPlayAgain(std::to_string(player ? player->NowOpenXZStageID : 0));
            break;
        }
        case AdsRewardType::Line:
            analytics.BuyTelescope();
            UserDataMgr::AddTelescope(LocalData_User::AdsAddLine);
            break;
        case AdsRewardType::RegretBall:
            analytics.BuyRegretBall();
            UserDataMgr::AddRegretBall(LocalData_User::AdsAddRegretBall);
            break;
        case AdsRewardType::ChallengeTicket:
            // Two different script counters: the first call takes one off the ads left for
            // tickets, the second adds the tickets themselves.
            lua.AddChallengeTicketNum(-1);
            lua.AddChallengeTicket(LocalData_User::AdsAddChallenegTicket);
            analytics.ADSGetChallengeTicket();
            break;
    }
}

// The ad reward windows on the UI shell: what the watch-an-ad popup shows, grants and refuses, the
// gold and lives windows, the regret-ball purchase, and the script entry points and the desktop's
// stand-in panel in front of them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../ui/ShellFixture.h"
#include "app/GameScenes.h"
#include "core/LocalizationManager.h"
#include "data/config/LocalData_Item.h"
#include "data/config/LocalData_Ranking.h"
#include "data/config/LocalData_User.h"
#include "engine/res/Settings.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdStandInPanel.h"
#include "engine/sdk/Analytics.h"
#include "map/config/LocalData_Map.h"
#include "script/LuaTools.h"
#include "services/ADExchangeService.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsSDK.h"
#include "services/windows/AdsAddGoldWindow.h"
#include "services/windows/AdsAddHPWindow.h"
#include "services/windows/AdsAddRegretBallWindow.h"
#include "services/windows/AdsAddRewardWindow.h"
#include "services/windows/AdsWindowsTemplates.h"
#include "support/TempDataFolder.h"
#include "ui/TipsSlot.h"

namespace {

using namespace shelltest;

class AdsRewardWindowsTest : public ShellTest {
  protected:
    // The clock is set first, so the chances are renewed for a fixed date. The data folder, being
    // a member, already exists when this body runs and loads the user data.
    AdsRewardWindowsTest() {
        Clock::Set(DateTime(2024, 3, 9, 10, 0, 0));
        RegisterAdsWindowTemplates();
        PlaceAdsWindows(shell);
        LocalData_Ranking::Instance().Init();
        LocalData_Map::Instance().Init();
        LocalData_Item::Instance().Init();
        UserDataMgr::Load();
        GameObject::Create("AnalyticsSDK")->AddComponent<AnalyticsSDK>();
        ADExchangeService().ResetIfNewDay(Clock::Now());
        EventMgr::Add(GameEvent::AfterAdsAddDiamonds, HandlerKey{this, "diamonds"},
                      [this](const std::any&) { raised.push_back("AfterAdsAddDiamonds"); });
        EventMgr::Add(GameEvent::AfterAdsAddHpy, HandlerKey{this, "phy"},
                      [this](const std::any&) { raised.push_back("AfterAdsAddHpy"); });
        EventMgr::Add(GameEvent::ConPlayAgain, HandlerKey{this, "again"},
                      [this](const std::any&) { raised.push_back("ConPlayAgain"); });
    }
    // Destructor bodies run before members are destroyed, so the singletons go while the data
    // folder still exists.
    ~AdsRewardWindowsTest() override {
        SingletonBaseRegistry::ResetAll();
        Clock::Reset();
    }

    // The ad manager with its placements loaded as the network's scripts say: the preload runs a
    // second after the manager wakes, and its videos are cached soon after.
    void StartAds() {
        AdsMgr::Instance();
        Seconds(2);
    }
    static LuaTools& Lua() { return LuaTools::Instance(); }
    // Item counts are read through the script tools. The tests use 1000 for lines, 1100 for regret
    // balls and 700 for challenge tickets.
    static int Bag(int itemID) { return Lua().GetItemNumFromBag(itemID); }

    // The 0.3 s let the popup finish opening before a test reads or taps it.
    AdsAddRewardWindow* Open(AdsRewardType type) {
        AdsAddRewardWindow* window = AdsAddRewardWindow::OpenNew(static_cast<int>(type));
        Seconds(0.3);
        return window;
    }
    // Taps play and lets the ad run to its end and the popup fade away.
    void Play(AdsAddRewardWindow* window) {
        Tap(window->btn_play->gameObject());
        // When the tap was refused no ad is showing and the loop ends at once. The limit of 600
        // frames keeps an ad that never closes from hanging the test.
        for (int i = 0; i < 600 && AdsMgr::Instance()->IsRewardADShowing(); ++i)
            Frame();
        Seconds(0.3);
    }
    // Compares the id alone and ignores the label, so "PlayAds" counts the requests of all kinds
    // together.
    static int Count(const std::string& id) {
        int n = 0;
        for (const Json& record : Analytics::Records())
            n += record.value("call", "") == "OnEvent" && record.value("id", "") == id;
        return n;
    }
    // A text counts as hidden when the window has none, or when it or a parent of it is inactive.
    static bool Shown(const Ref<ui::Text>& text) { return text && text->gameObject()->activeInHierarchy(); }

    test::TempDataFolder dataFolder;
    // Names of the raised events in order. Tests clear it before the step they check.
    std::vector<std::string> raised;
};

TEST_F(AdsRewardWindowsTest, ThePopupShowsEachKindsRewardAndItsAdsLeft) {
    StartAds();
    // Four differs from the five that the constructor's renewal gives, so the popup must be
    // reading the current number.
    ADExchangeService().SetADChance(Clock::Now(), 4);
    struct Case {
        AdsRewardType type;
        std::string value;
        bool icon;
        std::string caption;  // "" when hidden
        std::string count;    // "" when hidden
    };
    const std::string videoGet = LocalText("video get");
    // Counts the test has not set itself, for Phy and ChallengeTicket, are read from the script
    // tools instead of written as numbers.
    const std::vector<Case> cases = {
        {AdsRewardType::Gold, "30000", true, videoGet, ""},
        {AdsRewardType::Diamonds, "30", true, LocalText("AdsToDiamond"), "4"},
        {AdsRewardType::Phy, "5", true, videoGet, std::to_string(Lua().GetSurplusAdsNum())},
        {AdsRewardType::Time, "看视频增加3次挑战机会", false, "", "3"},
        {AdsRewardType::PlayerAgain, LocalText("look ad continue play"), false, "", ""},
        {AdsRewardType::Line, "5", true, LocalText("AdsGetLine"), ""},
        {AdsRewardType::RegretBall, "5", true, LocalText("AdsGetRegretBall"), ""},
        {AdsRewardType::ChallengeTicket, "2", true, "看广告领门票",
         std::to_string(Lua().GetChallengeTicketNum())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        AdsAddRewardWindow* window = Open(c.type);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->text_value->text(), c.value);
        EXPECT_EQ(window->img_icon->gameObject()->activeSelf(), c.icon);
        EXPECT_EQ(Shown(window->residusViewingNum_text) ? window->residusViewingNum_text->text() : "",
                  c.caption);
        // The label for the times left belongs to the Time kind; the other seven must keep it
        // hidden.
        EXPECT_EQ(Shown(window->residusNum_text), c.type == AdsRewardType::Time);
        EXPECT_EQ(Shown(window->exchangeCount) ? window->exchangeCount->text() : "", c.count);
        // Closed without playing, and given time to go before the next kind opens.
        window->OnBtn_Close();
        Seconds(0.3);
    }
    // No ad was played in the loop, so these eight events come from opening the popups alone.
    EXPECT_EQ(Count("PlayAds"), static_cast<int>(cases.size()));
}

TEST_F(AdsRewardWindowsTest, EachKindGrantsItsRewardAfterTheAd) {
    StartAds();
    // The grant is checked as a difference: read runs before and after the ad. For Time the gain
    // is -1, because the number read is the refreshes still available and the ad uses one up. A
    // null analytics means no event is checked.
    struct Case {
        AdsRewardType type;
        std::function<double()> read;
        double gain;
        std::vector<std::string> events;
        const char* analytics;
    };
    const std::vector<Case> cases = {
        {AdsRewardType::Gold, [] { return UserDataMgr::GetGold(); }, 30000, {}, nullptr},
        {AdsRewardType::Diamonds,
         [] { return UserDataMgr::GetDiamonds(); },
         30,
         {"AfterAdsAddDiamonds"},
         "n_adsbuydiamond"},
        {AdsRewardType::Phy, [] { return UserDataMgr::GetPhy(); }, 5, {"AfterAdsAddHpy"}, "mix_AddPhyByADS"},
        {AdsRewardType::Time,
         [] { return UserDataMgr::GetAvailableAdsRefreshCount(ConAdsRefreshType::refresh_challenge); },
         -1,
         {},
         nullptr},
        {AdsRewardType::Line, [] { return Bag(1000); }, 5, {}, "mix_BuyTelescope"},
        {AdsRewardType::RegretBall, [] { return Bag(1100); }, 5, {}, "mix_BuyRegretBall"},
        {AdsRewardType::ChallengeTicket, [] { return Bag(700); }, 2, {}, "mix_ADSGetChallengeTicket"},
    };
    const int energyAdsLeft = Lua().GetSurplusAdsNum();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The generic placement is loaded again after each ad.
        Seconds(2);
        // Events of the kind before would otherwise show up in this comparison.
        raised.clear();
        const double before = c.read();
        const int watched = Count("mix_WatchAds");
        // Held as a Ref and not a plain pointer, so it turns false once the popup is destroyed,
        // which the check after Play relies on.
        Ref<AdsAddRewardWindow> window = Open(c.type);
        Play(window.Get());
        EXPECT_FALSE(window) << "the popup closes with the grant";
        EXPECT_EQ(c.read() - before, c.gain);
        EXPECT_EQ(raised, c.events);
        if (c.analytics) {
            // This is a total over the whole run, not a difference. It works because each event id
            // belongs to a single case.
            EXPECT_EQ(Count(c.analytics), 1);
        }
        // Records pile up over the loop, so the hook is checked as one more than before this ad.
        EXPECT_EQ(Count("mix_WatchAds"), watched + 1);
    }
    // The constructor's renewal gave 5 chances and of the seven ads just the one for diamonds took
    // one.
    EXPECT_EQ(ADExchangeService().GetChance(), 4);
    EXPECT_EQ(Count("n_adsbuyphysicalstrength"), 1);
    // Likewise one less after seven ads, used by the Phy case.
    EXPECT_EQ(Lua().GetSurplusAdsNum(), energyAdsLeft - 1);

    // Gold has no limit: again and again.
    const double gold = UserDataMgr::GetGold();
    for (int i = 0; i < 2; ++i) {
        Seconds(2);
        Play(Open(AdsRewardType::Gold));
    }
    // Two ads of 30000 each.
    EXPECT_EQ(UserDataMgr::GetGold() - gold, 60000);
}

TEST_F(AdsRewardWindowsTest, LimitedKindsAreRefusedWhenTheirCountIsUsedUp) {
    StartAds();
    // The last ad-to-diamond chance buys diamonds once; then diamonds and replays are refused.
    ADExchangeService().SetADChance(Clock::Now(), 1);
    Play(Open(AdsRewardType::Diamonds));
    EXPECT_EQ(ADExchangeService().GetChance(), 0);
    // Long enough for the placement to be loaded again. The refusals below then come from the
    // used-up count and not from a missing ad.
    Seconds(1.5);
    const std::string usedUp = LocalText("Time used up");
    // A replay takes no chance of its own, yet it is refused along with diamonds once the chances
    // are at 0.
    for (AdsRewardType type : {AdsRewardType::Diamonds, AdsRewardType::PlayerAgain}) {
        Ref<AdsAddRewardWindow> window = Open(type);
        Tap(window->btn_play->gameObject());
        EXPECT_FALSE(AdsMgr::Instance()->IsRewardADShowing());
        EXPECT_TRUE(window) << "the popup stays open";
        EXPECT_EQ(Tips().back(), usedUp);
        window->OnBtn_Close();
        Seconds(0.3);
    }

    // A replay for an ad does not use a chance.
    ADExchangeService().SetADChance(Clock::Now(), 2);
    // The stage set here must come back as levelid "6" in the replay event.
    UserDataMgr::SetNowOpenZXStageID(6);
    // Cleared so that the search below can find only events of this replay.
    Analytics::ClearRecords();
    raised.clear();
    Play(Open(AdsRewardType::PlayerAgain));
    EXPECT_EQ(raised, (std::vector<std::string>{"ConPlayAgain"}));
    EXPECT_EQ(ADExchangeService().GetChance(), 2);
    // The id is compared first, so "values" is looked up only in a record that has the replay id.
    bool replayCounted = false;
    for (const Json& record : Analytics::Records())
        replayCounted |=
            record.value("id", "") == "n_adsxingzuoplayagain" && record["values"]["levelid"] == "6";
    EXPECT_TRUE(replayCounted);

    // No ticket ads left: "0" and a refusal.
    Seconds(1.5);
    // Adding the negative of the current number brings it to exactly 0, whatever it was.
    Lua().AddChallengeTicketNum(-Lua().GetChallengeTicketNum());
    // The tickets in the bag are a separate number from the ticket ads left. The refusal must
    // leave them as they are.
    const int tickets = Bag(700);
    Ref<AdsAddRewardWindow> window = Open(AdsRewardType::ChallengeTicket);
    EXPECT_EQ(window->exchangeCount->text(), "0");
    Tap(window->btn_play->gameObject());
    EXPECT_FALSE(AdsMgr::Instance()->IsRewardADShowing());
    EXPECT_EQ(Tips().back(), usedUp);
    EXPECT_EQ(Bag(700), tickets);
}

TEST_F(AdsRewardWindowsTest, AnAdClosedEarlyOrNotReadyGrantsNothingAndThePopupStays) {
    engine::AdPlacementScript early = engine::AdPlacementScript::Of(engine::AdOutcome::ClosedEarly);
    // Gold ads come from this placement. The script is set before StartAds so that the preloaded
    // ad already closes early.
    engine::AdNetwork::Instance().SetScript(engine::Settings::GetString("adRewardedPlacementOnlineBonus"),
                                            early);
    StartAds();
    const double gold = UserDataMgr::GetGold();
    Ref<AdsAddRewardWindow> window = Open(AdsRewardType::Gold);
    // Play returns about 0.3 s after the ad has closed, well before the placement is loaded again.
    // The second tap below depends on that gap.
    Play(window.Get());
    EXPECT_TRUE(window);
    EXPECT_EQ(UserDataMgr::GetGold(), gold);
    // Before the placement is loaded again nothing is ready: the tap does nothing.
    Tap(window->btn_play->gameObject());
    EXPECT_FALSE(AdsMgr::Instance()->IsRewardADShowing());
    EXPECT_TRUE(window);
    // The hook for a watched ad must stay silent too, not just the grant.
    EXPECT_EQ(Count("mix_WatchAds"), 0);
}

TEST_F(AdsRewardWindowsTest, TheLivesWindowFillsUpToTheFullLivesAndTheGoldWindowPays) {
    StartAds();
    // The shell keeps these windows under a more general type. A static_cast does not check the
    // type, and the assertions below catch only an empty slot.
    auto* lives = static_cast<AdsAddHPWindow*>(ui().adsAddHPWindow.Get());
    auto* gold = static_cast<AdsAddGoldWindow*>(ui().adsAddGoldWindow.Get());
    ASSERT_NE(lives, nullptr);
    ASSERT_NE(gold, nullptr);
    lives->Show();
    gold->Show();
    Seconds(0.3);
    EXPECT_EQ(lives->text_addHP->text(), "+ 5");
    EXPECT_EQ(gold->text_addGold->text(), "+ 30000");

    // The lives after the ad are the smaller of lives + 5 and fullLives: 1 of 7 gives 6, 3 of 7
    // would give 8 and stops at 7, and 5 of 5 stays 5.
    struct Case {
        int fullLives;
        int lives;
        int after;
    };
    // At most 5 lives, and never beyond the full lives.
    for (const Case& c : {Case{5, 2, 5}, Case{5, 5, 5}, Case{5, 0, 5}, Case{7, 1, 6}, Case{7, 3, 7}}) {
        SCOPED_TRACE(c.lives);
        LocalData_User::Default_HP = c.fullLives;
        UserDataMgr::SetHP(c.lives);
        // Shown again for each case, since the window closes once the ad has paid out.
        lives->Show();
        Seconds(0.3);
        lives->OnBtn_Ads();
        for (int i = 0; i < 600 && AdsMgr::Instance()->IsRewardADShowing(); ++i)
            Frame();
        EXPECT_EQ(UserDataMgr::PlayerData()->HP, c.after);
        // Covers the reload of the placement, so the next case has an ad ready.
        Seconds(1.5);
    }
    EXPECT_FALSE(lives->gameObject()->activeSelf());
    // Default_HP is static and outlives this test, so the usual value is put back for the ones
    // that follow.
    LocalData_User::Default_HP = 5;

    const double before = UserDataMgr::GetGold();
    gold->OnBtn_Ads();
    for (int i = 0; i < 600 && AdsMgr::Instance()->IsRewardADShowing(); ++i)
        Frame();
    Seconds(0.3);
    EXPECT_EQ(UserDataMgr::GetGold() - before, 30000);
    EXPECT_FALSE(gold->gameObject()->activeSelf());
}

// StartAds is not called: the balls are paid for with diamonds and no ad takes part.
TEST_F(AdsRewardWindowsTest, TenDiamondsBuyFiveRegretBalls) {
    Ref<GameObject> made =
        engine::Instantiate(Resources::Load<GameObject>(AdsWindowPaths::AdsAddRegretBallWindow).get(),
                            shell.windowMgr->windowContainer.Get());
    auto* window = made->GetComponent<AdsAddRegretBallWindow>();
    // One frame lets the new window fill in its texts before they are read.
    Frame();
    EXPECT_EQ(window->text_buyCount->text(), "购买5个");
    EXPECT_EQ(window->text_buyPrice->text(), "10");

    // Brings the balance to exactly 9 from any start: with 30 diamonds it adds -21. The cast to a
    // signed type allows the negative difference.
    UserDataMgr::AddDiamonds(9 - static_cast<int64_t>(UserDataMgr::GetDiamonds()));
    const int balls = Bag(1100);
    Tap(window->btn_play->gameObject());
    // 9 against a price of 10: the purchase is refused, the bag is unchanged and the window stays
    // open.
    EXPECT_EQ(Tips().back(), LocalText("diamond Not enough"));
    EXPECT_EQ(Bag(1100), balls);
    EXPECT_TRUE(made->activeSelf());

    // The tenth diamond makes the balance equal to the price, which is enough and leaves 0.
    UserDataMgr::AddDiamonds(1);
    Tap(window->btn_play->gameObject());
    Seconds(0.3);
    EXPECT_EQ(UserDataMgr::GetDiamonds(), 0);
    EXPECT_EQ(Bag(1100), balls + 5);
    EXPECT_FALSE(made->activeSelf());
}

TEST_F(AdsRewardWindowsTest, TheScriptsOpenThePopupAndThePersonWatchesTheStandInPanel) {
    StartAds();
    // The hooks and the panel are installed before the script runs, so its call can reach the real
    // popup and the ad has a panel to show on.
    InstallGameHooks();
    engine::AdStandInPanel::Install();
    Lua().DoString("LuaTools.Instance:ShowAddPhyByAds()");
    Seconds(0.3);
    // The script call returns no window, so the popup is looked up in the container it opens in.
    auto* popup =
        shell.windowMgr->windowContainer->gameObject()->GetComponentInChildren<AdsAddRewardWindow>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->adsRewardType, AdsRewardType::Phy);

    const int adsLeft = Lua().GetSurplusAdsNum();
    Tap(popup->btn_play->gameObject());
    GameObject* panel = GameObject::Find(engine::AdStandInPanel::kObjectName);
    ASSERT_NE(panel, nullptr);
    GameObject* close = panel->transform()->Find("Card/close")->gameObject();
    EXPECT_FALSE(close->activeSelf());
    // The close button is hidden while the ad plays and must be there after 3.1 s.
    Seconds(3.1);
    ASSERT_TRUE(close->activeSelf());
    // The panel lies over the whole game: the tap reaches its button, not what is beneath.
    auto corners = RectOf(close)->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so half their sum is the middle of the button. A
    // real tap at that screen point goes through hit testing, which a direct call to the button
    // would bypass.
    InputInjector::Tap(RectTransformUtility::WorldToScreenPoint(nullptr, (corners[0] + corners[2]) * 0.5f));
    Frames(5);
    EXPECT_EQ(GameObject::Find(engine::AdStandInPanel::kObjectName), nullptr);
    // The grant follows from closing the panel: one energy ad is used up and its event is counted
    // once.
    EXPECT_EQ(Lua().GetSurplusAdsNum(), adsLeft - 1);
    EXPECT_EQ(Count("mix_AddPhyByADS"), 1);

    // The other entry point opens the ticket offer.
    Lua().DoString("LuaTools.Instance:ShowAddChallengeTicketByAds()");
    Seconds(0.3);
    bool ticketOffer = false;
    // Looks through every popup in the container and not just the first, as more than one may be
    // there.
    for (auto* window :
         shell.windowMgr->windowContainer->gameObject()->GetComponentsInChildren<AdsAddRewardWindow>())
        ticketOffer |= window->adsRewardType == AdsRewardType::ChallengeTicket;
    EXPECT_TRUE(ticketOffer);
}

}  // namespace

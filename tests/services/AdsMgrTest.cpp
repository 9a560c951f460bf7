// The ad manager and its network adapter over the ad network stand-in: rewarded grants only after a
// verified reward, reloads, refusals, banners, interstitials and the full-screen video.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"
#include "script/LuaTools.h"
#include "services/SecondAdsMgr.h"
#include "support/LogCapture.h"

namespace {

using adstest::WatchAdNotifications;
using engine::AdOutcome;
using engine::AdPlacementScript;
using Journal = std::vector<std::string>;

class AdsMgrTest : public adstest::AdsTest {};

TEST_F(AdsMgrTest, AVerifiedRewardRunsTheGrantThenTheWatchAdHookOnce) {
    AdsMgr& ads = ReadyAds();
    // Drops the events of the start-up, so the exact list compared below holds just those of this
    // Show.
    engine::Analytics::ClearRecords();
    Journal journal;
    // The grant notes how many mix_WatchAds events exist at that moment. Zero here and one after
    // the close prove the order of grant and hook.
    ads.Show(AdsType::AddPhy, [&] {
        // The hook comes after the caller's grant.
        journal.push_back("grant, watched " + std::to_string(Count("mix_WatchAds")));
    });
    // Both events are sent by Show itself, before the ad has been watched.
    EXPECT_EQ(EventIds(), (std::vector<std::string>{"PlayAds AddPhy", "BuyHP"}));
    EXPECT_TRUE(ads.IsRewardADShowing());
    EXPECT_EQ(ads.rewardName, "phy");
    // Taken while the ad is on the screen, as the base for counting the reload.
    const size_t loads = LoadsOf(CodeId(RewardPlacement::Phy));

    UntilRewardedClosed();
    EXPECT_EQ(journal, (Journal{"grant, watched 0"}));
    EXPECT_EQ(Count("mix_WatchAds"), 1);
    EXPECT_EQ(LuaTools::Instance().GetWatchADSNum(), 1);
    EXPECT_EQ(WatchAdNotifications(), 1);
    EXPECT_EQ(Count("PlayAds AddPhy"), 1);

    // The placement is loaded again one second after the close, and can be shown once more.
    Seconds(0.9);
    // Checks at 0.9 s and 1.1 s after the close enclose the one-second delay from both sides.
    EXPECT_EQ(LoadsOf(CodeId(RewardPlacement::Phy)), loads);
    Seconds(0.2);
    EXPECT_EQ(LoadsOf(CodeId(RewardPlacement::Phy)), loads + 1);
    EXPECT_EQ(ads._adPlatform, ADPlatform::NONE);
    EXPECT_TRUE(ads.rewardName.empty());
    // The reload has just been requested; a further second lets the new ad become ready.
    Seconds(1);
    ads.Show(AdsType::AddPhy, [&] { journal.push_back("second"); });
    UntilRewardedClosed();
    EXPECT_EQ(journal.back(), "second");
    EXPECT_EQ(WatchAdNotifications(), 2);
}

TEST_F(AdsMgrTest, WithoutAReadyAdNothingIsGrantedButTheRequestIsCounted) {
    // The manager is used without ReadyAds, so its preload, due a second after it wakes, has not
    // run yet.
    AdsMgr* ads = AdsMgr::Instance();
    bool granted = false;
    ads->Show(AdsType::AddGold, [&] { granted = true; });
    EXPECT_FALSE(ads->IsRewardADShowing());
    // The callback is not kept. Four seconds later ads have had time to load, and still nothing
    // may be granted.
    EXPECT_FALSE(ads->_callBack);
    Seconds(4);
    EXPECT_FALSE(granted);
    EXPECT_EQ(Count("mix_WatchAds"), 0);
    EXPECT_EQ(WatchAdNotifications(), 0);
    EXPECT_EQ(Count("PlayAds AddGold"), 1);

    // Each kind's extra request count.
    ads->Show(AdsType::AddGem, nullptr);
    ads->Show(AdsType::AddHP, nullptr);
    // AddGem is counted as ADToDiamond and AddHP as BuyResurrection, though neither request could
    // show an ad.
    EXPECT_EQ(Count("ADToDiamond"), 1);
    EXPECT_EQ(Count("BuyResurrection"), 1);
}

TEST_F(AdsMgrTest, AnAdClosedEarlyGrantsNothingAndIsReloadedASecondLater) {
    // Set before ReadyAds, so the ad that the preload fetches already ends this way. AddGold is
    // served by the Generic placement.
    Script(CodeId(RewardPlacement::Generic), AdPlacementScript::Of(AdOutcome::ClosedEarly));
    AdsMgr& ads = ReadyAds();
    Journal journal;
    // A watched ad first: its reward flag must not carry over to the next ad.
    ads.Show(AdsType::AddPhy, [&] { journal.push_back("phy"); });
    UntilRewardedClosed();
    // Gold uses another placement than the ad just closed, so it can be shown without waiting for
    // the reload.
    ads.Show(AdsType::AddGold, [&] { journal.push_back("gold"); });
    ASSERT_TRUE(ads.IsRewardADShowing());
    EXPECT_EQ(ads.rewardName, "onlineBonus");
    UntilRewardedClosed();
    // Counted after the close. Exactly one more within three seconds shows that an unrewarded ad
    // is reloaded too, and not repeatedly.
    const size_t loads = LoadsOf(CodeId(RewardPlacement::Generic));
    Seconds(3);
    EXPECT_EQ(journal, (Journal{"phy"}));
    EXPECT_EQ(Count("mix_WatchAds"), 1);
    EXPECT_EQ(WatchAdNotifications(), 1);
    EXPECT_EQ(LoadsOf(CodeId(RewardPlacement::Generic)), loads + 1);
}

TEST_F(AdsMgrTest, ASecondShowWhileAnAdIsOnTheScreenIsRefusedAndTheFirstGrantStays) {
    AdsMgr& ads = ReadyAds();
    Journal journal;
    ads.Show(AdsType::DoubleReward, [&] { journal.push_back("double"); });
    Frame();
    // Capturing starts right before the second Show, so the message found must come from that
    // refusal or later.
    test::LogCapture log;
    ads.Show(AdsType::OnlineBonus, [&] { journal.push_back("bonus"); });
    EXPECT_TRUE(log.Contains("is refused"));
    EXPECT_EQ(ads.rewardName, "doubleReward");
    // A refused request still counts as a request, as it does when no ad is ready.
    EXPECT_EQ(Count("PlayAds OnlineBonus"), 1);
    UntilRewardedClosed();
    Seconds(1);
    EXPECT_EQ(journal, (Journal{"double"}));
    // The refused placement kept its ad for a later offer.
    EXPECT_TRUE(ads.unionAdsSDK->HoldsRewardAd(RewardPlacement::Generic));
    EXPECT_TRUE(ads.unionAdsSDK->IsRewardADReady());
}

TEST_F(AdsMgrTest, ChestPlacementsAreReadyAsSoonAsTheirAdIsLoaded) {
    AdPlacementScript neverCached;
    // The ad loads as usual but never reports its video as cached.
    neverCached.reportsCached = false;
    // All three placements get the same script, so a difference in readiness can come only from
    // the rule for each placement.
    for (RewardPlacement placement :
         {RewardPlacement::TreasureChest, RewardPlacement::TreasureChestDouble, RewardPlacement::AddHp})
        Script(CodeId(placement), neverCached);
    AdsMgr& ads = ReadyAds();
    UnionSDK& sdk = *ads.unionAdsSDK;
    EXPECT_TRUE(sdk.IsRewardAdTreasureChestReady());
    EXPECT_TRUE(sdk.IsRewardAdTreasureChestDoubleReady());
    // The other placements wait for their video to be cached.
    EXPECT_TRUE(sdk.HoldsRewardAd(RewardPlacement::AddHp));
    EXPECT_FALSE(sdk.IsRewardAdAddHpReady());

    Journal journal;
    // This request finds an ad that is held but not ready and is refused; it must not stand in the
    // way of the chest ad that follows.
    ads.Show(AdsType::AddHP, [&] { journal.push_back("hp"); });
    EXPECT_FALSE(ads.IsRewardADShowing());
    ads.Show(AdsType::TreasureChest, [&] { journal.push_back("chest"); });
    EXPECT_EQ(ads.rewardName, "treasureChest");
    UntilRewardedClosed();
    EXPECT_EQ(journal, (Journal{"chest"}));
}

TEST_F(AdsMgrTest, TheInterstitialRunsItsCallbackRightAfterTheShow) {
    AdsMgr& ads = ReadyAds();
    test::LogCapture log;
    bool ran = false;
    ads.ShowInterstitialAd(AdsType::None, [&] { ran = true; });
    // No frame has passed since the call, so the callback ran inside ShowInterstitialAd and did
    // not wait for the ad to close.
    EXPECT_TRUE(ran);
    EXPECT_TRUE(log.Contains("播放插页广告=None"));
    EXPECT_EQ(Count("PlayAds None"), 1);
    // A new one is loaded a second later.
    const std::string code = CodeId(UnionSDK::kInterstitialSetting);
    const size_t loads = LoadsOf(code);
    Seconds(1.1);
    EXPECT_EQ(LoadsOf(code), loads + 1);

    // The secondary network never has one.
    auto* second = engine::GameObject::Create("Second")->AddComponent<SecondAdsMgr>();
    bool secondRan = false;
    // This overload asks the secondary network. Its callback stays unused even after three
    // seconds.
    ads.ShowInterstitialAd(*second, [&] { secondRan = true; });
    Seconds(3);
    EXPECT_FALSE(secondRan);
}

TEST_F(AdsMgrTest, TheFullScreenVideoRunsItsCallbackOnlyWhenACachedVideoCloses) {
    const std::string code = CodeId(UnionSDK::kFullScreenVideoSetting);
    AdPlacementScript neverCached;
    neverCached.reportsCached = false;
    Script(code, neverCached);
    AdsMgr& ads = ReadyAds();
    int closed = 0;
    // The video is held but not cached, so it is neither played nor given up: the callback stays
    // silent and the ad is still there four seconds later.
    ads.ShowFullScreenVideoAd([&] { ++closed; });
    Seconds(4);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(ads.unionAdsSDK->HoldsFullScreenVideo());

    // A cached video plays, closes, runs the callback once and a new one is loaded.
    Script(code, AdPlacementScript::Of(AdOutcome::Watched));
    // The old adapter still holds the video that never gets cached. A new one starts empty, and
    // nothing preloads for it, so the load is requested by hand and given a second to finish.
    ads.unionAdsSDK = std::make_shared<UnionSDK>();
    ads.unionAdsSDK->LoadFullScreenVideoAd();
    Seconds(1);
    const size_t loads = LoadsOf(code);
    ads.ShowFullScreenVideoAd([&] { ++closed; });
    EXPECT_FALSE(ads.unionAdsSDK->HoldsFullScreenVideo());
    Seconds(2);
    // The count covers both shows, so 1 also proves that the callback of the earlier, uncached
    // show did not run late.
    EXPECT_EQ(closed, 1);
    Seconds(1);
    EXPECT_EQ(LoadsOf(code), loads + 1);
}

TEST_F(AdsMgrTest, TheBannerRunsItsCallbackAtOnceAndCloseLoadsTheNextOne) {
    AdsMgr& ads = ReadyAds();
    int shown = 0;
    ads.ShowBannerAD(AdsType::None, [&] { ++shown; });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Count("PlayAds None"), 1);

    const std::string code = CodeId(UnionSDK::kBannerSetting);
    const size_t loads = LoadsOf(code);
    // Closing requests the next banner at once, without the one-second delay of the other kinds.
    ads.CloseBanner();
    EXPECT_FALSE(ads.unionAdsSDK->HoldsBanner());
    EXPECT_EQ(LoadsOf(code), loads + 1);
    test::LogCapture log;
    ads.ShowBannerAD([&] { ++shown; });
    // The new banner has been requested but not delivered, so the show is turned down and its
    // callback dropped; a second later the same call works.
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(log.Contains("未加载banner"));
    Seconds(1);
    ads.ShowBannerAD([&] { ++shown; });
    EXPECT_EQ(shown, 2);

    // A disliked banner goes away.
    engine::AdNetwork::Instance().DislikeShownAds(1, "not interested");
    Frames(2);
    EXPECT_FALSE(ads.unionAdsSDK->HoldsBanner());
}

TEST_F(AdsMgrTest, EveryRequestOfTheAdapterCarriesItsPlacementsSettings) {
    ReadyAds();
    const auto& requests = engine::AdNetwork::Instance().loadRequests();
    // The checks below pick requests by their position in the preload, so this count must hold
    // before they index. Reordering the preload moves the positions: 1 is Phy, 4 the banner and 7
    // a chest.
    ASSERT_EQ(requests.size(), 9u);
    for (const auto& slot : requests)
        EXPECT_FALSE(slot.codeId.empty());
    const engine::AdSlot& phy = requests[1];
    EXPECT_EQ(phy.codeId, CodeId(RewardPlacement::Phy));
    EXPECT_EQ(phy.rewardName, "体力");
    EXPECT_EQ(phy.rewardAmount, 3);
    EXPECT_EQ(phy.userId, "user123");
    EXPECT_EQ(phy.mediaExtra, "media_extra");
    EXPECT_EQ(phy.orientation, engine::AdOrientation::Horizontal);
    EXPECT_EQ(requests[7].rewardName, "宝箱");
    EXPECT_EQ(requests[7].rewardAmount, 1);
    const engine::AdSlot& banner = requests[4];
    EXPECT_FLOAT_EQ(banner.expressWidth, 1080.0f);
    EXPECT_FLOAT_EQ(banner.expressHeight, 90.0f);
    EXPECT_EQ(requests[5].expressWidth, 350.0f);
}

}  // namespace

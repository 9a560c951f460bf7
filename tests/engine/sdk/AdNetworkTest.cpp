// The ad network stand-in: scripted loads and shows, callback order, express ads, full-screen videos.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/AdNetwork.h"
#include "support/EngineFixture.h"

namespace {

using engine::AdNetwork;
using engine::AdOutcome;
using engine::AdPlacementScript;
using engine::AdSlot;
using Calls = std::vector<std::string>;

// One listener for every interface; it writes down the callbacks in order.
class Recorder : public engine::RewardVideoAdListener,
                 public engine::RewardAdInteractionListener,
                 public engine::NativeExpressAdListener,
                 public engine::ExpressAdInteractionListener,
                 public engine::DislikeInteractionCallback,
                 public engine::FullScreenVideoAdListener,
                 public engine::FullScreenVideoAdInteractionListener,
                 public engine::AppDownloadListener {
  public:
    // The tests compare this list as a whole where they can, so an extra, missing or misplaced
    // callback fails them.
    Calls calls;
    // The ads are kept from the load callbacks so that a test can show them later. An empty
    // pointer means that no such ad has been loaded.
    std::shared_ptr<engine::RewardVideoAd> reward;
    std::vector<std::shared_ptr<engine::ExpressAd>> express;
    std::shared_ptr<engine::FullScreenVideoAd> fullScreen;

    // The ads hold this listener: letting go of them ends the cycle.
    void Drop() {
        reward.reset();
        express.clear();
        fullScreen.reset();
    }

    // One override serves each base that declares a function with this signature, so the entry
    // does not tell which interface was called. The same holds for the shared show and close
    // callbacks below.
    void OnError(int code, const std::string& message) override {
        calls.push_back("OnError " + std::to_string(code) + " " + message);
    }
    void OnRewardVideoAdLoad(std::shared_ptr<engine::RewardVideoAd> ad) override {
        calls.push_back("OnRewardVideoAdLoad");
        reward = std::move(ad);
    }
    void OnRewardVideoCached() override { calls.push_back("OnRewardVideoCached"); }
    void OnAdShow() override { calls.push_back("OnAdShow"); }
    void OnAdVideoBarClick() override { calls.push_back("OnAdVideoBarClick"); }
    void OnAdClose() override { calls.push_back("OnAdClose"); }
    void OnVideoComplete() override { calls.push_back("OnVideoComplete"); }
    void OnRewardVerify(bool verified, int amount, const std::string& name) override {
        // to_string takes the bool as an integer, so a verified reward of 3 reads "1 3" followed
        // by its name.
        calls.push_back("OnRewardVerify " + std::to_string(verified) + " " + std::to_string(amount) + " " +
                        name);
    }
    void OnSkippedVideo() override { calls.push_back("OnSkippedVideo"); }
    void OnNativeExpressAdLoad(std::vector<std::shared_ptr<engine::ExpressAd>> ads) override {
        // The size is read before the vector is moved from.
        calls.push_back("OnNativeExpressAdLoad " + std::to_string(ads.size()));
        express = std::move(ads);
    }
    void OnAdClicked() override { calls.push_back("OnAdClicked"); }
    void OnRenderSuccess(float width, float height) override {
        // The sizes are cut to whole numbers, which keeps decimals out of the expected text.
        calls.push_back("OnRenderSuccess " + std::to_string(int(width)) + "x" + std::to_string(int(height)));
    }
    void OnAdDismiss() override { calls.push_back("OnAdDismiss"); }
    void OnSelected(int index, const std::string& reason) override {
        calls.push_back("OnSelected " + std::to_string(index) + " " + reason);
    }
    void OnFullScreenVideoAdLoad(std::shared_ptr<engine::FullScreenVideoAd> ad) override {
        calls.push_back("OnFullScreenVideoAdLoad");
        fullScreen = std::move(ad);
    }
    void OnFullScreenVideoCached() override { calls.push_back("OnFullScreenVideoCached"); }
    void OnDownloadActive(long, long, const std::string&, const std::string&) override {
        calls.push_back("OnDownloadActive");
    }
};

class AdNetworkTest : public test::EngineTest {
  protected:
    // Runs before the members and the base fixture are destroyed. A recorder and its ads own each
    // other through shared pointers, so clearing the vector alone would not free them.
    ~AdNetworkTest() override {
        for (auto& recorder : recorders)
            recorder->Drop();
    }
    // Each recorder is also kept in the fixture, so that the destructor can reach it even when a
    // test ends early at a failed assertion.
    std::shared_ptr<Recorder> NewRecorder() {
        recorders.push_back(std::make_shared<Recorder>());
        return recorders.back();
    }
    std::vector<std::shared_ptr<Recorder>> recorders;

    // The reward name and amount given here come back in OnRewardVerify when the video is watched
    // to its end.
    AdSlot RewardSlot(const std::string& codeId) {
        AdSlot slot;
        slot.codeId = codeId;
        slot.rewardName = "体力";
        slot.rewardAmount = 3;
        slot.userId = "user123";
        slot.mediaExtra = "media_extra";
        slot.orientation = engine::AdOrientation::Horizontal;
        return slot;
    }
    // Loads a rewarded video of the placement and, when it loaded, shows it; returns every callback.
    Calls LoadAndShow(AdOutcome outcome) {
        auto recorder = NewRecorder();
        AdNetwork& network = AdNetwork::Instance();
        // The script is set before the load that it is to govern.
        network.SetScript("phy", AdPlacementScript::Of(outcome));
        network.LoadRewardVideoAd(RewardSlot("phy"), recorder);
        Frames(60);
        // After a failed load there is no ad, and the list ends with the error. Otherwise the
        // listener is attached before the show, so that it gets OnAdShow as well.
        if (recorder->reward) {
            recorder->reward->SetRewardAdInteractionListener(recorder);
            recorder->reward->ShowRewardVideoAd();
            Frames(200);
        }
        return recorder->calls;
    }
};

TEST_F(AdNetworkTest, TheFourScriptedOutcomesGiveTheNetworksCallbackSequences) {
    struct Case {
        AdOutcome outcome;
        Calls expected;
    };
    const Calls loaded{"OnRewardVideoAdLoad", "OnRewardVideoCached"};
    // Loads ends at OnAdShow because nothing closes that ad within the frames run here.
    // ClosedEarly and Watched close by themselves, and OnRewardVerify appears only for Watched,
    // between completion and close.
    for (const Case& c : {
             Case{AdOutcome::LoadFails, {"OnError 20001 no ad to show"}},
             Case{AdOutcome::Loads, {"OnRewardVideoAdLoad", "OnRewardVideoCached", "OnAdShow"}},
             Case{AdOutcome::ClosedEarly,
                  {"OnRewardVideoAdLoad", "OnRewardVideoCached", "OnAdShow", "OnSkippedVideo", "OnAdClose"}},
             Case{AdOutcome::Watched,
                  {"OnRewardVideoAdLoad", "OnRewardVideoCached", "OnAdShow", "OnVideoComplete",
                   "OnRewardVerify 1 3 体力", "OnAdClose"}},
         }) {
        // Each case runs on a new Runtime. It is constructed before the old one is destroyed, so
        // for a moment both exist.
        runtime = std::make_unique<engine::Runtime>();
        EXPECT_EQ(LoadAndShow(c.outcome), c.expected) << static_cast<int>(c.outcome);
    }
}

TEST_F(AdNetworkTest, CallbacksComeInLaterFramesAfterTheScriptedDelays) {
    auto recorder = NewRecorder();
    AdNetwork& network = AdNetwork::Instance();
    // The three delays differ, so that one used in place of another shows. "any" has no script of
    // its own and takes the default.
    AdPlacementScript script;
    script.loadFrames = 5;
    script.cacheFrames = 2;
    script.playFrames = 10;
    network.SetDefaultScript(script);
    network.LoadRewardVideoAd(RewardSlot("any"), recorder);
    EXPECT_TRUE(recorder->calls.empty()) << "nothing inside the load call";
    // With loadFrames at 5, four frames bring nothing and the fifth brings the load. The cached
    // callback follows two frames later.
    Frames(4);
    EXPECT_TRUE(recorder->calls.empty());
    Frame();
    EXPECT_EQ(recorder->calls, Calls{"OnRewardVideoAdLoad"});
    Frames(2);
    EXPECT_EQ(recorder->calls.back(), "OnRewardVideoCached");
    recorder->reward->SetRewardAdInteractionListener(recorder);
    recorder->reward->ShowRewardVideoAd();
    // Showing is asynchronous too: OnAdShow comes in the frame after the call.
    Frame();
    EXPECT_EQ(recorder->calls.back(), "OnAdShow");
    // playFrames counts from OnAdShow: after nine frames the ad is still playing, and in the tenth
    // it closes. What comes between the two, such as completion, falls within that same frame.
    Frames(9);
    EXPECT_EQ(recorder->calls.back(), "OnAdShow");
    Frame();
    EXPECT_EQ(recorder->calls.back(), "OnAdClose");
    EXPECT_EQ(network.PendingCallbacks(), 0u);

    // The requests are recorded as they were passed in. The assertion guards the indexing below
    // and expects no requests from other tests.
    ASSERT_EQ(network.loadRequests().size(), 1u);
    EXPECT_EQ(network.loadRequests()[0].rewardName, "体力");
    EXPECT_EQ(network.loadRequests()[0].orientation, engine::AdOrientation::Horizontal);
}

TEST_F(AdNetworkTest, AnOpenAdClosedByTheViewerGivesNoRewardAndAnAdShowsOnce) {
    auto recorder = NewRecorder();
    AdNetwork& network = AdNetwork::Instance();
    AdPlacementScript script = AdPlacementScript::Of(AdOutcome::Loads);
    // The video can be shown without having reported that it is cached, so waiting for that
    // callback would wait for ever with such a placement.
    script.reportsCached = false;
    network.SetScript("chest", script);
    network.LoadRewardVideoAd(RewardSlot("chest"), recorder);
    Frames(60);
    EXPECT_EQ(recorder->calls, Calls{"OnRewardVideoAdLoad"}) << "a video that never reports cached";
    recorder->reward->SetRewardAdInteractionListener(recorder);
    recorder->reward->ShowRewardVideoAd();
    // The second show must have no effect: the expected list holds a single OnAdShow.
    recorder->reward->ShowRewardVideoAd();
    // The Loads script leaves the video open, so it is still showing after 300 frames and can take
    // the click and the close.
    Frames(300);
    network.ClickShownAds();
    // Closing before the end gives OnSkippedVideo and then OnAdClose, with no OnRewardVerify.
    network.CloseShownAds();
    Frames(2);
    EXPECT_EQ(recorder->calls,
              (Calls{"OnRewardVideoAdLoad", "OnAdShow", "OnAdVideoBarClick", "OnSkippedVideo", "OnAdClose"}));
    EXPECT_TRUE(recorder->reward->IsClosed());
}

TEST_F(AdNetworkTest, ExpressBannersRenderShowAreDislikedAndDestroyed) {
    auto recorder = NewRecorder();
    AdNetwork& network = AdNetwork::Instance();
    AdSlot slot;
    slot.codeId = "banner";
    // The requested size comes back in OnRenderSuccess as "1080x90".
    slot.expressWidth = 1080;
    slot.expressHeight = 90;
    slot.adCount = 1;
    network.LoadExpressBannerAd(slot, recorder);
    Frames(60);
    ASSERT_EQ(recorder->express.size(), 1u);
    auto banner = recorder->express[0];
    EXPECT_EQ(banner->kind(), engine::ExpressAdKind::Banner);
    banner->SetExpressInteractionListener(recorder);
    banner->SetDislikeCallback(recorder);
    banner->SetDownloadListener(recorder);
    banner->Render();
    banner->ShowExpressAd();
    Frames(300);
    // The banner ignores this close, so no OnAdDismiss is expected. A dislike does not take it
    // down either: the download report after it still arrives.
    network.CloseShownAds();
    network.DislikeShownAds(2, "not interested");
    network.ReportDownload(engine::AppDownloadState::Active);
    // Lets the reports arrive before Destroy, because a destroyed banner gives no more callbacks.
    // The click that follows it must leave no entry.
    Frames(2);
    banner->Destroy();
    network.ClickShownAds();
    Frames(2);
    EXPECT_EQ(recorder->calls, (Calls{"OnNativeExpressAdLoad 1", "OnRenderSuccess 1080x90", "OnAdShow",
                                      "OnSelected 2 not interested", "OnDownloadActive"}))
        << "a banner stays shown until destroyed and reports nothing afterwards";
    EXPECT_TRUE(banner->IsDestroyed());
}

TEST_F(AdNetworkTest, InterstitialsAreDismissedByTheViewer) {
    auto recorder = NewRecorder();
    AdNetwork& network = AdNetwork::Instance();
    AdSlot slot;
    slot.codeId = "interstitial";
    // Two ads come from one request, but only the first gets a listener and is shown, so there is
    // one show and one dismissal.
    slot.adCount = 2;
    network.LoadExpressInterstitialAd(slot, recorder);
    Frames(60);
    ASSERT_EQ(recorder->express.size(), 2u);
    auto ad = recorder->express[0];
    ad->SetExpressInteractionListener(recorder);
    ad->ShowExpressAd();
    // Nothing closes the ad from the test: under the default script it is dismissed by itself. It
    // was shown without Render, so there is no OnRenderSuccess.
    Frames(200);
    EXPECT_EQ(recorder->calls, (Calls{"OnNativeExpressAdLoad 2", "OnAdShow", "OnAdDismiss"}));
}

TEST_F(AdNetworkTest, FullScreenVideosAreWatchedOrSkipped) {
    for (AdOutcome outcome : {AdOutcome::Watched, AdOutcome::ClosedEarly}) {
        runtime = std::make_unique<engine::Runtime>();
        auto recorder = NewRecorder();
        AdSlot slot;
        slot.codeId = "full";
        AdNetwork::Instance().SetScript("full", AdPlacementScript::Of(outcome));
        AdNetwork::Instance().LoadFullScreenVideoAd(slot, recorder);
        Frames(60);
        ASSERT_TRUE(recorder->fullScreen);
        recorder->fullScreen->SetFullScreenVideoAdInteractionListener(recorder);
        recorder->fullScreen->ShowFullScreenVideo();
        Frames(200);
        // The two outcomes differ only in the fourth callback. Even a video watched to its end
        // gives no OnRewardVerify, since this kind of ad carries no reward.
        Calls expected{"OnFullScreenVideoAdLoad", "OnFullScreenVideoCached", "OnAdShow",
                       outcome == AdOutcome::Watched ? "OnVideoComplete" : "OnSkippedVideo", "OnAdClose"};
        EXPECT_EQ(recorder->calls, expected);
    }
}

TEST_F(AdNetworkTest, ARequestWithoutACodeIdFails) {
    auto recorder = NewRecorder();
    AdNetwork::Instance().LoadRewardVideoAd(AdSlot{}, recorder);
    Frames(60);
    ASSERT_EQ(recorder->calls.size(), 1u);
    // rfind from position 0 finds only a match at the very start, so this checks the prefix and
    // leaves the wording after the code open.
    EXPECT_EQ(recorder->calls[0].rfind("OnError 40004", 0), 0u) << recorder->calls[0];
}

}  // namespace

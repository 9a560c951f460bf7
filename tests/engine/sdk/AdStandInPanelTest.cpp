// The desktop's viewer of the ad network stand-in: the panel that a person closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputInjector.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdStandInPanel.h"
#include "engine/sdk/ExpressAd.h"
#include "engine/sdk/FullScreenVideoAd.h"
#include "engine/sdk/RewardVideoAd.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using Calls = std::vector<std::string>;

// One object listens to all the ad kinds under test. Where several of these interfaces declare the
// same call, a single override answers for each of them, so the reports of any ad end up in one
// log.
class Viewer : public RewardVideoAdListener,
               public RewardAdInteractionListener,
               public FullScreenVideoAdListener,
               public FullScreenVideoAdInteractionListener,
               public NativeExpressAdListener,
               public ExpressAdInteractionListener {
  public:
    // Reports in the order they came. The tests compare the whole list, so a call that is extra,
    // missing or out of order fails them.
    Calls calls;
    std::shared_ptr<RewardVideoAd> reward;
    std::shared_ptr<FullScreenVideoAd> fullScreen;
    // Each load replaces the whole vector, so after a second load [0] is the new ad.
    std::vector<std::shared_ptr<ExpressAd>> express;

    // The load callbacks keep the ad but log nothing, which is why the expected lists begin with
    // OnAdShow.
    void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) override { reward = std::move(ad); }
    void OnFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> ad) override {
        fullScreen = std::move(ad);
    }
    void OnAdShow() override { calls.push_back("OnAdShow"); }
    void OnAdClose() override { calls.push_back("OnAdClose"); }
    void OnVideoComplete() override { calls.push_back("OnVideoComplete"); }
    // The amount and the text are dropped; the verdict alone goes into the log, as "OnRewardVerify
    // true" or "OnRewardVerify false".
    void OnRewardVerify(bool verified, int, const std::string&) override {
        calls.push_back(std::string("OnRewardVerify ") + (verified ? "true" : "false"));
    }
    void OnSkippedVideo() override { calls.push_back("OnSkippedVideo"); }
    void OnNativeExpressAdLoad(std::vector<std::shared_ptr<ExpressAd>> ads) override {
        express = std::move(ads);
    }
    void OnAdDismiss() override { calls.push_back("OnAdDismiss"); }
};

class AdStandInPanelTest : public test::EngineTest {
  protected:
    AdStandInPanelTest() {
        GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
        AdStandInPanel::Install();
        viewer = std::make_shared<Viewer>();
    }
    ~AdStandInPanelTest() override {
        // The ads hold the listener: letting go of them ends the cycle.
        viewer->reward.reset();
        viewer->fullScreen.reset();
        viewer->express.clear();
    }

    // The loaded rewarded video, shown; the panel is up a frame later.
    void ShowReward() {
        // A failed ASSERT leaves this helper but not the test that called it, so both callers
        // assert on the panel or its button before they use it.
        AdSlot slot;
        slot.codeId = "rewarded";
        AdNetwork::Instance().LoadRewardVideoAd(slot, viewer);
        // The load answers through the listener in a later frame, not within the call.
        Frames(60);
        ASSERT_TRUE(viewer->reward);
        // Set before the show, or OnAdShow would have nobody to go to.
        viewer->reward->SetRewardAdInteractionListener(viewer);
        viewer->reward->ShowRewardVideoAd();
        Frames(2);
    }
    // Looked up afresh on every call and never kept, because closing removes the object; null then
    // means that no panel is up.
    static GameObject* Panel() { return GameObject::Find(AdStandInPanel::kObjectName); }
    // Takes a path relative to the panel and gives null when the panel or the child is absent. An
    // inactive child is found too: the tests read the close button while it is still hidden.
    static GameObject* Child(std::string_view path) {
        GameObject* panel = Panel();
        Transform* found = panel ? panel->transform()->Find(std::string(path)) : nullptr;
        return found ? found->gameObject() : nullptr;
    }
    void Tap(GameObject* go) {
        // Corners 0 and 2 lie on a diagonal, so half their sum is the centre: (100, 40) and (180,
        // 80) give (140, 60).
        auto corners = ui::RectOf(go)->GetWorldCorners();
        InputInjector::Tap(
            RectTransformUtility::WorldToScreenPoint(nullptr, (corners[0] + corners[2]) * 0.5f));
        // Time for the injected touch to be handled and for the panel to go before the caller
        // looks again.
        Frames(3);
    }
    // Without the text object this is an empty string, so a comparison fails with a readable
    // message instead of following null.
    std::string Countdown() const {
        GameObject* count = Child("Card/Countdown/Text");
        return count ? count->GetComponent<ui::Text>()->text() : "";
    }

    std::shared_ptr<Viewer> viewer;
};

TEST_F(AdStandInPanelTest, CountsDownThenCloseVerifiesTheReward) {
    ShowReward();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(viewer->calls, (Calls{"OnAdShow"}));
    EXPECT_EQ(Countdown(), "3");
    GameObject* close = Child("Card/close");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->activeSelf());

    // However long the ad would play by its script, it waits for the person.
    Frames(60);
    EXPECT_EQ(Countdown(), "2");
    // 62 frames after the show the count is 2, and this wait makes it 187. At about 60 frames a
    // step, all three steps are then over.
    Frames(125);
    EXPECT_EQ(Countdown(), "0");
    EXPECT_TRUE(close->activeSelf());
    // The count is already 0 and the button is up, yet nothing more may be reported until someone
    // taps.
    Frames(600);
    EXPECT_EQ(viewer->calls, (Calls{"OnAdShow"}));

    Tap(close);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(viewer->calls, (Calls{"OnAdShow", "OnVideoComplete", "OnRewardVerify true", "OnAdClose"}));
}

TEST_F(AdStandInPanelTest, CloseEarlyEndsTheAdWithoutItsReward) {
    ShowReward();
    // While the count runs this is the button on offer; "close" is still inactive.
    GameObject* closeEarly = Child("Card/close early");
    ASSERT_NE(closeEarly, nullptr);
    EXPECT_TRUE(closeEarly->activeSelf());
    Tap(closeEarly);
    EXPECT_EQ(Panel(), nullptr);
    // Neither OnVideoComplete nor OnRewardVerify comes: a skipped ad reports no verdict at all,
    // not a false one.
    EXPECT_EQ(viewer->calls, (Calls{"OnAdShow", "OnSkippedVideo", "OnAdClose"}));
}

TEST_F(AdStandInPanelTest, AFullScreenVideoStaysOnTheScreenWhenNobodyHoldsItAnyMore) {
    AdSlot slot;
    slot.codeId = "video";
    AdNetwork::Instance().LoadFullScreenVideoAd(slot, viewer);
    Frames(60);
    ASSERT_TRUE(viewer->fullScreen);
    viewer->fullScreen->SetFullScreenVideoAdInteractionListener(viewer);
    viewer->fullScreen->ShowFullScreenVideo();
    // The caller lets go of the ad once it is shown, as the game's adapter does.
    viewer->fullScreen.reset();
    // Long enough for the countdown to end, so that "close" can be tapped and the video counts as
    // complete.
    Frames(200);
    ASSERT_NE(Panel(), nullptr);
    Tap(Child("Card/close"));
    EXPECT_EQ(viewer->calls, (Calls{"OnAdShow", "OnVideoComplete", "OnAdClose"}));
}

TEST_F(AdStandInPanelTest, AnInterstitialWaitsForThePersonAndBannersShowNoPanel) {
    AdSlot slot;
    slot.codeId = "express";
    AdNetwork::Instance().LoadExpressInterstitialAd(slot, viewer);
    Frames(60);
    ASSERT_EQ(viewer->express.size(), 1u);
    viewer->express[0]->SetExpressInteractionListener(viewer);
    viewer->express[0]->ShowExpressAd();
    Frames(300);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(viewer->calls, (Calls{"OnAdShow"}));
    // Still the button to tap after 300 frames. An interstitial ends with OnAdDismiss alone, with
    // no completion and no OnAdClose.
    Tap(Child("Card/close early"));
    EXPECT_EQ(viewer->calls, (Calls{"OnAdShow", "OnAdDismiss"}));

    AdNetwork::Instance().LoadExpressBannerAd(slot, viewer);
    Frames(60);
    // The banner has taken the interstitial's place in the vector.
    viewer->express[0]->ShowExpressAd();
    Frames(3);
    EXPECT_EQ(Panel(), nullptr);
}

}  // namespace

// The composed game after start-up: every hook has been installed by its owner, and what one run
// saves through them is what the next run starts with.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ComposedGame.h"
#include "app/Wiring.h"
#include "data/UserDataMgr.h"
#include "data/config/GameItemConfig.h"
#include "economy/EconomyLinks.h"
#include "economy/counters/GameItemSlot.h"
#include "economy/energy/PhyMgr.h"
#include "economy/windows/BuyRegretBallWindow.h"
#include "economy/windows/HPNotEnoughWindow.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/AdNetwork.h"
#include "map/popups/MapUIMgr.h"
#include "map/popups/PWBoxReward.h"
#include "script/LuaTools.h"
#include "services/AdsMgr.h"
#include "services/InterAdListener.h"
#include "services/SecondAdsMgr.h"
#include "ui/AudioMgr.h"
#include "ui/UIMgr.h"

namespace {

using apptest::ComposedGame;

// Hooks whose owners are not built yet; each leaves this list when its owner lands.
const std::set<std::string> kOwnerNotBuiltYet = {};

TEST_F(ComposedGame, AfterStartUpNoHookIsLeftAtItsDefault) {
    ASSERT_TRUE(Boot());
    std::set<std::string> named;
    for (const WiringPoint& point : GameWiring()) {
        named.insert(point.name);
        if (kOwnerNotBuiltYet.count(point.name)) {
            EXPECT_FALSE(point.installed) << point.name << " is installed now: take it off the waiting list";
        } else {
            EXPECT_TRUE(point.installed) << point.name << " is left at its default after start-up";
        }
    }
    for (const std::string& name : kOwnerNotBuiltYet)
        EXPECT_TRUE(named.count(name)) << name << " is no hook of the game";
}

TEST_F(ComposedGame, TheAdLayerLivesInTheMainSceneAndPreloadsEveryPlacement) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(AdsMgr::HasInstance());
    EXPECT_TRUE(AdsMgr::Instance()->unionAdsSDK);
    EXPECT_EQ(AdsMgr::Instance()->gameObject()->scene()->name(), kMainSceneName);
    EXPECT_NE(SecondAdsMgr::Instance(), nullptr);
    EXPECT_NE(engine::GameObject::Find("MainMgr")->GetComponent<InterAdListener>(), nullptr);
    ASSERT_NE(UIMgr::Instance(), nullptr);
    EXPECT_TRUE(UIMgr::Instance()->adsAddGoldWindow);
    EXPECT_TRUE(UIMgr::Instance()->adsAddHPWindow);
    // A second after it wakes the manager asks for every placement, the banner, the interstitial and
    // the full-screen video.
    Frames(90);
    EXPECT_EQ(engine::AdNetwork::Instance().loadRequests().size(), 9u);
}

TEST_F(ComposedGame, TheEconomysWindowsAndTheEnergyRegenerationLiveInTheMainScene) {
    // The countdown reads the clock: held still, a slow start-up cannot move it on.
    engine::Clock::Set(engine::Clock::Now());
    struct ClockBack {
        ~ClockBack() { engine::Clock::Reset(); }
    } clockBack;
    ASSERT_TRUE(Boot());
    ASSERT_NE(UIMgr::Instance(), nullptr);
    EXPECT_NE(dynamic_cast<HPNotEnoughWindow*>(UIMgr::Instance()->HPNotEnoughWindow.Get()), nullptr);
    EXPECT_NE(dynamic_cast<BuyRegretBallWindow*>(UIMgr::Instance()->buyRegretBallWindow.Get()), nullptr);
    ASSERT_NE(PhyMgr::Instance(), nullptr);
    // A new player's first check stamps the full energy; one point spent counts down from 30 minutes.
    UserDataMgr::AddPhy(-1);
    const std::string next = LuaTools::Instance().GetNextPhyTime().value_or("");
    EXPECT_EQ(next, "30:00");

    // What the energy ad granted shows in the map's reward list, which its button closes.
    ASSERT_NE(MapUIMgr::Instance(), nullptr);
    EconomyLinks::GetRewardPopup()(GameItemIds::Energy, 5);
    Frames(2);
    auto* rewards =
        MapUIMgr::Instance()->_global2PopupContainer->gameObject()->GetComponentInChildren<PWBoxReward>();
    ASSERT_NE(rewards, nullptr);
    auto* slot = rewards->content->gameObject()->GetComponentInChildren<GameItemSlot>();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->text_count->text(), "5");
    engine::Ref<PWBoxReward> open(rewards);
    rewards->GetButton(0)->onClick.Invoke();
    Frames(2);
    EXPECT_FALSE(open);
}

TEST_F(ComposedGame, TheVolumesSetInOneRunAreTheVolumesOfTheNext) {
    ASSERT_TRUE(Boot());
    ASSERT_NE(AudioMgr::Instance(), nullptr);
    EXPECT_FLOAT_EQ(AudioMgr::Instance()->VolumeBGM(), 1.0f);
    UserDataMgr::SetVolumeBGM(0.25f);
    UserDataMgr::SetVolumeSE(0.5f);

    Restart();
    ASSERT_TRUE(Boot());
    ASSERT_NE(AudioMgr::Instance(), nullptr);
    EXPECT_FLOAT_EQ(AudioMgr::Instance()->VolumeBGM(), 0.25f);
    EXPECT_FLOAT_EQ(AudioMgr::Instance()->VolumeSE(), 0.5f);
}

}  // namespace

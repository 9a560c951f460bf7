// The composed game after start-up: every hook has been installed by its owner, and what one run
// saves through them is what the next run starts with.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ComposedGame.h"
#include "app/Wiring.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/AdNetwork.h"
#include "services/AdsMgr.h"
#include "services/InterAdListener.h"
#include "services/SecondAdsMgr.h"
#include "ui/AudioMgr.h"
#include "ui/UIMgr.h"

namespace {

using apptest::ComposedGame;

// Hooks whose owners are not built yet; each leaves this list when its owner lands.
const std::set<std::string> kOwnerNotBuiltYet = {
    "OnlineBonusTickServices.minusAllOnlineBonus",          // the online-time bonuses
    "OnlineBonusTickServices.extraBonusCount",              // the online-time bonuses
    "OnlineBonusTickServices.extraBonusUpdateCurrentTime",  // the online-time bonuses
    "LuaGameHooks.PlayerStore.SecondsToNextPhy",            // energy regeneration
    "ShellLinks.openSpecialStageWindow",                    // the special-stage list window
    "CueHooks.SetRedPoint",                                 // the match panel's hit-point markers
    "CueHooks.IsControlGuidePassed",                        // the tutorial guides
    "UIMgr.GamePanel",                                      // the match HUD
    "UIMgr.ReportWindow",                                   // the stage reports
    "UIMgr.normalStarReportWindow",                         // the stage reports
    "UIMgr.HPNotEnoughWindow",                              // the out-of-lives window
    "MatchHooks.SpecialEffectsDisplayer",                   // the match HUD
    "MatchHooks.HeroModeFunction",                          // the hero stages
    "MatchHooks.HeroWindows",                               // the hero stages
    "MatchHooks.SpecialStageFunction",                      // the ring modes
    "MatchHooks.KingOfRing",                                // the ring modes
    "MatchHooks.ConstellationWindows",                      // the constellation stages
    "MatchHooks.AIFrame",                                   // the AI duels
    "MatchHooks.Aid.RegretBallFunction",                    // the in-match aids
    "MatchHooks.Aid.LockingBallFunction",                   // the in-match aids
    "MatchHooks.Aid.UIOpenFunction",                        // the match HUD
    "MatchHooks.Aid.SpecialGoalFunction",                   // the in-match aids
    "MatchHooks.Aid.BuffBallFunction",                      // the in-match aids
    "MatchHooks.Aid.HeroModeFunction",                      // the hero stages
    "MatchHooks.Aid.LastGoalCameraFunction",                // the in-match aids
};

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

// The composed game after start-up: every hook has been installed by its owner, and what one run
// saves through them is what the next run starts with.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ComposedGame.h"
#include "app/Wiring.h"
#include "data/UserDataMgr.h"
#include "ui/AudioMgr.h"

namespace {

using apptest::ComposedGame;

// Hooks whose owners are not built yet; each leaves this list when its owner lands.
const std::set<std::string> kOwnerNotBuiltYet = {
    "OnlineBonusTickServices.minusAllOnlineBonus",          // the online-time bonuses
    "OnlineBonusTickServices.extraBonusCount",              // the online-time bonuses
    "OnlineBonusTickServices.extraBonusUpdateCurrentTime",  // the online-time bonuses
    "LuaGameHooks.PlayerStore.SecondsToNextPhy",            // energy regeneration
    "LuaGameHooks.StartGame",                               // the match start
    "LuaGameHooks.AdsRewardWindow",                         // the ad reward windows
    "ShellLinks.openSpecialStageWindow",                    // the special-stage list window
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

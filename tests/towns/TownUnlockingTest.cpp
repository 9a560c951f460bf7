// Progression opening the towns: a won challenge building unlocks its town and builds its starting
// block once, free; a finished node unlocks the node's blocks and nothing else.
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "core/framework/GameMessages.h"
#include "map/MapScreenLinks.h"
#include "towns/TownHooks.h"
#include "towns/model/BlockDAL.h"
#include "towns/model/SlotDAL.h"
#include "towns/model/TownDAL.h"

namespace {

using namespace engine;

using townstest::TownTest;

class TownUnlocking : public TownTest {
  protected:
    TownUnlocking() {
        // The node map screen's wake, as the composed game installs it.
        InstallTownHooks();
        MapScreenLinks::TownsWake();
        MapScreenLinks::TownsWake();  // a second wake registers nothing more
        SetGold(1000);
        HearTowns();
    }
    ~TownUnlocking() override { MapScreenLinks::townsWake = nullptr; }
};

TEST_F(TownUnlocking, ABuildingWonTwiceUnlocksItsTownOnceAndBuildsTheStartingBlockOnceForFree) {
    Send(GameMessages::BUILDINGKICKWIN, "7");
    Send(GameMessages::BUILDINGKICKWIN, "7");
    EXPECT_EQ(calls, (std::vector<std::string>{"TownUnlocked 1", "TownUnlocked 1"}));
    EXPECT_EQ(TownDAL().GetTownData()->size(), 1u);
    auto built = SlotDAL().GetActiveSlotData();
    ASSERT_TRUE(built);
    ASSERT_EQ(built->size(), 1u);
    EXPECT_EQ((*built)[0].slotPos, 0);
    auto info = SlotDAL().GetBuiltSlotInfo("1", 0);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->blockID, "10");
    EXPECT_EQ(info->blockLevel, 1);
    EXPECT_EQ(Gold(), 1000);
}

TEST_F(TownUnlocking, ATownWithoutAStartingBlockOrWithSlotZeroLockedOpensEmpty) {
    Send(GameMessages::BUILDINGKICKWIN, "8");  // "blockID" "0"
    Send(GameMessages::BUILDINGKICKWIN, "9");  // slot 0 locked
    Send(GameMessages::BUILDINGKICKWIN, "1");  // no town of its own
    EXPECT_EQ(calls, (std::vector<std::string>{"TownUnlocked 2", "TownUnlocked 3"}));
    EXPECT_TRUE(TownDAL().IsUnlock("2"));
    EXPECT_TRUE(TownDAL().IsUnlock("3"));
    EXPECT_FALSE(SlotDAL().GetActiveSlotData());
}

TEST_F(TownUnlocking, AFinishedNodeUnlocksEveryBlockOfTypeOneThatNamesIt) {
    Send(GameMessages::NODEFINISHED, "6");
    EXPECT_FALSE(BlockDAL().Get());
    Send(GameMessages::NODEFINISHED, "5");
    Send(GameMessages::NODEFINISHED, "5");
    auto unlocked = BlockDAL().Get();
    ASSERT_TRUE(unlocked);
    ASSERT_EQ(unlocked->size(), 2u);
    EXPECT_EQ((*unlocked)[0].blockID, "10");
    EXPECT_EQ((*unlocked)[1].blockID, "11");
    EXPECT_FALSE(BlockDAL().IsUnlock("12"));  // bought for diamonds, though its price reads "5"
    EXPECT_TRUE(calls.empty());
}

}  // namespace

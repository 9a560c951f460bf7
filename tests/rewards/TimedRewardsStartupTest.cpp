// The composed game's first start on a fresh data folder: the day's online-bonus ladder is started
// (one running countdown per bonus row) and the shipped chest tables are read.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ComposedGame.h"
#include "rewards/chests/TreasureChest.h"
#include "rewards/online/OnlineBonusDAL.h"

namespace {

using apptest::ComposedGame;

TEST_F(ComposedGame, AFirstStartRunsTheOnlineBonusLadderAndReadsTheShippedChests) {
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(std::filesystem::exists(folder.File("OnlineBonusDuration.json")));
    OnlineBonusDAL dal;
    auto running = dal.GetOnlineBonusDurationEntity();
    ASSERT_TRUE(running);
    const auto keys = dal.GetBonusKeys();
    ASSERT_EQ(running->size(), keys.size());
    EXPECT_EQ(keys.size(), 6u);
    TreasureChest& chests = TreasureChest::Instance();
    EXPECT_EQ(chests.treasureChestItems.size(), 5u);
    EXPECT_EQ(chests.userTreasureChestData.num.size(), 5u);
    EXPECT_EQ(chests.userTreasureChestData.sparesTypeDics.size(), 2u) << "every placeholder has its cue";
}

}  // namespace

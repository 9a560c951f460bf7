// The town tables and saved files through the data-access classes: reads without saved files, the
// table lookups, the slot-info ids, updates of missing records, an unreadable file, and the shipped
// tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "TownFixture.h"
#include "core/framework/IOModule.h"
#include "map/model/TableRows.h"
#include "support/LogCapture.h"
#include "towns/model/BlockDAL.h"
#include "towns/model/SlotDAL.h"
#include "towns/model/TownDAL.h"
#include "towns/services/TownFactory.h"

namespace {

using namespace engine;

using townstest::TownTest;
using TownRecords = TownTest;

TEST_F(TownRecords, WithoutSavedFilesTownsAreLockedUnlistedSlotsOfATownAreFreeAndListsReadNull) {
    TownDAL towns;
    BlockDAL blocks;
    SlotDAL slots;
    for (const char* town : {"1", "2", "3"})
        EXPECT_FALSE(towns.IsUnlock(town)) << town;
    // The lists read as null here, not as empty lists, so a caller has to test them before going
    // through them.
    EXPECT_FALSE(towns.GetTownData());
    EXPECT_FALSE(blocks.Get());
    EXPECT_FALSE(blocks.IsUnlock("10"));
    EXPECT_FALSE(slots.GetActiveSlotData());
    EXPECT_FALSE(slots.GetActiveSlotData("1", 0));
    EXPECT_FALSE(slots.GetSlotInfoData());
    EXPECT_FALSE(slots.GetActiveSlotCDData());
    EXPECT_FALSE(slots.GetUnlockedSlotData());
    // Slot 3 of town 1 is listed as locked; 4 and -1 are no positions of the town.
    struct Case {
        // `unlocked` is the answer of IsSlotUnlocked, `valid` that of IsSlotValid.
        const char* town;
        int pos;
        bool unlocked, valid;
    };
    // IsSlotUnlocked only asks whether the slot is listed as locked, so position 4 of town 1 and
    // the unknown town 9 both count as unlocked. IsSlotValid also wants a position the town has, 0
    // to 3 for town 1. Neither looks at whether the town itself is unlocked: town 1 is still
    // locked here, yet its slot 0 is valid.
    for (const Case& c : {Case{"1", 0, true, true}, Case{"1", 2, true, true}, Case{"1", 3, false, false},
                          Case{"1", 4, true, false}, Case{"1", -1, true, false}, Case{"3", 0, false, false},
                          Case{"9", 0, true, false}}) {
        EXPECT_EQ(slots.IsSlotUnlocked(c.town, c.pos), c.unlocked) << c.town << "/" << c.pos;
        EXPECT_EQ(slots.IsSlotValid(c.town, c.pos), c.valid) << c.town << "/" << c.pos;
    }
    // A listed slot opens with its record; a built slot is no longer free.
    slots.AddUnlockedSlotData("1", 3);
    EXPECT_TRUE(slots.IsSlotValid("1", 3));
    // AddSlotInfoData returns the id of the new record, and the active slot is stored with that
    // id. The info record therefore has to be added first.
    slots.AddActiveSlotData("1", 3, slots.AddSlotInfoData("10", 1));
    EXPECT_FALSE(slots.IsSlotValid("1", 3));
    EXPECT_EQ(towns.GetUnlockDesc("2"), "win building 8");
    // No town 4 is in the table; the description is then empty.
    EXPECT_EQ(towns.GetUnlockDesc("4"), "");
}

TEST_F(TownRecords, TheBlockTablesAnswerByLevel) {
    // Fills _blockVOList, which is checked at the end of this test.
    TownFactory::Init();
    BlockDAL blocks;
    struct Case {
        int level;
        const char* icon;
        int cd;  // before reaching the level
    };
    // Block 11's picture rows stand at levels 5, 15, 30 and 50.
    for (const Case& c : {Case{0, "b11", -1}, Case{1, "b11", -1}, Case{5, "b11_5", 600}, Case{6, "b11_5", -1},
                          Case{20, "b11_15", -1}, Case{50, "b11_50", 600}, Case{60, "b11_50", -1}}) {
        // The icon comes from the highest picture row at or below the level: level 20 takes the
        // row of 15, level 60 that of 50. Below the first row, at 5, the block's own icon is used.
        EXPECT_EQ(blocks.GetBlockIconPath("11", c.level), c.icon) << c.level;
        // The cooldown needs a row for exactly this level: 5 gives 600, while 6 gives -1 although
        // it still shows the picture of 5.
        EXPECT_EQ(blocks.GetBlockCD("11", c.level), c.cd) << c.level;
    }
    EXPECT_EQ(blocks.GetBlockUpgradeCost("10", 0), 100);  // the build cost, not a produce row
    EXPECT_EQ(blocks.GetBlockUpgradeCost("10", 1), 400);
    EXPECT_EQ(blocks.GetBlockUpgradeCost("10", 2), 800);
    // Level 0, not built yet, reads the row of level 1, unlike the cost above, which has its own
    // meaning at level 0.
    EXPECT_FLOAT_EQ(blocks.GetBlockProduce("10", 0), 1.5f);
    EXPECT_FLOAT_EQ(blocks.GetBlockProduce("10", 2), 2.5f);
    // The top level comes from the produce rows; block 10 has three of them but only one picture
    // row, at level 2.
    EXPECT_EQ(blocks.GetMaxLevel("10"), 3);
    EXPECT_EQ(blocks.GetMaxLevel("99"), 0);
    // Created just before the failing lookup, so the one error counted belongs to level 4, which
    // is past the top.
    test::LogCapture log;
    EXPECT_EQ(blocks.GetBlockProduce("10", 4), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);

    // One entry per block, in the order of the table, so the first one is block 10.
    ASSERT_EQ(TownFactory::_blockVOList.size(), 4u);
    const BlockVO& first = TownFactory::_blockVOList[0];
    EXPECT_EQ(first.blockID, "10");
    EXPECT_EQ(first.cost, 400);  // the level-1 upgrade cost
    EXPECT_FLOAT_EQ(first.produce, 1.5f);
    EXPECT_EQ(first.unlockType, 1);
    EXPECT_EQ(first.unlockArgs, "5");
    EXPECT_EQ(first.iconPath, "b10");
    EXPECT_EQ(first.name, "Bakery");
}

TEST_F(TownRecords, SlotInfoIdsCountTheRecordsAndUpdatesOfMissingRecordsWriteNothing) {
    SlotDAL slots;
    // The id is the number of records after adding, written as text: "1" into an empty file, then
    // "2".
    EXPECT_EQ(slots.AddSlotInfoData("10", 1), "1");
    // Sets the two records 30 s apart, so the time check below cannot pass with the first record's
    // time.
    Advance(30);
    EXPECT_EQ(slots.AddSlotInfoData("11", 2), "2");
    auto second = slots.GetSlotInfoData("2");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->blockID, "11");
    EXPECT_EQ(second->blockLevel, 2);
    EXPECT_EQ(second->store, 0);
    // Exact equality holds because the clock stands still until a test advances it.
    EXPECT_EQ(second->lastTime, Clock::Now());
    // rfind with position 0 matches only at the start, so this is a prefix check: a UTF-8 byte
    // order mark, then the fields in this order. The prefix stops before the value of lastTime,
    // whose form is left open.
    EXPECT_EQ(Saved("SlotInfoData.json")
                  .rfind("\xEF\xBB\xBF[{\"slotInfoID\":\"1\",\"blockID\":\"10\",\"blockLevel\":1,\"store\":0,"
                         "\"lastTime\":",
                         0),
              0u);

    // Kept to show that the refused updates below leave the file as it is, byte for byte.
    const std::string info = Saved("SlotInfoData.json");
    test::LogCapture log;
    // Only ids 1 and 2 exist. Each of the five calls from here on logs one error, which makes the
    // count of 5 below; another failing call added here has to raise it.
    EXPECT_FALSE(slots.UpdateSlotInfoDataStore("3", 5));
    EXPECT_FALSE(slots.UpdateSlotInfoDataBlockLevel("3", 2));
    EXPECT_FALSE(slots.UpdateActiveSlotCDData("1", 0, 10));
    EXPECT_EQ(slots.GetStore("1", 0), 0);  // not built
    EXPECT_FALSE(slots.ResetStore("1", 0));
    EXPECT_EQ(log.Count(LogLevel::Error), 5u);
    EXPECT_EQ(Saved("SlotInfoData.json"), info);
    // A refused update does not create the file either.
    EXPECT_FALSE(std::filesystem::exists(dataFolder.File("ActiveSlotCDData.json")));
}

TEST_F(TownRecords, RemovingAMissingCooldownRewritesTheFileUnchanged) {
    SlotDAL slots;
    slots.AddActiveSlotCDData("1", 0, Clock::Now(), 7200);
    slots.AddActiveSlotCDData("1", 1, Clock::Now(), 600);
    const std::string before = Saved("ActiveSlotCDData.json");
    // Slot 2 has no cooldown; the rewritten file must equal the old text, so the order and format
    // of the other records are kept.
    slots.RemoveActiveSlotCDData("1", 2);
    EXPECT_EQ(Saved("ActiveSlotCDData.json"), before);
    Advance(100);
    // The remaining time is worked out from the clock: 7200 s less the 100 s advanced.
    EXPECT_FLOAT_EQ(slots.GetRemainCD("1", 0), 7100);
    slots.RemoveActiveSlotCDData("1", 0);
    auto left = slots.GetActiveSlotCDData();
    ASSERT_TRUE(left);
    ASSERT_EQ(left->size(), 1u);
    // The right record went: the one left is that of slot 1.
    EXPECT_EQ((*left)[0].slotPos, 1);
}

TEST_F(TownRecords, AnUnreadableFileIsKeptAsideAndReadsAsNone) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // first read.
    std::ofstream(dataFolder.File("ActiveTownData.json")) << "{not json";
    TownDAL towns;
    test::LogCapture log;
    EXPECT_FALSE(towns.IsUnlock("1"));
    // Adding a town after the failed read starts a new list that reads back normally.
    towns.AddTownData("1");
    EXPECT_TRUE(towns.IsUnlock("1"));
    // Counts the files whose names begin with this prefix, whatever follows the dash. Exactly one
    // means the damaged file was set aside once and not again by the later write and read.
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder.Path()))
        aside += entry.path().filename().string().rfind("ActiveTownData.json.unreadable-", 0) == 0;
    EXPECT_EQ(aside, 1);
}

TEST_F(TownRecords, TheShippedTablesGiveEveryBlockItsLevelOneRowAndFourLevelRowsAndUnlockByProgression) {
    // Has to come before the tables are read, or the small fixture tables would answer instead of
    // the shipped ones.
    Resources::SetRoot(Resources::SourceRoot());  // the overlay puts its root back
    BlockDAL blocks;
    TownDAL towns;
    const auto keys = blocks.GetBlockKeys();
    ASSERT_GE(keys.size(), 8u);
    auto levels =
        ResourceFileReaderFactory::CreateJsonTableReader("Json/Town/BlockLevel", "root", "levels", "id");
    auto nodes = ResourceFileReaderFactory::CreateJsonTableReader("Json/Map/Levels", "root", "levels", "id");
    auto buildings =
        ResourceFileReaderFactory::CreateJsonTableReader("Json/Map/Buildings", "root", "buildings", "id");
    const auto nodeKeys = nodes->Keys();
    const std::set<std::string> nodeIds(nodeKeys.begin(), nodeKeys.end());
    int byNode = 0;
    for (const std::string& block : keys) {
        EXPECT_GT(blocks.GetBlockProduce(block, 1), 0) << block;
        EXPECT_EQ(blocks.GetMaxLevel(block), 50) << block;
        int rows = 0;
        // The table is keyed by its own row id, so the rows of one block are found by going
        // through all of them. The column name is spelled as in the table.
        TableRows::ForEach(
            *levels, [&](const engine::Json& row) { rows += TableRows::Cell(row, "buidingID") == block; });
        EXPECT_EQ(rows, 4) << block;
        // The argument is a map node only for this unlock type; for others it can be a price, as
        // the "40" of the fixture's block 13.
        if (blocks.GetUnlockType(block) == BlockDAL::kUnlockByNode) {
            ++byNode;
            EXPECT_TRUE(nodeIds.count(blocks.GetArgs(block))) << block;
        }
    }
    // Exactly half of the blocks unlock by node. Doubling avoids rounding: with 9 blocks, a
    // comparison with 9 / 2 would accept 4, while 8 does not equal 9.
    EXPECT_EQ(byNode * 2, static_cast<int>(keys.size()));
    for (const std::string& town : towns.GetTownKeys()) {
        EXPECT_GT(towns.GetSlotCount(town), 2) << town;
        EXPECT_FALSE(towns.GetUnlockDesc(town).empty()) << town;
        // GetMaxLevel gives 0 for an unknown block, so a value above 0 shows that the town's
        // starting block exists in the tables.
        EXPECT_GT(blocks.GetMaxLevel(towns.GetDefultBlock(town)), 0) << town;
    }
    // Keyed by building instead of by town, so that Keys() lists the buildings to look up in the
    // map's table.
    auto kick = ResourceFileReaderFactory::CreateJsonTableReader("Json/Town/KickWinUnlockTowns", "root",
                                                                 "towns", "buildingID");
    for (const std::string& building : kick->Keys())
        EXPECT_TRUE(buildings->GetValue<std::optional<std::string>>(building, "id")) << building;
    EXPECT_EQ(kick->Count(), 3);
}

}  // namespace

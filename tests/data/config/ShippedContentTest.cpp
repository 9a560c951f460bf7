/*
 * Loads the game's real data tables from the source tree and checks that they agree with one
 * another. The fixture runs the Init of eight singletons before each test and keeps what was
 * logged meanwhile. The tests then walk the tables and follow their references: from cues to
 * information rows, items and fragments, from boxes to their contents, and from tables to skin
 * items. They also hold the tables to the order that the lookups by cup count and by day depend
 * on.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/LocalizationManager.h"
#include "data/config/LocalData_Activity.h"
#include "data/config/LocalData_Ball.h"
#include "data/config/LocalData_Cue.h"
#include "data/config/LocalData_CueInfo.h"
#include "data/config/LocalData_Item.h"
#include "data/config/LocalData_Ranking.h"
#include "data/config/LocalData_Table.h"
#include "data/config/LocalData_User.h"
#include "engine/res/Resources.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace {

class ShippedContentTest : public test::GameTest {
  protected:
    // previousRoot is taken in the initialiser list, before the body changes the root. The log
    // capture has to exist before the first Init and ends with the constructor, so its lines are
    // copied to initLog for the test that wants no line at all.
    ShippedContentTest() : previousRoot(engine::Resources::Root()) {
        engine::Resources::SetRoot(engine::Resources::SourceRoot());
        test::LogCapture log;
        LocalData_Cue::Instance().Init();
        LocalData_Ball::Instance().Init();
        LocalData_User::Instance().Init();
        LocalData_Item::Instance().Init();
        LocalData_Table::Instance().Init();
        LocalData_Activity::Instance().Init();
        LocalData_Ranking::Instance().Init();
        LocalData_CueInfo::Instance().Init();
        initLog = log.lines;
    }
    ~ShippedContentTest() override { engine::Resources::SetRoot(previousRoot); }

    std::filesystem::path previousRoot;
    std::vector<std::pair<engine::LogLevel, std::string>> initLog;

    // Empty parts are kept: "1,,2" gives three parts and an empty text gives one, so a stray comma
    // shows up in the part counts checked below.
    static std::vector<std::string> Split(const std::string& text) {
        std::vector<std::string> parts;
        size_t start = 0;
        for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
            parts.push_back(text.substr(start, comma - start));
        parts.push_back(text.substr(start));
        return parts;
    }
    static bool Localized(const std::string& key) {
        return LocalizationManager::Instance().GetText(key).has_value();
    }
};

TEST_F(ShippedContentTest, EveryTableLoadsWithoutALogLine) {
    // Each captured line becomes a failure of its own, so one run lists all the complaints.
    for (const auto& [level, line] : initLog)
        ADD_FAILURE() << line;
    auto& items = LocalData_Item::Instance();
    // The row counts are printed for information; the checks on them ask for minimum sizes, so
    // tables may grow.
    std::cout << "L_Cue " << LocalData_Cue::Instance().CueDict.size() << ", L_CueInfo "
              << LocalData_CueInfo::Instance().GetAllCueList().size() << ", L_Table "
              << LocalData_Table::Instance().TableDict.size() << ", L_TableInfo "
              << LocalData_Table::Instance().TableInfoDict.size() << ", L_GameItem "
              << items.GameItemList.size() << ", L_ProductionRankingConfig "
              << LocalData_Ranking::Instance().GetProductionRankingList().size() << ", L_WeekLoginConfig "
              << LocalData_Activity::Instance().weekLoginConfigList.size() << ", L_DiceRewardPoolConfig "
              << LocalData_Activity::Instance().diceRewardPoolDict.size() << "\n";
    EXPECT_GE(LocalData_Cue::Instance().CueDict.size(), 8u);
    EXPECT_GE(LocalData_Table::Instance().TableDict.size(), 4u);
    EXPECT_FALSE(LocalData_Ranking::Instance().GetProductionRankingList().empty());
    // Nothing was dropped as a duplicate.
    EXPECT_EQ(items.GameItemDict.size(), items.GameItemList.size());
}

TEST_F(ShippedContentTest, CuesHaveInformationItemsAndConsistentStats) {
    auto& infos = LocalData_CueInfo::Instance();
    auto& items = LocalData_Item::Instance();
    std::set<int> selectIds;
    // Starts below 0, so a first cue that unlocks at 0 cups passes.
    int lastCup = -1;
    for (const auto& [id, cue] : LocalData_Cue::Instance().CueDict) {
        // GetCueByCupCount returns the first row above the count, so it gives the nearest unlock
        // only if cups rise in file order.
        EXPECT_GT(cue->UnlockCup, lastCup) << "unlock cups rise in file order, cue " << id;
        lastCup = cue->UnlockCup;
        auto info = infos.GetCue(id);
        ASSERT_NE(info, nullptr) << "cue " << id;
        // The second member is false when the id is already in the set, so two cues with one
        // selectID fail.
        EXPECT_TRUE(selectIds.insert(info->selectID).second) << "cue " << id;
        EXPECT_TRUE(Localized(info->cueName)) << info->cueName;
        // These numbers are stored as text; stof throws on text that does not start with a number,
        // which fails the test too.
        float power = std::stof(info->Power), line = std::stof(info->Line);
        EXPECT_TRUE(power >= 0 && power <= LocalData_Cue::CuePowerMax) << id;
        EXPECT_TRUE(line >= 0 && line <= LocalData_Cue::CueLineMax) << id;
        ASSERT_NE(info->Gold.find('%'), std::string::npos) << id;
        // The text before the percent sign is the number, so "15%" is compared as 15.
        EXPECT_LE(std::stof(info->Gold.substr(0, info->Gold.find('%'))), LocalData_Cue::CueGoldsMax);
        EXPECT_NE(items.GetCueItemConfig(id), nullptr) << "cue " << id;
        if (info->getCueType == GetCueType::Fragment) {
            auto fragment = items.GetGameItemConfig(std::stoi(info->fragmentID));
            ASSERT_NE(fragment, nullptr) << "fragment of cue " << id;
            EXPECT_EQ(fragment->GameItemType, GameItemType::Fragment);
            // The lookup returns the first match, so this also fails when two cues share a
            // fragment.
            EXPECT_EQ(infos.GetCueByFragmentID(info->fragmentID), info);
            EXPECT_GT(info->price, 0);
        }
        if (info->getCueType == GetCueType::Diamond) {
            EXPECT_GT(info->price, 0) << id;
        }
    }
    // The list keeps duplicate ids and CueDict does not, so equal sizes rule out a repeated or
    // surplus information row.
    EXPECT_EQ(infos.GetAllCueList().size(), LocalData_Cue::Instance().CueDict.size());
    EXPECT_EQ(LocalData_Cue::Instance().GetCueByCupCount(0)->CueID, 2);
}

TEST_F(ShippedContentTest, ItemsNameRealThingsAndCoverTheFixedIds) {
    auto& items = LocalData_Item::Instance();
    for (auto [id, type] : std::vector<std::pair<int, GameItemType>>{{100, GameItemType::Gold},
                                                                     {200, GameItemType::Diamonds},
                                                                     {300, GameItemType::Phy},
                                                                     {500, GameItemType::HappyValue},
                                                                     {600, GameItemType::Other},
                                                                     {700, GameItemType::Other},
                                                                     {1000, GameItemType::Telescope},
                                                                     {1100, GameItemType::RegretBall}}) {
        auto item = items.GetGameItemConfig(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->GameItemType, type) << id;
    }
    std::set<GameItemType> kinds;
    for (const auto& item : items.GameItemList) {
        kinds.insert(item->GameItemType);
        EXPECT_TRUE(Localized(item->Name)) << item->ItemID << " " << item->Name;
        if (item->GameItemType == GameItemType::Cue) {
            EXPECT_NE(LocalData_Cue::Instance().GetCue(std::stoi(item->Value)), nullptr) << item->ItemID;
        }
        if (item->GameItemType == GameItemType::Box) {
            // A box holds item ids at the even positions, each followed by a second part:
            // "100,5,200,1" looks up 100 and 200.
            auto parts = Split(item->Value);
            EXPECT_EQ(parts.size() % 2, 0u) << item->ItemID;
            for (size_t k = 0; k < parts.size(); k += 2)
                EXPECT_NE(items.GetGameItemConfig(std::stoi(parts[k])), nullptr) << parts[k];
        }
    }
    // Makes sure the checks by kind had something to work on; without a single Cue or Box item
    // they would pass unnoticed.
    for (GameItemType kind : {GameItemType::Cue, GameItemType::Table, GameItemType::Trailing,
                              GameItemType::Taini, GameItemType::Fragment, GameItemType::Box})
        EXPECT_TRUE(kinds.count(kind)) << static_cast<int>(kind);
}

TEST_F(ShippedContentTest, TablesHaveInformationAndSkinItems) {
    auto& tables = LocalData_Table::Instance();
    int lastCup = -1;
    for (const auto& [id, table] : tables.TableDict) {
        EXPECT_GT(table->UnlockCup, lastCup) << id;
        lastCup = table->UnlockCup;
        auto info = tables.GetTableInfo(id);
        ASSERT_NE(info, nullptr) << "table " << id;
        EXPECT_FALSE(info->tableCtrName.empty() || info->tableName.empty() || info->tableBG.empty()) << id;
        // The skin item is found by arithmetic, not by a reference in the table, so its id must
        // keep this fixed distance from the table id.
        auto item = LocalData_Item::Instance().GetGameItemConfig(id + GameItemIds::TableItemBase);
        ASSERT_NE(item, nullptr) << "table item " << id;
        EXPECT_EQ(item->GameItemType, GameItemType::Table);
        EXPECT_EQ(Split(item->Value).size(), 3u) << item->Value;
    }
    EXPECT_EQ(tables.GetTableInfo(1)->tableName, "table1");
    EXPECT_NE(tables.GetTableInfo(5), nullptr);  // "table5" of the lucky-ring stages
}

TEST_F(ShippedContentTest, ActivityRewardsAndRankingAreUsable) {
    auto& activity = LocalData_Activity::Instance();
    ASSERT_EQ(activity.weekLoginConfigList.size(), 7u);
    for (int day = 1; day <= 7; ++day) {
        auto reward = activity.GetWeekLogin(day);
        ASSERT_TRUE(reward);
        // GetWeekLogin goes by position, so rows out of order would hand out another day's reward.
        EXPECT_EQ(reward->Day, day);
        EXPECT_NE(LocalData_Item::Instance().GetGameItemConfig(reward->ItemId), nullptr) << day;
        EXPECT_GT(reward->Count, 0);
    }
    auto draw = activity.GetDiceRewardPoolReward();
    EXPECT_EQ(draw.size(), 3u);
    // A draw returns one pair per type, so the whole of each pool is walked here to reach the
    // pairs it did not pick.
    for (const auto& [type, pool] : activity.diceRewardPoolDict) {
        for (const auto& pair : pool)
            EXPECT_NE(LocalData_Item::Instance().GetGameItemConfig(pair.Key), nullptr) << pair.Key;
    }
    // A starting value far above the expected ones lets the first row pass; after it each row must
    // be strictly smaller, and equal values fail.
    float last = 1e30f;
    for (const auto& row : LocalData_Ranking::Instance().GetProductionRankingList()) {
        EXPECT_LT(row.Value, last) << row.Name;
        last = row.Value;
    }
}

}  // namespace

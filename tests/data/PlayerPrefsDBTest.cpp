/*
 * Checks a table store that keeps each row type as one JSON array under its own preference key.
 * Most tests seed QuestProcess rows, change them through the store and then compare the key order,
 * because a written row moves to the end of its table. Others read or replace the raw preference
 * text to see what was really written, and reload the preferences to see what reached the disk.
 * The fixture's temporary folder holds those preferences, so the order of calls matters only
 * inside one test.
 */
#include <gtest/gtest.h>

#include "data/PlayerPrefsDB.h"
#include "data/PlayerPrefsTables.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

// A row type that names no primary key, so the store has nothing to match rows by and can only
// append them.
struct NoKeyRow {
    static constexpr std::string_view TableName = "NoKeyRow";
    int Value = 0;
    ENGINE_JSON_RECORD(NoKeyRow, Value)
};

class PlayerPrefsDBTest : public test::GameTest {
  protected:
    test::TempDataFolder folder;
    PlayerPrefsDB db;

    // Returns the keys in stored order, which is what the tests on moved rows rely on. A missing
    // table and an empty one both give an empty list, so tests that must tell them apart call
    // Table directly.
    std::vector<int> Keys() {
        std::vector<int> keys;
        for (const auto& row : db.Table<QuestProcess>().value_or(std::vector<QuestProcess>{}))
            keys.push_back(row.QuestID);
        return keys;
    }
    // Replaces the whole table, whatever it held before. Process is ten times the key, so Seed({1,
    // 2}) stores 10 and 20.
    void Seed(std::initializer_list<int> keys) {
        std::vector<QuestProcess> rows;
        for (int k : keys)
            rows.push_back({k, k * 10});
        db.Save(rows);
    }
};

TEST_F(PlayerPrefsDBTest, TableIsNullBeforeAnyWriteAndAfterCreateTable) {
    EXPECT_FALSE(db.Exist<QuestProcess>());
    EXPECT_FALSE(db.Table<QuestProcess>());
    db.CreateTable<QuestProcess>();
    EXPECT_TRUE(db.Exist<QuestProcess>());
    // A created table exists but still reads as null, not as an empty list; only Exist can tell it
    // from one that was never made.
    EXPECT_FALSE(db.Table<QuestProcess>());
    EXPECT_FALSE(db.Select<QuestProcess>(5));
    EXPECT_TRUE(db.Select<QuestProcess>([](const QuestProcess&) { return true; }).empty());
    // Created tables reach the file.
    engine::PlayerPrefs::Reload();
    EXPECT_TRUE(db.Exist<QuestProcess>());
}

TEST_F(PlayerPrefsDBTest, InsertTwiceWithTheSameKeyLeavesOneRowAtTheEnd) {
    db.Insert(QuestProcess{1, 3});
    db.Insert(QuestProcess{2, 0});
    EXPECT_EQ(engine::PlayerPrefs::GetString("QuestProcess"),
              R"([{"QuestID":1,"Process":3},{"QuestID":2,"Process":0}])");
    // The old row of key 1 goes and the new one is appended, so 1 2 becomes 2 1 with Process 4.
    db.Insert(QuestProcess{1, 4});
    EXPECT_EQ(Keys(), (std::vector<int>{2, 1}));
    EXPECT_EQ(db.Select<QuestProcess>(1)->Process, 4);
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(Keys(), (std::vector<int>{2, 1}));
}

TEST_F(PlayerPrefsDBTest, UpdateMovesTheRowToTheEnd) {
    Seed({1, 2, 3});
    db.Update(QuestProcess{1, 7});
    EXPECT_EQ(Keys(), (std::vector<int>{2, 3, 1}));
}

TEST_F(PlayerPrefsDBTest, DeleteAndDeleteAllReportWhetherSomethingWasRemoved) {
    // One case: the keys to remove, the expected return value and the keys left over. One hit is
    // enough for true, as {2, 9} shows with 9 absent.
    struct Case {
        std::vector<int> remove;
        bool result;
        std::vector<int> left;
    };
    const std::string key(QuestProcess::TableName);
    for (const Case& c : {Case{{9}, false, {1, 2, 3}}, Case{{2}, true, {1, 3}}, Case{{2, 9}, true, {1, 3}},
                          Case{{3, 1}, true, {2}}, Case{{8, 9}, false, {1, 2, 3}}}) {
        Seed({1, 2, 3});
        // The same rows in a text of another spacing: only a write would change it.
        const std::string stored = " " + engine::PlayerPrefs::GetString(key);
        // The leading space keeps the JSON valid but differs from what a save writes, so even a
        // rewrite of equal rows would show up.
        engine::PlayerPrefs::SetString(key, stored);
        std::vector<QuestProcess> rows;
        for (int k : c.remove)
            rows.push_back({k, 0});
        // A single row goes through Delete and a longer list through DeleteAll, so one table of
        // cases covers both.
        EXPECT_EQ(rows.size() == 1 ? db.Delete(rows[0]) : db.DeleteAll(rows), c.result);
        EXPECT_EQ(Keys(), c.left);
        EXPECT_EQ(engine::PlayerPrefs::GetString(key) != stored, c.result) << "written";
    }
    // A table that was created but holds no rows must also answer false.
    db.CreateTable<QuestProcess>();
    EXPECT_FALSE(db.Delete(QuestProcess{1, 0}));
}

TEST_F(PlayerPrefsDBTest, InsertAllNeverLeavesTwoRowsOfOneKey) {
    Seed({1, 2});
    // The result is as if the rows were inserted one by one: 1 2, then 1 2 3, then 2 3 1, then 2 1
    // 3. The later of the two rows with key 3 wins, so its Process is 2.
    db.InsertAll(std::vector<QuestProcess>{{3, 1}, {1, 1}, {3, 2}});
    EXPECT_EQ(Keys(), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(db.Select<QuestProcess>(3)->Process, 2);
}

TEST_F(PlayerPrefsDBTest, RowsWithoutPrimaryKeyAreAppendedAndSelectFilters) {
    EXPECT_FALSE(db.Exist(NoKeyRow{1}));
    // Nothing is stored yet, so true does not mean that a row was found. The answer differs from
    // the line above because this row type has a key, even though its value is 0.
    EXPECT_TRUE(db.Exist(QuestProcess{0, 0}));
    db.Insert(NoKeyRow{1});
    db.Insert(NoKeyRow{2});
    EXPECT_EQ(db.Table<NoKeyRow>()->size(), 2u);
    auto big = db.Select<NoKeyRow>([](const NoKeyRow& r) { return r.Value > 1; });
    ASSERT_EQ(big.size(), 1u);
    EXPECT_EQ(big[0].Value, 2);
}

TEST_F(PlayerPrefsDBTest, RowTypesUseTheirOwnKeysAndTimesRoundTrip) {
    auto when = engine::DateTime(2024, 3, 4, 5, 6, 7, engine::DateTimeKind::Utc);
    db.Insert(QuestLastResetTime{0, when});
    db.Insert(GameProcess{12, 5});
    // The same id again must not add a second row; the size check below expects 1.
    db.Insert(GameProcess{12, 5});
    db.Insert(TitleClaimed{3});
    db.Insert(QuestBonusClaimed{4});
    db.Insert(QuestPointBonusClaimed{5});
    EXPECT_EQ(db.Select<QuestLastResetTime>(0)->LastTime, when);
    EXPECT_EQ(db.Table<GameProcess>()->size(), 1u);
    for (const char* key :
         {"QuestLastResetTime", "GameProcess", "TitleClaimed", "QuestBonusClaimed", "QuestPointBonusClaimed"})
        EXPECT_TRUE(engine::PlayerPrefs::HasKey(key)) << key;
}

TEST_F(PlayerPrefsDBTest, UnreadableTableIsLoggedKeptAsideAndStartsAgain) {
    engine::PlayerPrefs::SetString("QuestProcess", "[{\"QuestID\":");
    test::LogCapture log;
    EXPECT_FALSE(db.Table<QuestProcess>());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // After the failed read the key no longer holds a table, so the next Insert starts from
    // nothing instead of failing on the same text.
    EXPECT_FALSE(db.Exist<QuestProcess>());
    db.Insert(QuestProcess{1, 1});
    EXPECT_EQ(Keys(), (std::vector<int>{1}));
}

}  // namespace

TEST_F(PlayerPrefsDBTest, ATableFollowsItsTextWhoeverChangesIt) {
    Seed({1, 2});
    EXPECT_EQ(Keys(), (std::vector<int>{1, 2}));
    const std::string seeded = engine::PlayerPrefs::GetString("QuestProcess");
    // The texts go to another table, back to the first one and then to an empty array. Rows kept
    // from an earlier read must not be returned for a text that has changed since.
    for (const auto& [text, keys] : std::vector<std::pair<std::string, std::vector<int>>>{
             {R"([{"QuestID":7,"Process":1}])", {7}},
             {seeded, {1, 2}},
             {"[]", {}},
         }) {
        engine::PlayerPrefs::SetString("QuestProcess", text);
        EXPECT_EQ(Keys(), keys) << text;
    }
    // The text "null" reads as no table, unlike "[]", which reads as an empty one. Restoring the
    // old text must bring the rows back.
    engine::PlayerPrefs::SetString("QuestProcess", "null");
    EXPECT_FALSE(db.Table<QuestProcess>());
    engine::PlayerPrefs::SetString("QuestProcess", seeded);
    auto rows = db.Table<QuestProcess>();
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->at(1).Process, 20);
}

// What a table reads after a save is what its stored text parses to, for rows of numbers and for rows
// whose members the text may not hold exactly (a local time with ticks below the text's precision).
TEST_F(PlayerPrefsDBTest, ATableReadAfterASaveIsItsTextParsed) {
    // Key 3 is given twice, so the comparison also covers whatever a save does with rows that
    // share a key.
    db.Save(std::vector<QuestProcess>{{3, 1}, {1, 2}, {3, 4}});
    auto parsed = engine::FromJson<std::vector<QuestProcess>>(engine::PlayerPrefs::GetString("QuestProcess"));
    ASSERT_TRUE(parsed);
    auto rows = db.Table<QuestProcess>();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), parsed->size());
    for (size_t i = 0; i < rows->size(); ++i)
        EXPECT_EQ(std::pair(rows->at(i).QuestID, rows->at(i).Process),
                  std::pair(parsed->at(i).QuestID, parsed->at(i).Process));

    // The last digit is a single tick, which the stored text may drop. The read must then give the
    // shortened time, not the one handed to Save.
    const auto when = engine::DateTime::FromTicks(638'000'000'000'000'001, engine::DateTimeKind::Local);
    db.Save(std::vector<QuestLastResetTime>{{0, when}});
    auto times = engine::FromJson<std::vector<QuestLastResetTime>>(
        engine::PlayerPrefs::GetString("QuestLastResetTime"));
    ASSERT_TRUE(times);
    EXPECT_EQ(db.Select<QuestLastResetTime>(0)->LastTime, times->at(0).LastTime);
}

// The golden-cup count store: upserts, reads without a file, and the file's form.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "rewards/model/GoldManDB.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

// Runs the count store against a real file in a temporary data folder and checks both the answers
// of its queries and the exact bytes left on disk. The folder is declared before the store, so it
// is there when the store is built and is destroyed after it.
class GoldManDBTest : public test::GameTest {
  protected:
    std::string File() const {
        std::ifstream in(folder.File("GoldManData.json"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    test::TempDataFolder folder;
    GoldManDB db;
};

TEST_F(GoldManDBTest, WithoutAFileThereIsNoCupAndAnAddCreatesTheFile) {
    EXPECT_FALSE(db.Load());
    EXPECT_FALSE(db.Exist("1"));
    EXPECT_FALSE(db.Get("1"));
    EXPECT_EQ(db.GetGoldManCount(), 0);
    db.Add({"1", 5});
    EXPECT_EQ(File(), "\xEF\xBB\xBF[{\"UID\":\"1\",\"count\":5}]\n");
    EXPECT_EQ(db.GetGoldManCount(), 5);
}

TEST_F(GoldManDBTest, AnAddOfAStoredUidReplacesItsCountAndOthersAreAppended) {
    db.Save({{"1", 4}});
    db.Add({"1", 5});
    db.Add({"2", 1});
    auto all = db.GetAll();
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 2u);
    EXPECT_EQ((*all)[0].count, 5);
    EXPECT_EQ((*all)[1].UID, "2");
    // The cup goes to row "1", whose 5 becomes 6. The total reads that row alone: with row "2"
    // added in, it would be 7.
    db.AddOneGoldMan();
    EXPECT_EQ(db.GetGoldManCount(), 6);
    EXPECT_FALSE(db.Exist("01"));  // exact text

    // Removal matches by UID: the 0 passed here differs from the stored 1, yet the row goes.
    db.Remove({"2", 0});
    EXPECT_FALSE(db.Exist("2"));
    test::LogCapture log;
    db.Update({"7", 1});
    db.Remove({"7", 0});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_EQ(File(), "\xEF\xBB\xBF[{\"UID\":\"1\",\"count\":6}]\n");
}

TEST_F(GoldManDBTest, TheFirstCupStartsTheCount) {
    db.AddOneGoldMan();
    db.AddOneGoldMan();
    EXPECT_EQ(db.GetGoldManCount(), 2);
}

}  // namespace

// The player's level, experience and title over small tables, and what the level-up popup shows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/LocalizationManager.h"
#include "map/model/player/LevelUpPopupModel.h"
#include "map/model/player/PlayerModel.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/ProgressionTables.h"

namespace {

// The lines of all three callbacks go into one vector, so a test can compare the order between
// kinds of event and not just how many there were.
class Listener : public IPlayerListener {
  public:
    void UpdateLevel(int level) override { lines.push_back("level " + std::to_string(level)); }
    void UpdateTitle(const std::string& title) override { lines.push_back("title " + title); }
    void UpdateExp(int64_t exp) override { lines.push_back("exp " + std::to_string(exp)); }
    std::vector<std::string> lines;
};

class PlayerModelTest : public test::GameTest {
  protected:
    // The tables must be on disk before the model is built, because its level, title and threshold
    // are read from them at once. Saved data in root is left alone, so a second Make() in one test
    // acts as a new run on the same folder.
    PlayerModel Make() {
        tables.Put(root);
        return PlayerModel();
    }
    // Works on the file, so it has to run before the Make() that should see it; a model already
    // built keeps its values.
    void Save(int64_t exp, int level, int title) {
        root.PutSaved("PlayerData.json", R"({"curExp":)" + std::to_string(exp) + R"(,"curLevel":)" +
                                             std::to_string(level) + R"(,"curTitleIndex":)" +
                                             std::to_string(title) + "}");
    }
    // A missing file gives an empty string, since nothing can be read from the unopened stream.
    std::string Saved() const {
        std::ifstream in(root.Saved("PlayerData.json"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Thresholds of every level, all titles named "t_<n>".
    void Levels(int count, int64_t exp, int titles) {
        // This replaces the rows in memory; they reach the disk with the next Make().
        tables.playerLevels.clear();
        for (int lv = 1; lv <= count; ++lv)
            tables.playerLevels.push_back(R"({"id":")" + std::to_string(lv) + R"(","exp":)" +
                                          std::to_string(exp) + "}");
        tables.titles.clear();
        for (int t = 1; t <= titles; ++t)
            tables.titles.push_back(R"({"id":")" + std::to_string(t) + R"(","title":"t_)" +
                                    std::to_string(t) + R"("})");
    }

    test::TempAssetRoot root;
    test::ProgressionTables tables = test::ProgressionTables::Fixture();
    Listener listener;
};

TEST_F(PlayerModelTest, AFirstRunStartsAtLevelOneAndAGainClimbsSeveralLevels) {
    PlayerModel fresh = Make();
    EXPECT_EQ(fresh.Level(), 1);
    EXPECT_EQ(fresh.Exp(), 0);
    EXPECT_EQ(fresh.Title(), "t_1");
    EXPECT_EQ(fresh.MaxExp(), 100);

    Save(50, 1, 0);
    PlayerModel player = Make();
    player.AddListner(&listener);
    std::vector<bool> levelUps, titleUps;
    // 50 + 400 = 450. Level 1 takes 100 and leaves 350, level 2 takes 200 and leaves 150, which is
    // below the 300 of level 3, so the climb ends there.
    player.AddExp(
        400, [&](bool up) { levelUps.push_back(up); }, [&](bool up) { titleUps.push_back(up); });
    EXPECT_EQ(player.Level(), 3);
    EXPECT_EQ(player.Exp(), 150);
    EXPECT_EQ(levelUps, (std::vector<bool>{true}));
    // The title callback runs once per level climbed, here for levels 2 and 3, while the level
    // callback above runs once for the whole gain.
    EXPECT_EQ(titleUps, (std::vector<bool>{true, false}));
    EXPECT_EQ(player.Title(), "t_2");
    // Experience is reported a single time after the climb, so listeners don't see the values in
    // between.
    EXPECT_EQ(listener.lines, (std::vector<std::string>{"level 2", "title t_2", "level 3", "exp 150"}));
    // The file starts with a UTF-8 byte order mark and ends with a newline. grantedExpId is
    // written as 0 although the file put down by Save() had no such key.
    EXPECT_EQ(Saved(),
              "\xEF\xBB\xBF{\"curExp\":150,\"curLevel\":3,\"curTitleIndex\":1,\"grantedExpId\":0}\n");

    // Nothing gained: no level, but the listeners hear the experience and the file is written.
    listener.lines.clear();
    // With the old file gone, its existence after the call proves that a gain of 0 writes it.
    std::filesystem::remove(root.Saved("PlayerData.json"));
    player.AddExp(0, [&](bool up) { levelUps.push_back(up); });
    EXPECT_EQ(levelUps, (std::vector<bool>{true, false}));
    EXPECT_EQ(listener.lines, (std::vector<std::string>{"exp 150"}));
    EXPECT_TRUE(std::filesystem::exists(root.Saved("PlayerData.json")));

    player.RemoveListener(&listener);
    listener.lines.clear();
    player.AddExp(1);
    EXPECT_TRUE(listener.lines.empty());
}

TEST_F(PlayerModelTest, AtTheMaximumLevelAGainOnlyUsesUpThresholds) {
    Save(0, 3, 1);
    PlayerModel player = Make();
    test::LogCapture log;
    bool levelUp = true;
    // The threshold of level 3 is still subtracted: 700 - 300 - 300 = 100. Each of the two
    // subtractions logs the maximum level line counted below.
    player.AddExp(700, [&](bool up) { levelUp = up; });
    EXPECT_EQ(player.Level(), 3);
    EXPECT_EQ(player.Exp(), 100);
    EXPECT_FALSE(levelUp);
    size_t maxLines = 0;
    for (const auto& [level, line] : log.lines)
        maxLines += line == "已经最大等级";
    EXPECT_EQ(maxLines, 2u);
}

TEST_F(PlayerModelTest, ThresholdsThatAreNotPositiveStopTheClimb) {
    tables.playerLevels = {R"({"id":"1","exp":0})"};
    PlayerModel player = Make();
    test::LogCapture log;
    bool levelUp = true;
    // Subtracting a threshold of 0 would never bring 50 below it, so the climb has to stop before
    // the first step and keep the experience.
    player.AddExp(50, [&](bool up) { levelUp = up; });
    EXPECT_EQ(player.Level(), 1);
    EXPECT_EQ(player.Exp(), 50);
    EXPECT_FALSE(levelUp);
    EXPECT_TRUE(log.Contains("no positive threshold"));
}

TEST_F(PlayerModelTest, TitlesRiseAtTheTwelveTitleLevels) {
    Levels(25, 10, 14);
    PlayerModel player = Make();
    std::vector<int> rises;
    for (int step = 0; step < 24; ++step) {
        // Reaching the threshold exactly is enough: 10 points against 10 give one level per step,
        // so 24 steps lead from level 1 to 25.
        player.AddExp(10, {}, [&](bool up) {
            if (up) rises.push_back(player.Level());
        });
    }
    EXPECT_EQ(player.Level(), 25);
    EXPECT_EQ(rises, (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16, 17, 18, 19, 20}));
    EXPECT_EQ(player.Title(), "t_13");

    // With fewer titles the index stops two below their number.
    Levels(25, 10, 5);
    // The first model left level 25 in this file; without the removal the second one would start
    // there and not at level 1.
    std::filesystem::remove(root.Saved("PlayerData.json"));
    PlayerModel few = Make();
    rises.clear();
    // One gain of 24 * 10 crosses all levels in a single call. The callback runs during the climb,
    // so Level() gives the level just reached and not the final 25.
    few.AddExp(240, {}, [&](bool up) {
        if (up) rises.push_back(few.Level());
    });
    EXPECT_EQ(rises, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(few.Title(), "t_4");
}

TEST_F(PlayerModelTest, ASavedLevelBeyondTheTablesIsBroughtBack) {
    Save(20, 9, 7);
    // The capture starts before Make() because the correction happens while the model loads. Level
    // and title index are both out of range, yet one error is logged for the two.
    test::LogCapture log;
    PlayerModel player = Make();
    EXPECT_EQ(player.Level(), 3);
    EXPECT_EQ(player.Entity().po.curTitleIndex, 3);
    EXPECT_EQ(player.Title(), "t_4");
    EXPECT_EQ(player.Exp(), 20);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(PlayerModelTest, TheLevelUpPopupShowsBothLevelsAndTheNewTitlesPicture) {
    LevelUpPopupModel up(3, "Textures/Title/silver_2", true);
    EXPECT_EQ(up.oldText, "2");
    EXPECT_EQ(up.newText, "3");
    // The text table's caption; no text where the table lacks the key.
    EXPECT_EQ(up.closeText, LocalizationManager::Instance().GetText("Click to close").value_or(""));
    // The title name ending in 2 gives picture 1.
    EXPECT_EQ(up.titlePicturePath, "Maps/Textures/title/1");
    EXPECT_FALSE(LevelUpPopupModel(3, "Textures/Title/silver_2", false).titlePicturePath);
    // Started late so that the count covers just the name without a number suffix, which gives no
    // picture.
    test::LogCapture log;
    EXPECT_FALSE(LevelUpPopupModel(3, "silver", true).titlePicturePath);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace

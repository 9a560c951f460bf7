// The daily quests in the composed game: a start counts the log-in once and stamps the day, a won
// stage counts its quests after its node has finished, and the next day's start clears the counts.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "ComposedGame.h"
#include "core/EventMgr.h"
#include "core/framework/GameMessages.h"
#include "core/framework/GameModule.h"
#include "engine/core/Clock.h"
#include "rewards/quests/QuestService.h"
#include "rewards/quests/QuestVO.h"

namespace {

using apptest::ComposedGame;
using Velmora::GameModule::GameManager;

// Writes down where "NodeFinished" falls among the quests' updates.
class FinishJournal : public Velmora::GameModule::GameObserver {
  public:
    explicit FinishJournal(std::vector<std::string>* lines)
        : GameObserver("QuestStartJournal"), lines_(lines) {}
    std::vector<std::string> ListNotificationInterests() const override {
        return {GameMessages::NODEFINISHED};
    }
    void HandleNotification(const Velmora::Interfaces::INotification&) override {
        lines_->push_back("NodeFinished");
    }

  private:
    std::vector<std::string>* lines_;
};

// The shipped log-in and stage-win quests.
constexpr int kLoginQuest = 1;
constexpr int kWinQuest = 6;

TEST_F(ComposedGame, AStartCountsTheLogInAndAWonStageCountsAfterItsNodeFinished) {
    engine::Clock::Set(engine::DateTime(2024, 3, 9, 10, 0, 0));
    ASSERT_TRUE(Boot());
    QuestService quests;
    ASSERT_TRUE(quests.LastResetTime());
    EXPECT_EQ(quests.LastResetTime()->LastTime.Day(), 9);
    EXPECT_EQ(quests.Process(kLoginQuest), 1);

    std::vector<std::string> lines;
    GameManager::GetInstance()->RegisterMediator(std::make_shared<FinishJournal>(&lines));
    EventMgr::Add(GameEvent::QuestUpdate, engine::HandlerKey{this, "journal"}, [&lines](const std::any& vo) {
        lines.push_back("QuestUpdate " + std::to_string(std::any_cast<QuestVO>(vo).QuestID));
    });
    GameManager::GetInstance()->SendNotification(GameMessages::NORMALSTAGEWIN, std::string("1"));
    GameManager::GetInstance()->RemoveMediator("QuestStartJournal");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "NodeFinished");
    EXPECT_EQ(quests.Process(kWinQuest), 1);

    // The next day's start clears the day's counts and counts the log-in again.
    Restart();
    engine::Clock::Set(engine::DateTime(2024, 3, 10, 8, 0, 0));
    ASSERT_TRUE(Boot());
    EXPECT_EQ(quests.Process(kWinQuest), 0);
    EXPECT_EQ(quests.Process(kLoginQuest), 1);
    EXPECT_EQ(quests.LastResetTime()->LastTime.Day(), 10);
}

}  // namespace

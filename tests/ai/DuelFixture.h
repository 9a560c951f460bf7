#pragma once
// A duel in the headless match: a small table of fixture balls (stages 1 and 2), the AI table's rows
// for them, strikes whose outcome is given, and the duel's events, windows and referee at hand.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ai/config/LocalData_AI.h"
#include "ai/duel/AIDuelLinks.h"
#include "ai/duel/AIFrame.h"
#include "ai/player/AIMgr.h"
#include "ai/windows/AIReporter.h"
#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "support/HeadlessMatch.h"
#include "table/TableLayers.h"
#include "ui/WindowMgr.h"

namespace aitest {

using engine::Vector3;
using test::HeadlessMatch;

inline std::shared_ptr<AIConfig> Row(int stageID, const std::string& t1, const std::string& t2,
                                     const std::string& t3) {
    auto row = std::make_shared<AIConfig>();
    row->stageID = stageID;
    row->level = 1;
    row->CueID = "3";
    row->task1 = t1;
    row->task2 = t2;
    row->task3 = t3;
    return row;
}

class DuelTest : public HeadlessMatch {
  protected:
    // The cue ball; solids 1 to 3, the black, stripes 9 and 10, out of number order as the shipped duels.
    static inline const std::vector<FixtureBall> kTable = {{0, -7.5f, 0}, {9, -3, 5}, {1, 0, 0},  {2, -3, -5},
                                                           {8, 3, 0},     {3, 0, 5},  {10, 0, -5}};

    DuelTest() {
        auto& rows = LocalData_AI::Instance().AILevelConfig;
        // Row 3 (the scripts' duel) plays stage 2.
        rows = {Row(1, "1,5", "2,3", "3"), Row(2, "4", "3", "5"), Row(2, "4", "4", "4")};
        // As the duel's pre-stage popup stores them.
        UserDataMgr::SetAIStageUID(1);
        UserDataMgr::SetBOSSCue(rows[0]->CueID);
        PutStages(StageType::AI, {MakeStage(1, StageType::AI, kTable), MakeStage(2, StageType::AI, kTable)});
        AIDuelLinks::ballInHand = [this](bool player) { ballInHand.push_back(player); };
    }
    ~DuelTest() override { AIDuelLinks::ballInHand = nullptr; }

    AIFrame& Referee() {
        AIFrame* frame = AIFrame::Instance();
        EXPECT_NE(frame, nullptr) << "no referee on the match panel";
        return *frame;
    }

    // Starts the duel and waits out the hand-over; the AI player keeps the start spots but, unless
    // told, plays no turn (the tests play both sides).
    void StartDuel(int stageID, bool ai = false, GameCtl::ResultCallback onResult = nullptr) {
        ASSERT_TRUE(StartStage(StageType::AI, stageID, std::to_string(stageID), std::move(onResult)));
        RunSeconds(3);
        ASSERT_TRUE(AIFrame::Instance());
        Game().GetComponent<AIMgr>()->SetEnabled(ai);
    }

    // A strike whose outcome is given: the first ball touched, the balls potted, the cue ball.
    void Shot(std::optional<int> first, std::vector<int> potted, bool cueBall = false) {
        ASSERT_EQ(Game().GameState, GameState::Operate);
        const int ends = Count(GameEvent::PowerEnd);
        EventMgr::Tigger(GameEvent::Power);
        if (first) TouchFirst(*first);
        for (int number : potted)
            PotBall(number);
        if (cueBall) PotBall(0);
        // PowerEnd may follow within the frame of AllBallStop.
        ASSERT_TRUE(RunUntil([&] { return Count(GameEvent::PowerEnd) > ends; }, 5));
    }

    // Every ball back on its spot of kTable, at rest and in play.
    void RestoreTable() {
        for (const FixtureBall& spot : kTable) {
            BallCtlBase* ball = BallNumbered(spot.number);
            ball->Ball()->IntoBag = false;
            ball->gameObject()->SetLayer(TableLayers::Ball);
            ball->rgd->SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
            const float y = ball->transform()->position().y > -1 ? ball->transform()->position().y
                                                                 : BallNumbered(0)->transform()->position().y;
            ball->SetPos(WholeDefine::Point3(Vector3(spot.x, y, spot.z)));
        }
    }

    std::optional<TurnAIHitStage> LastTurnKind() const {
        for (auto it = Timeline().rbegin(); it != Timeline().rend(); ++it)
            if (it->event == GameEvent::IsTurnAIHit) return std::any_cast<TurnAIHitStage>(it->payload);
        return std::nullopt;
    }

    AIReporter* Report() {
        WindowMgr* windows = WindowMgr::Instance();
        return windows && windows->windowContainer
                   ? windows->windowContainer->gameObject()->GetComponentInChildren<AIReporter>(true)
                   : nullptr;
    }

    // Frames, with a pause for the backend's worker, until done() or about ten seconds have passed.
    bool Backend(const std::function<bool()>& done) {
        for (int i = 0; i < 5000 && !done(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    std::vector<bool> ballInHand;
};

}  // namespace aitest

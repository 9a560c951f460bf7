// The duel's referee in the match: shot outcomes injected between the strike and the rest test (first
// contact, pots, the cue ball) give the next shooter and the kind of the AI's turn; a duel's end
// opens the result window, records the stars of the tasks met and pays the win's points on the
// backend; and a duel against the AI player runs to its end.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DuelFixture.h"
#include "ai/duel/AIFrame.h"
#include "ai/windows/AIHudParts.h"
#include "engine/res/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "matchui/SetWindow.h"
#include "script/LuaTools.h"
#include "server/BackendServer.h"
#include "services/NetWorkMgr.h"
#include "support/LogCapture.h"
#include "table/TableMatchState.h"
#include "table/touch/TargetClick.h"
#include "ui/TipsSlot.h"
#include "ui/UIMgr.h"

namespace {

using aitest::DuelTest;
using engine::Vector3;

TEST_F(DuelTest, EveryRowOfTheBreakTableGivesTheNextShooterAndKind) {
    struct Case {
        const char* what;
        std::optional<int> first;
        std::vector<int> potted;
        bool cueBall;
        bool playerKeeps;
        TurnAIHitStage kind;
        bool racked;
    };
    const std::vector<Case> cases = {
        {"no contact", std::nullopt, {}, false, false, TurnAIHitStage::MainBallNotCrashBall, false},
        {"cue ball potted", 1, {9}, true, false, TurnAIHitStage::MainBallNotCrashBall, true},
        {"dry break", 1, {}, false, false, TurnAIHitStage::MainBallCrashBallLose, false},
        {"black potted", 1, {3, 8}, false, false, TurnAIHitStage::MainBallNotCrashBall, true},
        {"balls potted", 1, {9, 2}, false, true, TurnAIHitStage::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartDuel(1);
        const Vector3 cueSpot = BallNumbered(0)->transform()->position();
        const Vector3 blackSpot = BallNumbered(8)->transform()->position();
        // Where the cue ball stands when the break is struck.
        BallNumbered(0)->SetPos(WholeDefine::Point3(Vector3(-5, cueSpot.y, 3)));
        Shot(c.first, c.potted, c.cueBall);
        AIFrame& referee = Referee();
        EXPECT_FALSE(referee.isFirstRound);
        EXPECT_EQ(referee.isPlayerRound, c.playerKeeps);
        EXPECT_EQ(referee.playerSelect, AIPKStage::None);
        if (c.playerKeeps) {
            EXPECT_EQ(Count(GameEvent::IsTurnAIHit), 0);
            EXPECT_EQ(referee.playerLinkNum, 1);
        } else {
            EXPECT_EQ(LastTurnKind(), c.kind);
            EXPECT_EQ(Count(GameEvent::HitBallAnError), 1);
        }
        // Balls potted on the break count for the player, racked again or not.
        EXPECT_EQ(referee.playerInNum, static_cast<int>(c.potted.size()));
        const Vector3 cueNow = BallNumbered(0)->transform()->position();
        if (!c.first) {
            EXPECT_LT(Vector3::Distance(cueNow, cueSpot), 0.01f) << "the cue ball goes back";
        }
        if (c.racked) {
            EXPECT_LT(Vector3::Distance(cueNow, cueSpot), 0.01f);
            EXPECT_FALSE(BallNumbered(8)->Ball()->IntoBag);
            EXPECT_LT(Vector3::Distance(BallNumbered(8)->transform()->position(), blackSpot), 0.01f);
            for (int number : c.potted)
                EXPECT_FALSE(BallNumbered(number)->Ball()->IntoBag) << number;
        }
    }
}

TEST_F(DuelTest, EveryRowOfTheTurnTableForEitherShooter) {
    // Solids for the player; a cleared side has its balls potted before the shot.
    struct Case {
        const char* what;
        bool playerShoots;
        bool playerCleared;
        bool aiCleared;
        std::optional<int> first;
        std::vector<int> potted;
        bool cueBall;
        bool nextPlayer;
        bool freeBall;
        bool gameOver = false;
        bool playerWins = false;
    };
    const std::vector<Case> cases = {
        {"1 no contact", true, false, false, std::nullopt, {}, false, false, true},
        {"1 no contact (AI)", false, false, false, std::nullopt, {}, false, true, true},
        {"3 the black first", true, false, false, 8, {1}, false, false, true},
        {"4 the opponent's ball first (AI)", false, false, false, 1, {9}, false, true, true},
        {"5 nothing potted", true, false, false, 1, {}, false, false, false},
        {"5 only the cue ball (AI)", false, false, false, 9, {}, true, true, true},
        {"6 own ball and the cue ball", true, false, false, 1, {1}, true, false, true},
        {"8 own ball", true, false, false, 1, {10, 1}, false, true, false},
        {"8 own ball (AI)", false, false, false, 9, {9}, false, false, false},
        {"9 only the opponent's", true, false, false, 2, {9}, false, false, false},
        {"2 the black on a cleared group", true, true, false, 8, {8}, false, true, false, true, true},
        {"2 the AI pots the black early", false, false, false, 9, {8}, false, true, false, true, true},
        {"2 the black with the cue ball (AI)", false, false, true, 8, {8}, true, true, false, true, true},
    };
    bool started = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!started || Referee().isGameOver) {
            StartDuel(1);
            started = true;
        }
        RestoreTable();
        AIFrame& referee = Referee();
        referee.isFirstRound = false;
        referee.playerSelect = AIPKStage::PlayerSelectPure;
        referee.isPlayerRound = c.playerShoots;
        referee.isPlayerFinish = c.playerCleared;
        referee.isAIFinish = c.aiCleared;
        for (int number : c.playerCleared ? std::vector<int>{1, 2, 3} : std::vector<int>{})
            BallNumbered(number)->Ball()->IntoBag = true;
        for (int number : c.aiCleared ? std::vector<int>{9, 10} : std::vector<int>{})
            BallNumbered(number)->Ball()->IntoBag = true;
        const int turns = Count(GameEvent::IsTurnAIHit);
        const int freeBalls = Count(GameEvent::PO_UseFreeBall);
        Shot(c.first, c.potted, c.cueBall);
        EXPECT_EQ(referee.isGameOver, c.gameOver);
        if (c.gameOver) {
            EXPECT_EQ(referee.isPlayerVectory, c.playerWins);
            continue;
        }
        EXPECT_EQ(referee.isPlayerRound, c.nextPlayer);
        EXPECT_EQ(Count(GameEvent::PO_UseFreeBall) - freeBalls, c.freeBall ? 1 : 0);
        if (!c.nextPlayer) {
            ASSERT_EQ(Count(GameEvent::IsTurnAIHit), turns + 1);
            EXPECT_EQ(LastTurnKind(), c.freeBall ? TurnAIHitStage::AddFreeBall : TurnAIHitStage::None);
        } else {
            EXPECT_EQ(Count(GameEvent::IsTurnAIHit), turns);
        }
    }
}

TEST_F(DuelTest, TurnsFoulsAndFreeBallsOverADuelThatThePlayerWins) {
    // The player's account on a backend over loopback.
    constexpr const char* kKey = "Kx7Qm2Vb9Tz4Lp8W";
    backend::BackendServer server((folder.Path() / "server.db").string(), kKey);
    ASSERT_TRUE(server.Start());
    engine::Settings::Set("backendAddress", server.BaseUrl());
    engine::Settings::Set("password", kKey);
    NetWorkMgr& net = NetWorkMgr::Instance();
    net.Init();
    bool loggedIn = false;
    net.LoginByLua([&] { loggedIn = true; });
    ASSERT_TRUE(Backend([&] { return loggedIn; }));
    ASSERT_EQ(net.GetPoint(), 0);

    std::shared_ptr<GameResult> result;
    StartDuel(1, false, [&](const std::shared_ptr<GameResult>& r) { result = r; });
    AIFrame& referee = Referee();
    EXPECT_TRUE(Game().IsPlayerRound());

    // The break pots one of each group: the table stays open.
    Shot(1, {1, 9});
    EXPECT_TRUE(referee.isPlayerRound);
    EXPECT_EQ(referee.playerSelect, AIPKStage::None);
    // The first ball potted on the open table decides: the player has solids.
    Shot(2, {2});
    EXPECT_TRUE(referee.isPlayerRound);
    EXPECT_EQ(referee.playerSelect, AIPKStage::PlayerSelectPure);
    EXPECT_EQ(referee.playerLinkNum, 2);
    // A miss passes the table, without a free ball.
    Shot(3, {});
    EXPECT_FALSE(referee.isPlayerRound);
    EXPECT_FALSE(Game().IsPlayerRound()) << "the touch input and settings read it";
    EXPECT_EQ(LastTurnKind(), TurnAIHitStage::None);
    EXPECT_EQ(Count(GameEvent::AIBoosChangeCue), 1);
    EXPECT_EQ(referee.playerMaxLinkNum, 2);
    EXPECT_EQ(Game().GetBout()->boutType, BoutType::Player);
    // The AI pots its own ball and shoots again.
    Shot(10, {10});
    EXPECT_EQ(Game().GetBout()->boutType, BoutType::AI);
    EXPECT_FALSE(referee.isPlayerRound);
    EXPECT_EQ(Count(GameEvent::IsTurnAIHit), 2);
    EXPECT_TRUE(referee.isAIFinish) << "9 and 10 are both down";
    // The AI strikes the player's ball first: a foul, the player has the cue ball in hand.
    const int freeBalls = Count(GameEvent::PO_UseFreeBall);
    Shot(3, {});
    EXPECT_TRUE(referee.isPlayerRound);
    EXPECT_EQ(Count(GameEvent::AIStageTurnPlayer), 1);
    EXPECT_EQ(Count(GameEvent::PO_UseFreeBall), freeBalls + 1);
    EXPECT_EQ(ballInHand, std::vector<bool>{true});
    // The player clears the solids, then pots the black.
    Shot(3, {3});
    EXPECT_TRUE(referee.isPlayerFinish);
    Shot(8, {8});
    EXPECT_TRUE(referee.isGameOver);
    EXPECT_TRUE(referee.isPlayerVectory);
    ASSERT_EQ(Count(GameEvent::AIGameOver), 1);

    // Five balls on the player's shots (the black included), a best run of two (the winning run does
    // not count), the cue ball never down: "1,5" and "3" are met, "2,3" is not.
    EXPECT_EQ(referee.playerInNum, 5);
    EXPECT_EQ(referee.playerMaxLinkNum, 2);
    EXPECT_EQ(UserDataMgr::GetAIStar(1), 2);
    AIReporter* report = Report();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->Quit_Btn->activeSelf());
    EXPECT_FALSE(report->Next_Btn->activeSelf());
    ASSERT_TRUE(Backend([&] { return net.GetPoint() == AIReporter::kWinPoints; })) << net.GetPoint();
    report->OnBtn_Quit();
    Frames(30);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->Complete);
    EXPECT_FALSE(Game().Stage) << "the stage is cleared";
}

TEST_F(DuelTest, AWinWhoseBackendReplyFailsIsLoggedAndKeepsItsStars) {
    // An account, and a backend that cannot be reached.
    engine::PlayerPrefs::SetString("NetWorkUID", "duel-account-0001");
    NetWorkMgr::Instance().baseUrl = "http://127.0.0.1:1/";
    test::LogCapture log;
    StartDuel(2);
    Referee().GameOver(true);
    // Stage 2's tasks: the win and the cue ball kept on the table.
    EXPECT_EQ(UserDataMgr::GetAIStar(1), 2);
    ASSERT_TRUE(
        Backend([&] { return log.Contains("AIReporter: the backend did not add the win's points"); }));
    EXPECT_EQ(UserDataMgr::GetAIStar(1), 2);
}

TEST_F(DuelTest, ABlackThatATubeSwallowedIsPutBackAfterTheShot) {
    StartDuel(1);
    Shot(1, {1});
    ASSERT_TRUE(Referee().isPlayerRound);
    const int ends = Count(GameEvent::PowerEnd);
    EventMgr::Tigger(GameEvent::Power);
    TouchFirst(2);
    // The collector marks it potted; no pocket saw it.
    BallNumbered(8)->Ball()->IntoBag = true;
    ASSERT_TRUE(RunUntil([&] { return Count(GameEvent::PowerEnd) > ends; }, 5));
    EXPECT_FALSE(Referee().isGameOver);
    EXPECT_FALSE(BallNumbered(8)->Ball()->IntoBag);
    EXPECT_EQ(BallNumbered(8)->gameObject()->layer(), TableLayers::Ball);
    // The black's reset spots lie on the line x = 6.
    EXPECT_NEAR(BallNumbered(8)->transform()->position().x, 6.0f, 0.01f);
}

TEST_F(DuelTest, TheBlackWithTheLastBallOfTheGroupLoses) {
    StartDuel(2);
    AIFrame& referee = Referee();
    Shot(1, {1});
    Shot(2, {2});
    ASSERT_EQ(referee.playerSelect, AIPKStage::PlayerSelectPure);
    // The group was not cleared before this shot, so its last ball and the black lose.
    Shot(3, {3, 8});
    EXPECT_TRUE(referee.isGameOver);
    EXPECT_FALSE(referee.isPlayerVectory);
    // Stage 2's tasks: "4" not met, "3" met, "5" never.
    EXPECT_EQ(UserDataMgr::GetAIStar(1), 1);
    AIReporter* report = Report();
    ASSERT_NE(report, nullptr);
    EXPECT_FALSE(report->Quit_Btn->activeSelf());
    EXPECT_TRUE(report->Next_Btn->activeSelf());
}

TEST_F(DuelTest, TheTipsShowTheGroupsInTheirColours) {
    StartDuel(1);
    AIFrame& referee = Referee();
    Shot(1, {1});
    // The newest tip of each kind (tips go by themselves after a moment).
    auto tip = [&](bool chosen) -> ColorShowWindow* {
        ColorShowWindow* found = nullptr;
        for (ColorShowWindow* t : referee.Tips->gameObject()->GetComponentsInChildren<ColorShowWindow>(true))
            if (t->_getColor->activeSelf() == chosen) found = t;
        return found;
    };
    ColorShowWindow* open = tip(false);
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->_noColor->activeSelf());
    EXPECT_FALSE(open->_getColor->activeSelf());
    EXPECT_EQ(open->_backgroundColor->color(), engine::Color(0.3f, 0, 0, 1));
    Shot(10, {10});
    ASSERT_EQ(referee.playerSelect, AIPKStage::PlayerSelectFlower);
    ColorShowWindow* chosen = tip(true);
    ASSERT_NE(chosen, nullptr);
    EXPECT_FALSE(chosen->_noColor->activeSelf());
    EXPECT_EQ(chosen->_backgroundColor->color(), engine::Color(0, 0.3f, 0.5f, 1));
    EXPECT_FALSE(chosen->Name_ImageList[0]->gameObject()->activeSelf());
    EXPECT_TRUE(chosen->Name_ImageList[1]->gameObject()->activeSelf());
    // The player's row shows the stripes, the AI's the solids.
    ASSERT_EQ(referee.playerUIBalls.size(), 7u);
    EXPECT_TRUE(referee.playerUIBalls[0]->activeSelf());
    auto* first = referee.playerUIBalls[0]->transform()->GetChild(0)->GetComponent<engine::ui::Image>();
    ASSERT_TRUE(first && first->sprite());
    EXPECT_EQ(first->sprite()->name, "Balls/9");
    EXPECT_EQ(first->color(), engine::Color::white);
}

TEST_F(DuelTest, TheScriptsStartTheThirdDuelAndHearItsResult) {
    LuaTools::Instance().StartAIGame();
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 2));
    ASSERT_TRUE(Game().Stage);
    EXPECT_EQ(Game().Stage->Type, StageType::AI);
    EXPECT_EQ(Game().Stage->StageID, 2);
    EXPECT_EQ(Game()._nodeID, "3");
    EXPECT_EQ(UserDataMgr::PlayerData()->AIStageUID, 3);
    RunSeconds(3);
    // The debug tools end a duel at once.
    Referee().GameOver(true);
    // Stage 2's tasks: the win and the cue ball kept on the table.
    EXPECT_EQ(UserDataMgr::GetAIStar(3), 2);
    AIReporter* report = Report();
    ASSERT_NE(report, nullptr);
    const int before = Count(GameEvent::StageBossReturnMap);
    report->OnBtn_Next();
    EXPECT_EQ(Count(GameEvent::StageBossReturnMap), before + 1);
}

TEST_F(DuelTest, DuringTheAIsTurnTouchesAreIgnoredAndTheSettingsQuitOnlyTells) {
    StartDuel(1);
    Shot(1, {});
    ASSERT_FALSE(Referee().isPlayerRound);
    EXPECT_FALSE(TableMatchState::Get().IsPlayerRound()) << "the touch aiming reads it";
    auto* window = dynamic_cast<SetWindow*>(UIMgr::Instance()->SetWindow.Get());
    ASSERT_NE(window, nullptr);
    window->Show(false);
    Frame();
    window->OnBtn_Quit();
    std::vector<std::string> tips;
    for (TipsSlot* slot : UIMgr::Instance()->tipsContainer->gameObject()->GetComponentsInChildren<TipsSlot>())
        tips.push_back(slot->text_content->text());
    EXPECT_EQ(tips, std::vector<std::string>{"对手正在操作中"});
    EXPECT_NE(Game().Stage, nullptr) << "the duel goes on";
}

TEST_F(DuelTest, TapBurstsFollowTheGroups) {
    StartDuel(1);
    auto burst = [&](int number) {
        return BallNumbered(number)->GetComponentInChildren<TargetClick>(true)->isShowClickEffect;
    };
    Shot(1, {1});
    Shot(2, {2});
    ASSERT_EQ(Referee().playerSelect, AIPKStage::PlayerSelectPure);
    EXPECT_TRUE(burst(3));
    EXPECT_FALSE(burst(9));
    EXPECT_FALSE(burst(10));
    EXPECT_FALSE(burst(8));
    // The last solid down: a tap on the black shows its burst again.
    Shot(3, {3});
    ASSERT_TRUE(Referee().isPlayerFinish);
    EXPECT_TRUE(burst(8));
    EXPECT_FALSE(burst(9));
    // The end of the duel switches every burst on again.
    Shot(8, {8});
    ASSERT_TRUE(Referee().isGameOver);
    EXPECT_TRUE(burst(9));
    EXPECT_TRUE(burst(10));
}

TEST_F(DuelTest, TheTurnTipsCoverThePanelDuringTheAIsTurn) {
    StartDuel(1);
    AIFrame& referee = Referee();
    Shot(1, {});
    RunSeconds(0.2);
    EXPECT_TRUE(referee.aiClickPanel->activeSelf());
    Shot(std::nullopt, {});
    RunSeconds(0.2);
    EXPECT_FALSE(referee.aiClickPanel->activeSelf());
}

TEST_F(DuelTest, ADuelAgainstTheAIPlayerRunsToItsEnd) {
    StartDuel(1, true);
    // Towards the right top pocket's mouth: the black 2.5 along it from the cue ball's spot drops.
    const Vector3 toPocket = Vector3(4.3f, 0, 4.1f).normalized();
    const Vector3 cueSpot(10, 0, 2.7f);
    int playerTurns = 0;
    const bool over = RunUntil(
        [&] {
            if (Count(GameEvent::AIGameOver) > 0) return true;
            if (Game().GameState != GameState::Operate || !Referee().isPlayerRound) return false;
            if (++playerTurns <= 3) {
                // Soft, away from the balls: the turn passes, mostly with the cue ball in hand.
                Shoot({-1, 0, 0}, 15);
                return false;
            }
            // The cue ball in hand behind the black, which drops: the duel ends either way.
            const float y = BallNumbered(0)->transform()->position().y;
            BallNumbered(0)->SetPos(WholeDefine::Point3(Vector3(cueSpot.x, y, cueSpot.z)));
            const Vector3 black = cueSpot + toPocket * 2.5f;
            BallNumbered(8)->SetPos(WholeDefine::Point3(Vector3(black.x, y, black.z)));
            Shoot(toPocket, 45, {0, -0.4f});
            return false;
        },
        300);
    ASSERT_TRUE(over) << "the duel hangs after " << playerTurns << " player turns";
    EXPECT_GE(Count(GameEvent::IsTurnAIHit), 3);
    // Every turn message was played: the strikes are the player's and the AI's.
    EXPECT_EQ(Count(GameEvent::Power), playerTurns + Count(GameEvent::IsTurnAIHit));
    EXPECT_TRUE(Referee().isGameOver);
    EXPECT_EQ(Count(GameEvent::AIGameOver), 1);
}

}  // namespace

// The special modes played headless: the ring's zones, King of Ring's hits, moving ring, undo and
// result popup, the lucky-ring stages' sequence, free starts, prizes and shot ends, and the
// constellation stages' challenges, saved tables, continue and award.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "data/UserDataDB.h"
#include "data/UserDataMgr.h"
#include "data/io/SaveHelper.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdScript.h"
#include "engine/text/Format.h"
#include "engine/ui/controls/Button.h"
#include "map/popups/MapUIMgr.h"
#include "map/popups/PWBoxReward.h"
#include "map/special/SpecialStage.h"
#include "map/special/SpecialStageResultWindows.h"
#include "map/special/SpecialStageSelectWindow.h"
#include "map/special/SpecialStageWindow.h"
#include "script/Knapsack.h"
#include "stages/config/LocalData_Boss.h"
#include "stages/config/LocalData_Stage.h"
#include "stages/ring/KingOfRingGame.h"
#include "stages/ring/LuckyBonusDB.h"
#include "stages/ring/LuckyCtrl.h"
#include "stages/ring/PWKoR1Window.h"
#include "stages/ring/PWLucky.h"
#include "stages/ring/PWSpecialFailed.h"
#include "stages/ring/RingCtl.h"
#include "stages/ring/RingRadius.h"
#include "support/ScriptedMatch.h"
#include "ui/UIMgr.h"
#include "ui/WindowMgr.h"

namespace {

using engine::Vector3;

// Plays ring and constellation stages headless, mostly with dictated outcomes: the cue ball is
// placed, the first touch and the pots are reported, and the game's own rules decide the result. A
// test puts its stages in place, starts one, and only then looks up the ring, balls or game
// component. Shot drives one strike and returns once another PowerEnd has been counted, after
// which the test reads event counts, popups and saved data. The lucky-ring fixture builds on this
// with a saved user row and a launcher, and the constellation fixture with window lookups.
class RingModesTest : public test::ScriptedMatch {
  protected:
    // A stage of that type with the cue ball, the object balls far apart and, unless told, the ring at
    // the table's centre.
    static std::shared_ptr<::Stage> RingStage(int id, StageType type, int objectBalls, bool withRing = true) {
        // The cue ball stands at x = -10, well away from the ring at the centre and from the four
        // spots below.
        std::vector<FixtureBall> balls = {{0, -10, 0}};
        const float spots[][2] = {{8, 5}, {8, -5}, {-8, 5}, {-8, -5}};
        // Balls are numbered from 1 in the order of the spots, so ball 3 lies at (-8, 5). There
        // are four spots, so objectBalls must not exceed 4.
        for (int i = 0; i < objectBalls; ++i)
            balls.push_back({i + 1, spots[i][0], spots[i][1]});
        auto stage = MakeStage(id, type, balls);
        if (withRing) {
            // The ring's position is left at its defaults, which puts it at the table's centre.
            auto ring = std::make_shared<Obstacle>();
            ring->ID = 1;
            ring->Type = static_cast<ObstacleType>(5);
            stage->ObstacleList = ::Stage::ObstacleRecords{ring};
        }
        return stage;
    }

    void PlaceCueBall(const Vector3& at) {
        BallCtlBase* cue = BallNumbered(0);
        // Keeps the ball's own height, so the y of the requested point is ignored and callers may
        // pass 0.
        const Vector3 spot{at.x, cue->transform()->position().y, at.z};
        cue->transform()->SetPosition(spot);
        // The body is moved along with the transform and stopped; otherwise the physics could
        // carry the ball on from its old place or speed.
        if (cue->rgd) {
            cue->rgd->SetPosition(spot);
            cue->rgd->SetVelocity(Vector3::zero);
        }
        // Gives the components that follow the cue ball a chance to see its new place before the
        // test goes on.
        Frames(2);
    }

    // A strike whose outcome is given: the cue ball resting at `at`, the first ball touched and the
    // balls potted; back when the shot has ended.
    void Shot(const Vector3& at, const std::vector<int>& potted, std::optional<int> first = std::nullopt) {
        // The ball is placed before the strike and gets no speed from it, so this is also where it
        // rests when the shot is judged.
        PlaceCueBall(at);
        // The count grows with each shot, so the end is recognised by an increase, not by a fixed
        // value.
        const int ends = Count(GameEvent::PowerEnd);
        EventMgr::Tigger(GameEvent::Power);
        // Without an explicit first ball, the first one potted counts as touched. With neither,
        // the shot touches nothing, which is how the continue test loses its last life.
        if (first)
            TouchFirst(*first);
        else if (!potted.empty())
            TouchFirst(potted.front());
        for (int number : potted)
            PotBall(number);
        // A fatal failure here returns from this helper only, so the calling test still runs its
        // own checks.
        ASSERT_TRUE(RunUntil([&] { return Count(GameEvent::PowerEnd) > ends; }, 8));
        Frames(2);
    }

    // Looked up afresh on each call, because a retry puts a new component in place of the old one.
    KingOfRingGame* KoR() const { return Game().GetComponent<KingOfRingGame>(); }

    // The newest open popup of that kind in the map's popup containers.
    template <typename T>
    T* OpenPopup() const {
        // Children are scanned from the last to the first so the newest match wins, and the
        // ordinary container is searched before the global one. The IsAlive test passes over
        // popups that are no longer alive but still hang in the container. The result is null when
        // none is open.
        MapUIMgr* popups = MapUIMgr::Instance();
        for (engine::Transform* container :
             {popups->_popupContainer.Get(), popups->_globalPopupContainer.Get()})
            for (int i = container->childCount() - 1; i >= 0; --i)
                if (auto* found = container->GetChild(i)->GetComponent<T>(); found && found->IsAlive())
                    return found;
        return nullptr;
    }

    // The stage id matches the fixture's ring stage. The ticket value of 150 is the price that a
    // retry displays and charges.
    static BossConfig Boss() {
        BossConfig boss;
        boss.ID = 19001;
        boss.StageType = StageType::Ring;
        boss.StageID = 9001;
        boss.ChallengeNeedTicket = 150;
        // One entry per star, as item=amount. Two stars give 500 + 800 = 1300 of item 100, and
        // only the third adds item 200.
        boss.StarRewardList = {"100=500", "100=800", "200=5"};
        return boss;
    }
};

TEST_F(RingModesTest, TheInnermostZoneHoldingTheCueBallDrivesTheDisplayOnceActive) {
    PutStages(StageType::Special, {RingStage(9001, StageType::Special, 1)});
    ASSERT_TRUE(StartStage(StageType::Special, 9001));
    // The fixture stage holds a single obstacle, so the first one is the ring.
    RingCtl* ring = Game().GetObstacleList().front()->GetComponent<RingCtl>();
    ASSERT_NE(ring, nullptr);
    const Vector3 centre = ring->transform()->position();

    // Inactive, the ring tracks the cue ball but shows nothing.
    PlaceCueBall(centre);
    EXPECT_EQ(ring->Index(), 0);
    EXPECT_EQ(ring->anim->GetInteger("Pass"), 0);

    // The flag alone is not relied on to refresh the display; UpdateState applies it while the cue
    // ball rests in the centre.
    ring->RingActive = true;
    ring->UpdateState();
    struct Case {
        float distance;
        int index;
        int pass;
    };
    // The distances go outwards, leave the ring and come back, so both entering and leaving a zone
    // are covered. Inside, Pass is 3 minus the index: 1.2 lies in zone 1 and gives 2. Outside, the
    // index is -1 and Pass is 0.
    for (const Case& c : {Case{0.3f, 0, 3}, Case{1.2f, 1, 2}, Case{2.0f, 2, 1}, Case{3.5f, -1, 0},
                          Case{2.0f, 2, 1}, Case{1.2f, 1, 2}, Case{0.2f, 0, 3}}) {
        PlaceCueBall(centre + Vector3(c.distance, 0, 0));
        EXPECT_EQ(ring->Index(), c.index) << c.distance;
        EXPECT_EQ(ring->IsStaying(), c.index != -1) << c.distance;
        EXPECT_EQ(ring->anim->GetInteger("Pass"), c.pass) << c.distance;
    }

    // On a zone's edge is inside.
    for (auto* zone : ring->gameObject()->GetComponentsInChildren<RingRadius>()) {
        const Vector3 middle = zone->transform()->position();
        // With a radius of zero both test points would fall on the centre and the edge would not
        // be tested.
        ASSERT_GT(zone->Radius(), 0);
        EXPECT_TRUE(zone->ContainPoint(middle + Vector3(zone->Radius(), 0, 0))) << zone->index;
        EXPECT_FALSE(zone->ContainPoint(middle + Vector3(zone->Radius() * 1.001f, 0, 0))) << zone->index;
    }
}

TEST_F(RingModesTest, ThreeHitsOnAMovingRingEndTheGameWithThreeStars) {
    // The ring's new places are drawn at random; the seed makes the run repeatable.
    engine::Random::InitState(41);
    PutStages(StageType::Ring, {RingStage(9001, StageType::Ring, 4)});
    // Stays null until the result popup is confirmed, since that is when the game hands its result
    // to the callback.
    std::shared_ptr<GameResult> reported;
    ASSERT_TRUE(StartStage(
        StageType::Ring, 9001, "30", [&](const auto& result) { reported = result; }, Boss()));
    KingOfRingGame* game = KoR();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->_curRing);

    // A pot with the cue ball outside scores nothing, and neither does resting inside without a pot.
    Shot(game->_curRing->transform()->position() + Vector3(6, 0, 0), {1});
    // A hit needs both a pot and the cue ball inside the ring. Ball 1 is spent on proving this,
    // which leaves balls 2, 3 and 4 for the three hits.
    EXPECT_EQ(game->hitCounter, 0);
    Shot(game->_curRing->transform()->position(), {}, 2);
    EXPECT_EQ(game->hitCounter, 0);

    // Copied before the shot because the ring moves after a hit; the same place is needed again
    // for the undo check.
    const Vector3 first = game->_curRing->transform()->position();
    Shot(first, {2});
    EXPECT_EQ(game->hitCounter, 1);
    EXPECT_EQ(Count(GameEvent::RingsBallIntoBag), 1);
    const Vector3 second = game->_curRing->transform()->position();
    Shot(second, {3});
    EXPECT_EQ(game->hitCounter, 2);
    // Each place on the list must keep the ring's centre within 12.4 of the middle along x and 5.0
    // along z.
    for (const Vector3& place : game->_positionList) {
        EXPECT_GE(place.x, -12.4f);
        EXPECT_LE(place.x, 12.4f);
        EXPECT_GE(place.z, -5.0f);
        EXPECT_LE(place.z, 5.0f);
    }
    // The second hit must have moved the ring, or the undo check below would prove nothing.
    EXPECT_NE(game->_curRing->transform()->position(), second);

    // The undo puts the ring back where the undone shot was played; its hit stays.
    Regret();
    RunSeconds(1);
    // Exact equality is meant: the undo restores the stored place instead of drawing a new one.
    EXPECT_EQ(game->_curRing->transform()->position(), second);
    EXPECT_EQ(game->hitCounter, 2);

    // The counter still stands at 2 after the undo, so this hit is the third and ends the game.
    Shot(second, {4});
    EXPECT_EQ(game->hitCounter, 3) << game->_curRing->Index() << " " << game->_curRing->RingActive;
    auto* popup = OpenPopup<PWKoR1Window>();
    ASSERT_NE(popup, nullptr);
    // With three stars there is nothing left to win, so button 0 simply confirms and neither the
    // second button nor a price appears. With fewer stars the same button 0 is the paid retry, as
    // the next test shows.
    EXPECT_EQ(popup->_animator->GetInteger("Star"), 3);
    EXPECT_TRUE(popup->GetButton(0)->gameObject()->activeSelf());
    EXPECT_FALSE(popup->GetButton(1)->gameObject()->activeSelf());
    EXPECT_FALSE(popup->_txtPrice->gameObject()->activeSelf());

    Tap(popup->GetButton(0)->gameObject());
    // The callback delivers the base type. The cast gives null both for another result type and
    // when nothing was reported.
    auto* ring = dynamic_cast<RingGameResult*>(reported.get());
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->Result, 3);
    EXPECT_TRUE(ring->Complete);
    // Confirming also clears the stage, not just the popup.
    EXPECT_FALSE(Game().Stage);
}

TEST_F(RingModesTest, TheRewardSumsTheUntakenLevelsAndARetryRecordsTheRunFirst) {
    PutStages(StageType::Ring, {RingStage(9001, StageType::Ring, 2)});
    // Collects each reported result, so the test can tell a refused retry, which reports nothing,
    // from an accepted one.
    std::vector<int> results;
    ASSERT_TRUE(StartStage(
        StageType::Ring, 9001, "30",
        [&](const auto& result) { results.push_back(dynamic_cast<RingGameResult&>(*result).Result); },
        Boss()));
    KingOfRingGame* game = KoR();
    ASSERT_NE(game, nullptr);
    Shot(game->_curRing->transform()->position(), {1});
    Shot(game->_curRing->transform()->position(), {2});

    // Every object ball is down: the game ends at two hits.
    auto* popup = OpenPopup<PWKoR1Window>();
    ASSERT_NE(popup, nullptr);
    // any_cast needs the exact stored type; passing the popup anything but this shared pointer
    // would throw here.
    auto result = std::any_cast<std::shared_ptr<RingGameResult>>(popup->_args);
    EXPECT_EQ(result->Result, 2);
    // Both earned levels pay item 100, so they are merged into one entry of 500 + 800 = 1300. The
    // unearned third level's item 200 must not appear.
    ASSERT_EQ(result->BonusItems.size(), 1u);
    EXPECT_EQ(result->BonusItems[0].Key, 100);
    EXPECT_EQ(result->BonusItems[0].Value, 1300);
    EXPECT_EQ(popup->_txtBonus->text(), "1300");
    EXPECT_EQ(popup->_txtPrice->text(), "150");
    EXPECT_TRUE(popup->GetButton(1)->gameObject()->activeSelf());

    // Short of the price, the retry only tips.
    UserDataMgr::AddGold(-static_cast<int64_t>(UserDataMgr::GetGold()) + 100);
    // The gold was set to exactly 100, which is 50 short of the price of 150.
    Tap(popup->GetButton(0)->gameObject());
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(Tips().empty());

    // Brings the gold to 100 + 400 = 500, and the retry takes 150 and leaves 350.
    UserDataMgr::AddGold(400);
    Tap(popup->GetButton(0)->gameObject());
    // The finished run is reported with its two hits before the new one begins, and only once.
    EXPECT_EQ(results, std::vector<int>{2});
    EXPECT_EQ(UserDataMgr::GetGold(), 350);
    // The retry counts as started when a different game component exists and a stage is loaded.
    // The old pointer is only compared, never followed.
    ASSERT_TRUE(RunUntil([&] { return KoR() && KoR() != game && Game().Stage; }, 5));
    EXPECT_EQ(KoR()->hitCounter, 0);
}

TEST_F(RingModesTest, ARingStageWithoutARingEndsAtItsFirstShotWithoutHits) {
    PutStages(StageType::Ring, {RingStage(9001, StageType::Ring, 3, false)});
    // No result callback is passed; the popup has to appear without one.
    ASSERT_TRUE(StartStage(StageType::Ring, 9001, "30", nullptr, Boss()));
    // The cue ball rests at the centre and a ball is potted, which would score if there were a
    // ring.
    Shot({0, 0, 0}, {1});
    auto* popup = OpenPopup<PWKoR1Window>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_animator->GetInteger("Star"), 0);
    // An undo before any finished shot of a ring is ignored.
    Regret();
    Frames(2);
}

class LuckyRingTest : public RingModesTest {
  protected:
    void SetUp() override {
        // Two stages are needed so that winning 9001 has a following stage to move on to.
        PutStages(StageType::Special,
                  {RingStage(9001, StageType::Special, 1), RingStage(9002, StageType::Special, 1)});
        UserDataPO row;
        row.UID = "1";
        row.curSpecialStageID = 9001;
        // A date far in the past makes the first start free.
        row.LastSpecialStageTime = engine::DateTime(2000, 1, 1);
        // Stored before the launcher is created, so the launcher and its static helpers find the
        // row.
        UserDataDB("UserData.json").Add(row);
        launcher = engine::GameObject::Create("Lucky")->AddComponent<LuckyCtrl>();
    }

    // Reads through a new UserDataDB each time, so a test compares stored values instead of a row
    // it kept. The row for user 1 must exist, since the lookup is dereferenced unchecked.
    static UserDataPO Row() { return *UserDataDB("UserData.json").Get("1"); }

    LuckyCtrl* launcher = nullptr;
};

TEST_F(LuckyRingTest, AFreeStartStampsTheTimeAndTheNextFreeStartComesAfterEightHours) {
    // The clock is fixed because the checks need whole seconds: a start at 10:00:00 makes the next
    // one free at 18:00:00.
    engine::Clock::Set(engine::DateTime(2026, 3, 1, 10, 0, 0));
    EXPECT_TRUE(LuckyCtrl::IsFree());
    launcher->OnLuckyStart();
    EXPECT_EQ(Row().LastSpecialStageTime, engine::DateTime(2026, 3, 1, 10, 0, 0));
    EXPECT_FALSE(LuckyCtrl::IsFree());
    EXPECT_EQ(PWLucky::TimeLeft(LuckyCtrl::GetLastFreeTime()), "08:00:00");

    // An ad start meanwhile keeps the stamp.
    engine::Clock::Advance(engine::TimeSpan::FromHours(3));
    // Called while no free start is due, so the stamp must stay at 10:00; three hours on, five of
    // the eight remain.
    LuckyCtrl::SaveDate();
    EXPECT_EQ(Row().LastSpecialStageTime, engine::DateTime(2026, 3, 1, 10, 0, 0));
    EXPECT_EQ(PWLucky::TimeLeft(LuckyCtrl::GetLastFreeTime()), "05:00:00");

    // One second before the limit the start is still barred; the limit itself, tested next,
    // already counts as free.
    engine::Clock::Set(engine::DateTime(2026, 3, 1, 17, 59, 59));
    EXPECT_FALSE(LuckyCtrl::IsFree());
    EXPECT_EQ(PWLucky::TimeLeft(LuckyCtrl::GetLastFreeTime()), "00:00:01");
    engine::Clock::Set(engine::DateTime(2026, 3, 1, 18, 0, 0));
    EXPECT_TRUE(LuckyCtrl::IsFree());
}

TEST_F(LuckyRingTest, ACentreWinPaysTheCentrePrizeAndAdvancesTheSequence) {
    // Read before the start so that the prizes offered can be compared with those paid and those
    // stored.
    const LuckyParamters shown = LuckyCtrl::CreateParamters();
    EXPECT_EQ(shown.stageID, 9001);
    launcher->OnLuckyStart();
    // A stage object alone is not enough; the load-complete event must have come too before the
    // ring is used.
    ASSERT_TRUE(
        RunUntil([&] { return Game().Stage != nullptr && Count(GameEvent::StageLoadComplete) > 0; }, 5));
    RunSeconds(1);
    // Index 0 is the centre zone's prize. The amount owned is taken after the start, so only the
    // win's payment lies between the two readings.
    const int64_t before = Knapsack::Instance().GetPropNum(GameItemType::Other, shown.bonusID[0]);
    RingCtl* ring = Game().GetObstacleList().front()->GetComponent<RingCtl>();
    Shot(ring->transform()->position(), {1});
    EXPECT_EQ(Count(GameEvent::SpecialStageWin), 1);
    EXPECT_EQ(Count(GameEvent::SpecialStageFailed), 0);
    EXPECT_EQ(Knapsack::Instance().GetPropNum(GameItemType::Other, shown.bonusID[0]),
              before + shown.bonusCount[0]);

    auto* reward = OpenPopup<PWBoxReward>();
    ASSERT_NE(reward, nullptr);
    // The stage is left through the reward popup's button, and the move to 9002 is checked once
    // that is done.
    Tap(reward->GetButton(0)->gameObject());
    ASSERT_TRUE(RunUntil([&] { return !Game().Stage; }, 3));
    Frames(2);
    EXPECT_EQ(Row().curSpecialStageID, 9002);

    // The prizes were drawn once and kept.
    auto saved = LuckyBonusDB().Get("9001");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->BonusItems, std::vector<int>(shown.bonusID.begin(), shown.bonusID.end()));
    EXPECT_EQ(saved->BounusAmount, std::vector<int>(shown.bonusCount.begin(), shown.bonusCount.end()));
}

TEST_F(LuckyRingTest, EveryShotEndIsAWinOrAFailure) {
    ASSERT_TRUE(StartStage(StageType::Special, 9001));
    RingCtl* ring = Game().GetObstacleList().front()->GetComponent<RingCtl>();
    // A middle-zone win pays but keeps the stage; a pot outside the ring fails.
    Shot(ring->transform()->position() + Vector3(1.2f, 0, 0), {1});
    EXPECT_EQ(Count(GameEvent::SpecialStageWin), 1);
    ASSERT_TRUE(dynamic_cast<SpecialGameResult*>(Game().GameResult.get()));
    EXPECT_FALSE(dynamic_cast<SpecialGameResult*>(Game().GameResult.get())->IsCenter);

    // The single object ball is down, so the stage is reset to play it again from the start.
    Game().ResetStage(false);
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 5));
    RunSeconds(1);
    // At x = 6 the cue ball rests outside the ring, whose outermost zone ends before 3.5.
    Shot({6, 0, 0}, {1});
    EXPECT_EQ(Count(GameEvent::SpecialStageFailed), 1);
    EXPECT_NE(OpenPopup<PWSpecialFailed>(), nullptr);
}

TEST_F(LuckyRingTest, AStageKeepsItsPrizesAcrossRuns) {
    const LuckyParamters first = LuckyCtrl::CreateParamters(7);
    // A different seed would very likely give other prizes if they were drawn again, so equality
    // shows that the first draw is reused.
    engine::Random::InitState(99);
    EXPECT_EQ(LuckyCtrl::CreateParamters(7).bonusID, first.bonusID);
    // After the restart the values have to come from storage rather than from memory.
    Restart();
    EXPECT_EQ(LuckyCtrl::CreateParamters(7).bonusID, first.bonusID);
    EXPECT_EQ(LuckyCtrl::CreateParamters(7).bonusCount, first.bonusCount);
    for (int zone = 0; zone < 3; ++zone)
        EXPECT_GT(first.bonusCount[zone], 0);
}

class ConstellationTest : public RingModesTest {
  protected:
    // The frames after opening let the new window fill itself before a test reads it.
    SpecialStageWindow* Window() {
        SpecialStageWindow* window = SpecialStageWindow::OpenNew();
        Frames(2);
        return window;
    }
    static std::shared_ptr<ConstellationConfig> Row(int id) {
        return LocalData_Constellation::Instance().GetConstellationListConfig(id);
    }
    // Takes the first ball in list order that is neither the cue ball nor potted, or -1 when none
    // is left. A stage must be loaded.
    int FirstTarget() const {
        for (const auto& ball : *Game().Stage->BallList)
            if (ball->Number != 0 && !ball->IntoBag) return ball->Number;
        return -1;
    }
    // The counterpart of OpenPopup for full windows, which hang in the window manager's container
    // instead of the popup containers.
    template <typename T>
    T* OpenWindow() const {
        engine::Transform* container = WindowMgr::Instance()->windowContainer.Get();
        for (int i = container->childCount() - 1; i >= 0; --i)
            if (auto* found = container->GetChild(i)->GetComponent<T>(); found && found->IsAlive())
                return found;
        return nullptr;
    }
};

TEST_F(ConstellationTest, ASecondChallengeResumesTheTableSavedAfterTheLastShot) {
    // The starting count is a precondition: each challenge below takes one, so 3 becomes 2 and
    // then 1.
    ASSERT_EQ(UserDataMgr::GetNowChallengeCount(), 3);
    Window()->OnChallengeEvent(Row(1));
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 5));
    RunSeconds(1);
    EXPECT_EQ(UserDataMgr::GetNowChallengeCount(), 2);
    const int potted = FirstTarget();
    Shot({-10, 0, 0}, {potted});
    // Leaves in the middle of the match; what the second challenge resumes is the table saved when
    // the shot ended.
    Game().ClearStage();

    // The window's fill shows the share of target balls potted.
    SpecialStageWindow* window = Window();
    const int targets = SpecialStageWindow::TargetBallCount(1);
    EXPECT_EQ(SpecialStageWindow::GetNowBallsCountformConfig(1), 1);
    // The sliders count from 0, so constellation 1 is entry 0. One ball of, say, five targets
    // would fill it to 0.2.
    EXPECT_FLOAT_EQ(window->slider_list[0]->fillAmount(), 1.0f / static_cast<float>(targets));
    window->OnChallengeEvent(Row(1));
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 5));
    EXPECT_EQ(UserDataMgr::GetNowChallengeCount(), 1);
    int down = 0;
    // Adds 1 for the ball potted earlier if it is still down; exactly one match means that it was
    // neither put back nor listed twice.
    for (const auto& ball : *Game().Stage->BallList)
        down += ball->Number == potted && ball->IntoBag;
    EXPECT_EQ(down, 1);
}

TEST_F(ConstellationTest, TheContinueAddsFiveLivesOnlyAfterAWatchedAd) {
    // The first ad the game loads is closed early; the ones loaded after it are watched.
    engine::AdNetwork::Instance().SetDefaultScript(
        engine::AdPlacementScript::Of(engine::AdOutcome::ClosedEarly));
    Window()->OnChallengeEvent(Row(2));
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 5));
    RunSeconds(2);
    // With a single life left, one shot that touches nothing brings the player to 0 and opens the
    // failure window.
    UserDataMgr::SetHP(1);
    Shot({-10, 0, 0}, {});
    ASSERT_EQ(PlayerHP(), 0);
    // A Ref turns false once its window is destroyed, which the last checks depend on; a raw
    // pointer could not tell.
    engine::Ref<SpecialStageFail> window = OpenWindow<SpecialStageFail>();
    ASSERT_TRUE(window);
    const int challenges = UserDataMgr::GetNowChallengeCount();

    window->OnBtn_Ads();
    // Switched only after the first ad was requested, so that one still closes early and the ad
    // loaded after it is watched.
    engine::AdNetwork::Instance().SetDefaultScript(engine::AdPlacementScript::Of(engine::AdOutcome::Watched));
    RunSeconds(3);
    // An ad closed early gives nothing and costs nothing: no lives, no challenge taken, and the
    // window stays open for another try.
    EXPECT_EQ(PlayerHP(), 0);
    EXPECT_EQ(UserDataMgr::GetNowChallengeCount(), challenges);
    ASSERT_TRUE(window);

    // The match goes on from the table as it rests.
    window->OnBtn_Ads();
    RunSeconds(3);
    // The watched ad brings the lives from 0 to 5 and takes one challenge, and the window closes
    // over a stage that is still loaded.
    EXPECT_EQ(PlayerHP(), 5);
    EXPECT_EQ(UserDataMgr::GetNowChallengeCount(), challenges - 1);
    EXPECT_FALSE(window);
    EXPECT_TRUE(Game().Stage);
}

TEST_F(ConstellationTest, AWinRecordsTheConstellationAndLeadsBackToItsWindow) {
    Window()->OnChallengeEvent(Row(4));
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 5));
    RunSeconds(1);
    // The numbers are gathered first, so the stage's list is not being walked while the shot
    // changes its balls.
    std::vector<int> targets;
    for (const auto& ball : *Game().Stage->BallList)
        if (ball->Number != 0) targets.push_back(ball->Number);
    Shot({-10, 0, 0}, targets);
    EXPECT_TRUE(UserDataMgr::GetRewardConstellList(4));
    EXPECT_EQ(Count(GameEvent::ConstellationWin), 1);
    auto* win = OpenWindow<SpecialStageWin>();
    ASSERT_NE(win, nullptr);
    EXPECT_GT(win->transform_->childCount(), 0);

    // Confirming clears the stage and opens the constellation window, which takes over the id of
    // the constellation just won.
    win->OnBtn_Confirm();
    Frames(2);
    EXPECT_FALSE(Game().Stage);
    EXPECT_EQ(UserDataMgr::PlayerData()->NowWinStageID, 4);
    auto* window = OpenWindow<SpecialStageWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->nowWinStageId, 4);
    // Effects and sliders are indexed from 0, so constellation 4 is entry 3.
    EXPECT_TRUE(window->effect_list[3]->activeSelf());
    EXPECT_FLOAT_EQ(window->slider_list[3]->fillAmount(), 1.0f);
}

TEST_F(ConstellationTest, TwelveWinsPayTheAwardOnceAndSelectingTurnsTheWheel) {
    // Marks all twelve as won without playing them, since the award depends on the record alone.
    for (int id = 1; id <= 12; ++id)
        UserDataMgr::SetRewardConstellList(id);
    const int64_t diamonds = UserDataMgr::PlayerData()->Diamonds();
    // Opening the window is what pays the award, so the diamonds have to be read beforehand.
    SpecialStageWindow* window = Window();
    EXPECT_EQ(window->count, 12);
    EXPECT_EQ(UserDataMgr::PlayerData()->Diamonds(), diamonds + 1000);
    // Neither a refresh nor closing and opening the window again may pay the 1000 a second time.
    window->Refresh();
    window->OnBtn_Close();
    window = Window();
    EXPECT_EQ(UserDataMgr::PlayerData()->Diamonds(), diamonds + 1000);

    EventMgr::Tigger(GameEvent::SelectSpecialStage, 5);
    // Leaves the wheel time to finish turning. Both expected angles fit 15 degrees per step from
    // constellation 1: (5 - 1) * 15 = 60, and 0 for constellation 1 itself.
    RunSeconds(1.5);
    EXPECT_NEAR(window->StarsRotationZ, 60.0f, 0.01f);
    EventMgr::Tigger(GameEvent::SelectSpecialStage, 1);
    RunSeconds(1.5);
    EXPECT_NEAR(window->StarsRotationZ, 0.0f, 0.01f);
}

TEST_F(ConstellationTest, ThePopupCountsTheBallsLeftAndAFreshChallengeReplaysTheStartLayout) {
    SpecialStageWindow* window = Window();
    window->OnChallengeEvent(Row(3));
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 5));
    RunSeconds(1);
    // Potting one ball and leaving gives the popup a table in progress to describe.
    Shot({-10, 0, 0}, {FirstTarget()});
    Game().ClearStage();

    window = Window();
    // The popup does not start a match by itself; it is handed the window's handler as its
    // callback.
    SpecialStage* popup = SpecialStage::OpenNew(Row(3), [window](std::shared_ptr<ConstellationConfig> row) {
        window->OnChallengeEvent(std::move(row));
    });
    ASSERT_NE(popup, nullptr);
    Frames(2);
    const int targets = SpecialStageWindow::TargetBallCount(3);
    EXPECT_EQ(popup->MaxBallNum, targets);
    // Despite its name, this field holds the number of balls potted, here 1, while the text
    // displays the number left, targets - 1.
    EXPECT_EQ(popup->residueBallNum, 1);
    EXPECT_EQ(popup->residueBall_text->text(),
              engine::text::Format(LocalText("residueBall"), targets - 1, targets));
    EXPECT_TRUE(popup->video_btn->gameObject()->activeSelf());

    // Calling the window's handler directly resumes the saved table, as an earlier test shows.
    // Starting from the popup's button must begin again with each ball on the table.
    popup->OnBtn_Challenge();
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 5));
    for (const auto& ball : *Game().Stage->BallList)
        EXPECT_FALSE(ball->IntoBag) << ball->Number;
}

TEST_F(LuckyRingTest, TheListStartsItsStagesAndAWinThereIsPaidFromThatStagesPrizes) {
    SpecialStageSelectWindow* window = SpecialStageSelectWindow::OpenNew();
    ASSERT_NE(window, nullptr);
    RunSeconds(0.5);
    const size_t rows = LocalData_Stage::Instance().GetSpecialStageConfig().size();
    ASSERT_EQ(window->slotList.size(), rows);
    // The container grows with the number of rows, so that the list can be scrolled to its last
    // entry.
    EXPECT_FLOAT_EQ(window->container->sizeDelta().y, SpecialStageSelectWindow::kRowHeight * rows);
    // Read before the tap, because the window is gone once the stage has started.
    const int id = window->slotList.front()->specialStageID;

    // Tracks the window's lifetime; after the tap the raw pointer must not be used.
    engine::Ref<SpecialStageSelectWindow> open(window);
    Tap(window->slotList.front()->btn_play->gameObject());
    ASSERT_TRUE(RunUntil([&] { return Game().Stage != nullptr; }, 5));
    RunSeconds(1);
    EXPECT_FALSE(open);
    EXPECT_EQ(Game().Stage->StageID, id);

    // No start record came with the stage: the win pays that stage's own prizes.
    const LuckyParamters prizes = LuckyCtrl::CreateParamters(id);
    const int64_t before = Knapsack::Instance().GetPropNum(GameItemType::Other, prizes.bonusID[0]);
    RingCtl* ring = Game().GetObstacleList().front()->GetComponent<RingCtl>();
    // Entry 0 of the list is the cue ball, so entry 1 is the first object ball.
    Shot(ring->transform()->position(), {Game().Stage->BallList->at(1)->Number});
    EXPECT_EQ(Count(GameEvent::SpecialStageWin), 1);
    EXPECT_EQ(Knapsack::Instance().GetPropNum(GameItemType::Other, prizes.bonusID[0]),
              before + prizes.bonusCount[0]);

    // Leaving shows the map again, there being no caller to do it.
    UIMgr::Instance()->MapContainer->gameObject()->SetActive(false);
    // The map was hidden by hand just before, so finding it active afterwards proves that leaving
    // the stage turned it on.
    Tap(OpenPopup<PWBoxReward>()->GetButton(0)->gameObject());
    ASSERT_TRUE(RunUntil([&] { return !Game().Stage; }, 3));
    EXPECT_TRUE(UIMgr::Instance()->MapContainer->gameObject()->activeSelf());
}

}  // namespace

namespace {

// Every shipped lucky-ring stage is won in its centre by a straight shot at its object ball.
TEST_F(LuckyRingTest, ShippedStagesAreWonInTheCentreByAStraightShot) {
    for (int id = 1; id <= 3; ++id) {
        ASSERT_TRUE(StartStage(StageType::Special, id));
        // Gives the stage time to finish loading and the balls time to settle before their
        // positions are read.
        RunSeconds(2.5);
        // The line runs from the cue ball's centre to the first object ball's; dropping the height
        // keeps the shot level, and it is normalised afterwards.
        Vector3 aim =
            Game().AllBallCtlList.at(1)->transform()->position() - BallNumbered(0)->transform()->position();
        aim.y = 0;
        // A real strike through the physics, unlike Shot: touch, pot and resting place all come
        // from the simulation.
        Shoot(aim.normalized(), 55);
        // Waiting for either outcome lets a failed shot show up at once in the checks below
        // instead of running into the time limit.
        ASSERT_TRUE(RunUntil(
            [&] { return Count(GameEvent::SpecialStageWin) + Count(GameEvent::SpecialStageFailed) > 0; },
            20));
        // The expected count is 1 for each id, so this relies on the event counts starting from
        // zero with each StartStage.
        EXPECT_EQ(Count(GameEvent::SpecialStageWin), 1) << id;
        EXPECT_TRUE(dynamic_cast<SpecialGameResult&>(*Game().GameResult).IsCenter) << id;
        Game().ClearStage();
    }
}

}  // namespace

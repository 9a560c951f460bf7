// What the balls record and raise when they touch balls, cushions and obstacles, their sounds, and
// the cue ball's aim point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventMgr.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Clock.h"
#include "support/TableFixture.h"
#include "table/TableLayers.h"
#include "table/balls/MainBallCtl.h"
#include "table/balls/TargetBallCtl.h"
#include "ui/AudioMgr.h"

namespace {

using engine::Vector3;

// The payload is a bare address, so payloads of different controller types can sit in one list and
// be compared directly with a ball's pointer.
struct Raised {
    GameEvent event;
    const void* payload;  // the controller carried, or null
};

class ContactTest : public test::TableTest {
  protected:
    ContactTest() {
        for (GameEvent event : {GameEvent::MainBallCrashFirstBall, GameEvent::FirstBallCollisionEdge,
                                GameEvent::BallCollisionEdge, GameEvent::BallCollisionObstacle}) {
            // The listeners go in before a test builds its stage, so contacts are appended in the
            // order they are raised, from the first one on.
            EventMgr::Add(event, {this, "contact"}, [this, event](const std::any& argument) {
                const void* payload = nullptr;
                // The pointer form of any_cast matches the stored type exactly, without converting
                // a derived pointer to its base, so both types are tried. An argument holding
                // neither leaves the payload null, which is how an event without a ball appears.
                if (const auto* t = std::any_cast<TargetBallCtl*>(&argument)) payload = *t;
                if (const auto* b = std::any_cast<BallCtlBase*>(&argument)) payload = *b;
                raised.push_back({event, payload});
            });
        }
        engine::GameObject::Create("AudioMgr")->AddComponent<AudioMgr>();
        // Collision sounds closer than 3 ms are dropped: each frame is a second apart on the clock.
        engine::Clock::Set(engine::DateTime(2024, 1, 1, 12, 0, 0));
        runtime->AddHook(engine::FramePhase::Input,
                         [] { engine::Clock::Advance(engine::TimeSpan::FromSeconds(1)); });
    }
    // The clock is static, so a time set here would otherwise carry over into later tests.
    ~ContactTest() override { engine::Clock::Reset(); }

    // Null payloads are kept, so the size is the number of times the event was raised and an empty
    // result means it was not raised at all.
    std::vector<const void*> Payloads(GameEvent event) const {
        std::vector<const void*> out;
        for (const Raised& r : raised)
            if (r.event == event) out.push_back(r.payload);
        return out;
    }
    // Counts from the audio backend's own record, which clearing raised does not reset.
    static size_t Played(const std::string& clip) {
        return engine::AudioSystem::Current().silent()->Find(engine::AudioEventKind::Play, clip).size();
    }

    std::vector<Raised> raised;
};

TEST_F(ContactTest, TheCueBallNamesTheFirstBallOnceAndTheBallReportsItsCushions) {
    // Ball 1 lies on the shot's line z = 0 and is met head on; ball 2 at z = -5 is well off it.
    ASSERT_TRUE(BuildStage(MakeStage({{0, -6, 0}, {1, 0, 0}, {2, 0, -5}})));
    auto* ball = BallNumber(1);
    Shoot({12, 0, 0});
    RunUntilRest();

    // The cue ball met the ball first: one event with it, none without a ball before it.
    EXPECT_EQ(Payloads(GameEvent::MainBallCrashFirstBall), std::vector<const void*>{ball});
    EXPECT_TRUE(static_cast<MainBallCtl*>(game->MainBallCtl.Get())->isCrashTargetBall);
    ASSERT_GE(ball->CollisionEdgeList.size(), 1u);
    EXPECT_EQ(Payloads(GameEvent::FirstBallCollisionEdge).size(), 1u);
    // Expects one event per cushion in the ball's list, each carrying ball 1. An event from
    // another ball, or one without a list entry, breaks the equality.
    EXPECT_EQ(Payloads(GameEvent::BallCollisionEdge),
              std::vector<const void*>(ball->CollisionEdgeList.size(), static_cast<BallCtlBase*>(ball)));
    EXPECT_TRUE(Payloads(GameEvent::BallCollisionObstacle).empty());
    ASSERT_FALSE(ball->CollisionBallList.empty());
    EXPECT_EQ(ball->CollisionBallList[0].Get(), game->MainBallCtl.Get());
    // This list mixes balls and cushions and holds game objects, not controllers. Ball 1 at its
    // front shows that the cue ball touched no cushion earlier.
    EXPECT_EQ(game->MainBallCtl->CollisionBallAndEdgeList.front().Get(), ball->gameObject());
    // The ball played the contact at speed 12 (squared 144: "collide_06") and its cushions.
    EXPECT_EQ(Played("collide_06"), 1u);
    EXPECT_GE(Played("hitcusion"), 1u);

    // A second shot in the same turn does not name a first ball again until the balls have stopped.
    raised.clear();
    Shoot({-12, 0, 0.3f});
    RunUntilRest();
    // Events with a null payload would be listed too, so this also rules out the form raised for a
    // contact without a ball.
    EXPECT_TRUE(Payloads(GameEvent::MainBallCrashFirstBall).empty());
}

TEST_F(ContactTest, BeforeItsFirstBallEveryContactOfTheCueBallRaisesTheEventWithoutABall) {
    // The shot runs along -z, away from ball 1, and comes back off the cushion along x = -6 to the
    // ball at z = 3. That gives one null payload, then ball 1.
    ASSERT_TRUE(BuildStage(MakeStage({{0, -6, -4}, {1, -6, 3}})));
    Shoot({0, 0, -12});
    RunUntilRest();
    const std::vector<const void*> expected{nullptr, BallNumber(1)};
    EXPECT_EQ(Payloads(GameEvent::MainBallCrashFirstBall), expected);
    // After AllBallStop the next shot may name a first ball again.
    EventMgr::Tigger(GameEvent::AllBallStop);
    raised.clear();
    // Ball 1 was driven towards +z by the first shot, so this one follows it and should meet it
    // before any cushion. Only the front entry is checked.
    Shoot({0, 0, 12});
    RunUntilRest();
    EXPECT_EQ(Payloads(GameEvent::MainBallCrashFirstBall).front(), BallNumber(1));
}

TEST_F(ContactTest, ObstaclePartsAreCushionsThatReportThemselvesAsObstacles) {
    auto stage = MakeStage({{0, -6, 0}, {1, 0, 0}});
    // The cube at x = 6 stands on ball 1's path along +x, ahead of the right cushion, so it must
    // be the first entry in the ball's cushion list.
    AddObstacle(*stage, ObstacleType::Cube, 6, 0);
    ASSERT_TRUE(BuildStage(stage));
    auto* ball = BallNumber(1);
    Shoot({10, 0, 0});
    Run(2.0);
    ASSERT_GE(ball->CollisionEdgeList.size(), 1u);
    EXPECT_EQ(ball->CollisionEdgeList[0]->name(), "Obstacle_4(Clone)");
    ASSERT_FALSE(raised.empty());
    EXPECT_EQ(Payloads(GameEvent::BallCollisionObstacle).front(), static_cast<BallCtlBase*>(ball));
    // The obstacle uses up the ball's first cushion contact: later cushions do not raise this
    // event again.
    EXPECT_EQ(Payloads(GameEvent::FirstBallCollisionEdge).size(), 1u);
}

TEST_F(ContactTest, TwoObjectBallsRecordEachOtherAndABallOnLayerZeroTakesNoPart) {
    ASSERT_TRUE(BuildStage(MakeStage({{0, -12, -6}, {1, -4, 0}, {2, 0, 0}, {3, 6, -4}})));
    auto* one = BallNumber(1);
    auto* two = BallNumber(2);
    auto* three = BallNumber(3);
    three->gameObject()->SetLayer(TableLayers::Default);
    // The velocities below are set without a strike, so the test enters the active state and
    // raises Power itself.
    game->GameState = GameState::Active;
    EventMgr::Tigger(GameEvent::Power);
    one->rgd->SetVelocity({10, 0, 0});
    three->rgd->SetVelocity({0, 0, 10});
    // Balls 1 and 2 start 4 apart and touch at 1 between centres, so at speed 10 they meet after
    // about 0.3 s, inside this run.
    Run(0.6);
    ASSERT_FALSE(one->CollisionBallList.empty());
    ASSERT_FALSE(two->CollisionBallList.empty());
    EXPECT_EQ(one->CollisionBallList[0].Get(), two);
    EXPECT_EQ(two->CollisionBallList[0].Get(), one);
    EXPECT_TRUE(three->CollisionBallList.empty());
}

// The argument is already squared: 50 is a speed of about 7.1 and 350 about 18.7. Both bounds
// belong to the upper grade, hence the cases just below and exactly on them.
TEST(CollisionSound, TheGradeFollowsTheLargerSquaredSpeed) {
    struct Case {
        float sqrSpeed;
        SE se;
    };
    for (const Case& c : std::vector<Case>{{0, SE::collide_08},
                                           {49.99f, SE::collide_08},
                                           {50, SE::collide_07},
                                           {149.9f, SE::collide_06},
                                           {349.9f, SE::collide_02},
                                           {350, SE::collide_01},
                                           {1e6f, SE::collide_01}})
        EXPECT_EQ(BallCtlBase::CollisionSE(c.sqrSpeed), c.se) << c.sqrSpeed;
}

// Keeps the plain table fixture, since these tests read the cue ball's state and need no record of
// events or sounds.
class AimPointTest : public test::TableTest {};

TEST_F(AimPointTest, TheCueBallIsPutAtTheAimPointWhenItGetsThereAndJoinsTheBallLayer) {
    ASSERT_TRUE(BuildStage(MakeStage({{0, -10, 0}, {1, 10, 5}})));
    auto* cue = static_cast<MainBallCtl*>(game->MainBallCtl.Get());
    EXPECT_EQ(cue->gameObject()->layer(), TableLayers::Prepare);
    // The ball rolls along z = 0 while the aim point is at z = 0.2, so ending at exactly 0.2
    // proves it was put there and did not just roll past.
    const Vector3 aim(-4, 0, 0.2f);
    Shoot({12, 0, 0}, aim);
    // The way of 6 at speed 12 takes about 0.5 s, or 25 steps of 0.02 s; the limit of 100 only
    // stops the loop if the aim point is missed.
    for (int i = 0; i < 100 && !cue->isCollision; ++i) {
        EXPECT_EQ(cue->gameObject()->layer(), TableLayers::Prepare);
        Frame(kStep);
    }
    ASSERT_TRUE(cue->isCollision);
    EXPECT_EQ(cue->gameObject()->layer(), TableLayers::Ball);
    // Put there before the physics step, which then moved it on at its unchanged velocity.
    EXPECT_GT(cue->rgd->velocity().x, 10);
    EXPECT_FLOAT_EQ(cue->transform()->position().z, aim.z);
    // One step at 12 covers 0.24, so x should be near -3.76 and not at -4 itself.
    EXPECT_NEAR(cue->transform()->position().x, aim.x + cue->rgd->velocity().x * kStep, 0.02f);
    RunUntilRest();
    // PowerEnd readies the cue ball for the next shot: it clears the arrival flag and returns the
    // ball to the Prepare layer.
    EventMgr::Tigger(GameEvent::PowerEnd);
    EXPECT_FALSE(cue->isCollision);
    EXPECT_EQ(cue->gameObject()->layer(), TableLayers::Prepare);
}

TEST_F(AimPointTest, InARewardStageTheCueBallTakesItsOwnLayerFromTheStrikeOn) {
    ASSERT_TRUE(BuildStage(MakeStage({{0, -10, 0}, {1, 10, 5}}, StageType::RewardStage)));
    Shoot({12, 0, 0}, {-4, 0, 0});
    EXPECT_EQ(game->MainBallCtl->gameObject()->layer(), TableLayers::RewardMainBall);
    // One second takes the ball past the aim point, 6 away at speed 12, so the second check shows
    // that arriving there does not switch it to the Ball layer.
    Run(1);
    EXPECT_EQ(game->MainBallCtl->gameObject()->layer(), TableLayers::RewardMainBall);
}

TEST_F(AimPointTest, ACueBallThatFallsIntoAPocketBeforeTheAimPointStaysOff) {
    // The aim point lies behind the pocket (a cast along the aim meets the rail there).
    ASSERT_TRUE(BuildStage(MakeStage({{0, 10, 2.7f}, {1, -10, -5}})));
    const Vector3 toPocket = Vector3(4.3f, 0, 4.1f).normalized();
    // The aim point is 7.5 along the shot, near (15.4, 7.9), beyond the corner pocket around (15,
    // 7.45), so the ball drops before reaching it.
    Shoot(toPocket * 12, Vector3(10, 0, 2.7f) + toPocket * 7.5f);
    RunUntilRest();
    EXPECT_TRUE(game->MainBallCtl->Ball()->IntoBag);
    // The aim point has y = 0, so a ball put there after falling would be back at table height and
    // fail this.
    EXPECT_LT(game->MainBallCtl->transform()->position().y, -1.5f);
}

}  // namespace

// The fine-turn roller, dragged with injected pointer input on a built stage: one step a frame
// whatever the distance, finer on a ball and with the cast distance, the "stir" click, the release
// event and the locks.
#include <gtest/gtest.h>

#include <string>

#include "TouchMatch.h"
#include "core/EventMgr.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/sdk/Analytics.h"
#include "table/touch/RollerCtl.h"

namespace {

using engine::InputInjector;
using engine::Vector2;
using engine::Vector3;

class RollerTest : public test::TouchMatch {
  protected:
    void SetUp() override {
        Begin();
        roller = &Roller();
        at = UIScreen(*roller);
    }
    // Presses the roller, moves it once per frame by each of the moves, and releases it.
    void Roll(std::initializer_list<Vector2> moves) {
        InputInjector::Press(at);
        Frame();
        Vector2 pointer = at;
        for (const Vector2& move : moves) {
            pointer = pointer + move;
            InputInjector::Move(pointer);
            Frame();
        }
        InputInjector::Release();
        Frame();
    }
    // The turn of the aim since `before` about world up, in degrees (positive is clockwise on the
    // screen, seen from above).
    double Turn(const Vector3& before) const { return -TurnedSince(ScreenAngle(before)); }
    static int Stirs() {
        return static_cast<int>(
            engine::AudioSystem::Current().silent()->Find(engine::AudioEventKind::Play, "stir").size());
    }
    static int RollerUses() {
        int uses = 0;
        for (const auto& record : engine::Analytics::Records())
            if (record.value("call", "") == "OnEvent" && record.value("id", "") == "mix_UseRollerCtl") ++uses;
        return uses;
    }
    float Step(float speed) const {
        engine::RaycastHit hit;
        Cue().HasColliderBall(hit);
        return speed / std::max(hit.distance / 3.5f, 0.8f);
    }

    RollerCtl* roller = nullptr;
    Vector2 at;
};

TEST_F(RollerTest, EveryFrameOfSidewaysMovementIsOneStepFinerOnABallAndFarAway) {
    struct Case {
        Vector3 aim;
        float speed;
    };
    // Off every ball 4 degrees, on a ball 0.1, each divided by max(cast distance / 3.5, 0.8).
    for (const Case& c : {Case{{0, 0, 1}, 4.0f}, Case{{1, 0, 0}, 0.1f}}) {
        Cue().SetPowDire(c.aim, true);
        for (float dx : {1.0f, 40.0f, -1.0f, -40.0f}) {
            const float step = Step(c.speed);
            const Vector3 before = Cue().PowDire;
            Roll({{dx, 0}});
            EXPECT_NEAR(Turn(before), dx > 0 ? step : -step, 1e-4) << c.speed << " " << dx;
        }
        // Straight up or down turns nothing.
        const Vector3 before = Cue().PowDire;
        Roll({{0, 30}, {0, -30}});
        EXPECT_EQ(Cue().PowDire, before);
    }
}

TEST_F(RollerTest, TheStirClicksEverySecondStepOffABallAndEveryFourthOnOne) {
    struct Case {
        Vector3 aim;
        int steps;
        int clicks;
    };
    for (const Case& c : {Case{{0, 0, 1}, 6, 3}, Case{{1, 0, 0}, 8, 2}}) {
        Cue().SetPowDire(c.aim, true);
        roller->lastPlayAngle = 0;
        const int before = Stirs();
        // Steps up and down count too.
        for (int i = 0; i < c.steps; ++i)
            Roll({{i % 2 ? 0.0f : 1.0f, 5}});
        EXPECT_EQ(Stirs() - before, c.clicks) << c.steps;
    }
}

TEST_F(RollerTest, ItTurnsOnlyWhileTheShotIsAimedButReportsEveryReleaseOutsideTheAITurn) {
    const int uses = RollerUses();
    Roll({{10, 0}});
    EXPECT_EQ(RollerUses(), uses + 1);

    // Not aiming (the panel hides the roller while the balls roll, but the state alone refuses):
    // the press is refused, the release still reports.
    Game().GameState = GameState::Active;
    const Vector3 aim = Cue().PowDire;
    Roll({{10, 0}, {10, 0}});
    EXPECT_EQ(Cue().PowDire, aim);
    EXPECT_EQ(RollerUses(), uses + 2);

    // On the AI's turn neither the press nor the release counts.
    EventMgr::Tigger(GameEvent::IsTurnAIHit);
    Roll({{10, 0}});
    EXPECT_EQ(RollerUses(), uses + 2);
}

}  // namespace

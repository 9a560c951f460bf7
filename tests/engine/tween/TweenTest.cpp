/*
 * Checks single tweens from creation to their end: easing, delays, loops, callbacks, pausing,
 * killing and the loss of a target. A tween reads its start through a getter and writes through a
 * setter as the test steps frames, so the expected values follow from elapsed time and the easing
 * curve. The returned handle stays usable after the tween has ended. Tests also compare the number
 * of active tweens, which shows whether finished ones were removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

class Tweening : public test::EngineTest {
  protected:
    // Both lambdas work on the fixture's value, so tests can change it between frames. No easing
    // is set here, which leaves the default in force unless a test picks another.
    TweenerPtr FadeTo(float end, float duration) {
        return Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }

    float value = 0;
    std::vector<std::string> calls;
};

TEST_F(Tweening, LinearFadeIsHalfWayAtHalfTimeAndEndsExactly) {
    auto tween = FadeTo(1.0f, 0.2f)->SetEase(Ease::Linear);
    EXPECT_EQ(value, 0.0f);  // nothing moves before the first tween step
    // Six frames of the default length make up half of the 0.2 s duration.
    Frames(6);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    Frames(6);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(tween->IsActive());  // auto-killed on completion
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, DefaultEaseIsOutQuad) {
    FadeTo(1.0f, 1.0f);
    Frames(5, 0.1);
    // OutQuad at half time gives 1 - (1 - 0.5)² = 0.75, where linear easing would give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-5f);
}

TEST_F(Tweening, CallbacksRunInOrderAndCompleteFiresOnce) {
    FadeTo(1.0f, 0.1f)
        ->SetDelay(0.1f)
        ->OnStart([this] { calls.push_back("start:" + std::to_string(value)); })
        ->OnComplete([this] { calls.push_back("complete"); })
        ->OnKill([this] { calls.push_back("kill"); });
    value = 0.25f;  // start values are read when the delay has passed
    Frame(0.05);
    EXPECT_TRUE(calls.empty());
    // This brings the total to 0.25 s, past the 0.1 s delay and the 0.1 s duration.
    Frames(4, 0.05);
    EXPECT_EQ(calls, (std::vector<std::string>{"start:0.250000", "complete", "kill"}));
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(Tweening, KillByIdLeavesTheValueAndCompleteJumpsToTheEnd) {
    int completed = 0;
    FadeTo(10.0f, 1.0f)->SetEase(Ease::Linear)->SetId("fade");
    float other = 0;
    auto second = Tweens::To<float>([&] { return other; }, [&](float v) { other = v; }, 4.0f, 1.0f)
                      ->SetId("move")
                      ->OnComplete([&] { ++completed; });
    Frames(5, 0.1);
    EXPECT_EQ(Tweens::Kill("fade"), 1);
    // The value is kept so that the later frames can be shown to leave it alone.
    const float stopped = value;
    EXPECT_NEAR(stopped, 5.0f, 1e-4f);

    EXPECT_EQ(Tweens::Kill("move", true), 1);
    EXPECT_FLOAT_EQ(other, 4.0f);
    EXPECT_EQ(completed, 1);
    // The handle outlives the tween, so calls on it must do nothing and must not run the
    // completion callback again.
    second->Complete();  // already killed: nothing more
    second->Kill(true);
    Frames(5, 0.1);
    EXPECT_EQ(value, stopped);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, CompleteBeforeTheFirstStepAndWithoutAutoKill) {
    int completed = 0;
    auto tween = FadeTo(3.0f, 1.0f)->SetAutoKill(false)->OnComplete([&] { ++completed; });
    // No step has run yet, so completing must also read the start value, which the restart below
    // relies on.
    tween->Complete();
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_EQ(completed, 1);
    // Without auto-kill a finished tween stays active but no longer plays, and so it can be
    // restarted.
    EXPECT_TRUE(tween->IsActive());
    EXPECT_FALSE(tween->IsPlaying());
    tween->Restart();
    Frame(0.5);
    // Had the start been read again, it would be 3 and the value would not move.
    EXPECT_NEAR(value, 0.0f + 3.0f * 0.75f, 1e-5f);  // restarted from the captured start
    tween->Complete();
    EXPECT_EQ(completed, 2);
}

TEST_F(Tweening, YoyoForeverGoesBackAndForth) {
    auto tween = FadeTo(1.0f, 0.5f)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Yoyo);
    Frames(5, 0.1);
    EXPECT_NEAR(value, 1.0f, 1e-5f);
    Frames(2, 0.1);
    // At 0.7 s the tween is 0.2 s into the backward loop, so it has come down by 0.4.
    EXPECT_NEAR(value, 0.6f, 1e-5f);
    Frames(3, 0.1);
    EXPECT_NEAR(value, 0.0f, 1e-5f);
    // The total is now 6.1 s: twelve loops of 0.5 s and 0.1 s of the thirteenth. That loop runs
    // forward, which gives 0.2.
    Frames(51, 0.1);
    EXPECT_NEAR(value, 0.2f, 1e-4f);
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_EQ(tween->CompletedLoops(), 12);
    tween->Complete();  // no effect on endless loops
    EXPECT_TRUE(tween->IsPlaying());
}

TEST_F(Tweening, RestartAndIncrementalLoops) {
    std::vector<float> seen;
    auto restart = FadeTo(1.0f, 0.2f)->SetEase(Ease::Linear)->SetLoops(2, LoopType::Restart);
    // The step crosses a loop boundary, and the 0.1 s left over carries into the second loop
    // instead of being lost.
    Frame(0.3);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    Frame(0.1);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(restart->IsActive());

    float counter = 0;
    // Each incremental loop starts where the last one ended, so the counter goes from 0 to 2, 4
    // and 6.
    Tweens::To<float>([&] { return counter; }, [&](float v) { counter = v; }, 2.0f, 0.2f)
        ->SetEase(Ease::Linear)
        ->SetLoops(3, LoopType::Incremental)
        ->OnStepComplete([&] { seen.push_back(counter); });
    Frames(6, 0.1);
    EXPECT_FLOAT_EQ(counter, 6.0f);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 2.0f, 1e-5f);
    EXPECT_NEAR(seen[1], 4.0f, 1e-5f);
}

TEST_F(Tweening, RelativeAndFrom) {
    value = 2.0f;
    // A relative end is added to the start value: 2 + 3 = 5.
    FadeTo(3.0f, 0.1f)->SetRelative();
    Frame(0.1);
    EXPECT_FLOAT_EQ(value, 5.0f);

    // From swaps the ends: the tween starts at the given 0 and runs to 5, the value held at the
    // time of the call.
    auto from = FadeTo(0.0f, 0.2f)->SetEase(Ease::Linear)->From();
    EXPECT_FLOAT_EQ(value, 0.0f);  // the given value applies at once
    Frame(0.1);
    EXPECT_NEAR(value, 2.5f, 1e-5f);
    Frame(0.1);
    EXPECT_FLOAT_EQ(value, 5.0f);

    FadeTo(-1.0f, 0.2f)->From(true);  // from 4 back to 5
    // With true the given value is an offset, so the start is 5 - 1.
    EXPECT_FLOAT_EQ(value, 4.0f);
    Frame(0.2);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(Tweening, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0;
    Tweens::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f)
        ->SetEase(Ease::Linear);
    // This tween follows unscaled time, while the one above follows the scaled clock.
    FadeTo(1.0f, 1.0f)->SetEase(Ease::Linear)->SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Frames(5, 0.1);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    Time::SetTimeScale(0.5f);
    Frames(5, 0.1);
    // Half a second at half scale moves the scaled tween by 0.25. The frames at scale zero added
    // nothing to it.
    EXPECT_NEAR(scaled, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(Tweening, PauseAndPlay) {
    auto tween = FadeTo(1.0f, 1.0f)->SetEase(Ease::Linear)->SetId(7);
    Frame(0.25);
    EXPECT_EQ(Tweens::Pause(7), 1);
    // A paused tween still exists but does not count as tweening until it plays again.
    EXPECT_FALSE(Tweens::IsTweening(7));
    Frames(3, 0.25);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    tween->Play();
    // The 0.75 s spent paused are not caught up: play goes on from 0.25 and reaches 0.5.
    Frame(0.25);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    EXPECT_TRUE(Tweens::IsTweening(7));
}

TEST_F(Tweening, ATweenMadeDuringTheTweenStepStartsNextFrame) {
    double endedAt = -1;
    // The callback adds a tween while others are being stepped. If the new one were stepped in
    // that same frame, it would end at 0.1 s.
    FadeTo(1.0f, 0.1f)->OnComplete([&] {
        Tweens::Delay(0.1f)->OnComplete([&] { endedAt = Time::timeAsDouble(); });
    });
    Frames(3, 0.1);
    // Made at 0.1 s inside the tween step: its first step is the next frame's, so it ends at 0.2 s.
    EXPECT_NEAR(endedAt, 0.2, 1e-5);
}

TEST_F(Tweening, DestroyedTargetStopsTheTweenSilently) {
    test::LogCapture log;
    GameObject* ball = GameObject::Create("ball");
    int callbacks = 0;
    auto tween = TweenMove(ball->transform(), Vector3(10, 0, 0), 1.0f)
                     ->OnUpdate([&] { ++callbacks; })
                     ->OnComplete([&] { ++callbacks; })
                     ->OnKill([&] { ++callbacks; });
    // Lambdas over a plain float tell the engine nothing about an object, so SetTarget ties this
    // tween's life to the ball.
    Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)->SetTarget(ball);
    Frame(0.1);
    // The first frame has already counted an update, so later counts are compared with this one.
    // Since the kill callback counts too, equality shows that it did not run either.
    const int before = callbacks;
    DestroyImmediate(ball);
    Frames(3, 0.1);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(callbacks, before);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception) + log.Count(LogLevel::Warning), 0u);
}

TEST_F(Tweening, TransformShortcutsAndKillByTarget) {
    GameObject* box = GameObject::Create("box");
    Transform* t = box->transform();
    t->SetPosition(Vector3(1, 2, 3));
    TweenMoveBy(t, Vector3(0, 0.2f, 1), 0.5f)->SetEase(Ease::Linear);
    TweenScale(t, 2.0f, 0.5f);
    TweenLocalRotate(t, Vector3(0, -90, 0), 0.5f)->SetEase(Ease::Linear);
    Frame(0.25);
    // Half of each offset is added to the start: 2 + 0.1 here, and 3 + 0.5 for z.
    EXPECT_NEAR(t->position().y, 2.1f, 1e-5f);
    EXPECT_NEAR(t->position().z, 3.5f, 1e-5f);
    // -90 is reached the short way: through 315, not through 180.
    EXPECT_NEAR(t->localEulerAngles().y, 315.0f, 1e-3f);
    // The shortcuts register the transform as their target, so one call ends the move, the scale
    // and the rotation.
    EXPECT_EQ(Tweens::KillTarget(t), 3);
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    TweenLocalMoveY(t, 5.0f, 0.1f);
    Frame(0.1);
    EXPECT_FLOAT_EQ(t->localPosition().y, 5.0f);
    // Only y is driven, so z stays where the killed move left it.
    EXPECT_NEAR(t->localPosition().z, 3.5f, 1e-5f);
}

TEST_F(Tweening, MaterialFadeKeepsTheColour) {
    auto material = std::make_shared<Material>("glow");
    material->SetColor("_TintColor", Color(1, 0, 0, 1));
    // The tween gets a bare pointer, so it does not keep the material alive. Only the alpha
    // changes, from 1 to 0.5 at half time.
    TweenFade(material.get(), 0.0f, "_TintColor", 0.2f)->SetEase(Ease::Linear);
    Frame(0.1);
    EXPECT_EQ(material->GetColor("_TintColor"), Color(1, 0, 0, 0.5f));
    material.reset();  // a freed material is a destroyed target
    Frame(0.1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, IntTweensRoundAndNullTargetsGiveDeadTweens) {
    int coins = 0;
    Tweens::To<int>([&] { return coins; }, [&](int v) { coins = v; }, 10, 1.0f)->SetEase(Ease::Linear);
    Frame(0.26);
    // The exact value is 2.6, which rounds to 3, while truncation would give 2.
    EXPECT_EQ(coins, 3);
    test::LogCapture log;
    // A null target still yields a handle, so chained calls such as SetEase work without a check.
    auto dead = TweenMove(nullptr, Vector3::one, 1.0f)->SetEase(Ease::Linear);
    EXPECT_FALSE(dead->IsActive());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(Tweening, CallbackExceptionsAreLoggedAndTheTweenGoesOn) {
    test::LogCapture log;
    FadeTo(1.0f, 0.2f)->SetEase(Ease::Linear)->OnUpdate([] { throw std::runtime_error("boom"); });
    // The callback throws on each update, yet the value has to reach its end.
    Frames(2, 0.1);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(Tweening, KillInsideItsOwnCallbackStopsAtOnce) {
    // The handle is declared first so that the callback can refer to it. Capturing a copy of the
    // shared pointer instead could make the tween own itself.
    TweenerPtr tween;
    int updates = 0;
    tween = FadeTo(1.0f, 1.0f)->SetEase(Ease::Linear)->OnUpdate([&] {
        if (++updates == 2) tween->Kill();
    });
    Frames(5, 0.1);
    EXPECT_EQ(updates, 2);
    // The value is that of the second step, 0.2 s into the tween, as the kill takes effect within
    // that update.
    EXPECT_NEAR(value, 0.2f, 1e-5f);
    EXPECT_FALSE(tween->IsActive());
    tween.reset();
}

}  // namespace

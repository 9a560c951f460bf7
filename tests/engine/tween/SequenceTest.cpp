/*
 * Checks how sequences place nested tweens and callbacks on one timeline and play them as time
 * advances. Each test builds its timeline first, because a sequence refuses additions once it has
 * started, and then steps frames of known length to compare values at chosen moments. Nested
 * tweens take their time and their end from the sequence that holds them. Callbacks record their
 * name and the game time, which shows both order and timing.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

class Sequences : public test::EngineTest {
  protected:
    // The tween keeps a reference to the caller's float, which must outlive it. Linear easing
    // makes the expected value proportional to the elapsed time.
    TweenerPtr Linear(float& target, float end, float duration) {
        return Tweens::To<float>([&target] { return target; }, [&target](float v) { target = v; }, end,
                                 duration)
            ->SetEase(Ease::Linear);
    }
    TweenCallback Mark(std::string what) {
        // The text is copied into the callback, while the fixture is reached through its pointer
        // when the mark is made.
        return [this, what] { marks.emplace_back(what, Time::timeAsDouble()); };
    }

    std::vector<std::pair<std::string, double>> marks;
};

TEST_F(Sequences, AppendJoinInsertAndCallbacksUnderHalfTimeScale) {
    float move = 0, fade = 0, scale = 0;
    auto seq = Tweens::Sequence();
    // On the timeline move runs from 0 to 1 s, fade from 0 to 0.5, and scale from 0.25 to 0.75.
    // The callbacks stand at 0.5 and at the end.
    seq->Append(Linear(move, 1.0f, 1.0f))
        ->Join(Linear(fade, 1.0f, 0.5f))
        ->Insert(0.25f, Linear(scale, 1.0f, 0.5f))
        ->InsertCallback(0.5f, Mark("half"))
        ->AppendCallback(Mark("end"))
        ->OnComplete(Mark("complete"));
    EXPECT_FLOAT_EQ(seq->Duration(), 1.0f);
    Time::SetTimeScale(0.5f);

    Frames(10, 0.1);  // 0.5 s of sequence time
    EXPECT_NEAR(move, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(fade, 1.0f);
    EXPECT_NEAR(scale, 0.5f, 1e-5f);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].first, "half");
    // Ten frames of 0.1 s at half scale make 0.5 s, so the recorded clock is the scaled one.
    EXPECT_NEAR(marks[0].second, 0.5, 1e-4);

    Frames(10, 0.1);
    EXPECT_FLOAT_EQ(move, 1.0f);
    EXPECT_FLOAT_EQ(scale, 1.0f);
    ASSERT_EQ(marks.size(), 3u);
    // A callback at the very end of the timeline still runs before the sequence's own completion.
    EXPECT_EQ(marks[1].first, "end");
    EXPECT_EQ(marks[2].first, "complete");
    EXPECT_NEAR(marks[1].second, 1.0, 1e-4);
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(Sequences, NestedTweensStartWhereThePreviousOneEnded) {
    // A burst piece: out to a point, bob there and back, then fly to the target and go.
    GameObject* piece = GameObject::Create("coin");
    Transform* t = piece->transform();
    bool destroyed = false;
    auto seq = Tweens::Sequence();
    // The parts end at 0.3, 0.9 and 1.2 s, as the bob counts both of its 0.3 s loops.
    seq->Append(TweenMove(t, Vector3(1, 0, 0), 0.3f))
        ->Append(TweenMoveBy(t, Vector3(0, 0.2f, 1), 0.3f)->SetLoops(2, LoopType::Yoyo))
        ->Append(TweenMove(t, Vector3(5, 5, 0), 0.3f)->OnComplete([&] {
            // The last tween's target is destroyed from within that tween's own callback, which
            // the sequence has to survive.
            destroyed = true;
            Destroy(piece);
        }));
    EXPECT_NEAR(seq->Duration(), 1.2f, 1e-6f);
    Frames(6, 0.1);  // end of the bob's first loop
    // The offset is added to (1, 0, 0), where the first move ended, not to the position at the
    // time the sequence was built.
    EXPECT_TRUE((t->position() - Vector3(1, 0.2f, 1)).magnitude() < 1e-4f);
    Frames(3, 0.1);
    EXPECT_TRUE((t->position() - Vector3(1, 0, 0)).magnitude() < 1e-4f);
    EXPECT_FALSE(destroyed);
    Frames(3, 0.1);
    EXPECT_TRUE(destroyed);
    Frame(0.1);
    EXPECT_FALSE(seq->IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Sequences, OneLongStepPlaysEveryPartInOrder) {
    float a = 0;
    auto seq = Tweens::Sequence();
    seq->Append(Linear(a, 1.0f, 0.2f))
        ->AppendCallback(Mark("between"))
        ->Append(Linear(a, 3.0f, 0.2f))
        ->AppendInterval(0.1f)
        ->OnComplete(Mark("complete"));
    // One step covers the whole 0.5 s timeline. The second tween must still start from the first
    // one's end value, and the callback must run between them.
    Frame(2.0);
    EXPECT_FLOAT_EQ(a, 3.0f);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].first, "between");
}

TEST_F(Sequences, LoopsReplayCallbacksAndYoyoPlaysBackwards) {
    float v = 0;
    auto seq = Tweens::Sequence();
    seq->Append(Linear(v, 1.0f, 0.2f))->InsertCallback(0.1f, Mark("tick"))->SetLoops(3, LoopType::Restart);
    // Three loops of 0.2 s fill the six frames, and the callback at 0.1 s fires once in each.
    Frames(6, 0.1);
    EXPECT_EQ(marks.size(), 3u);
    EXPECT_FLOAT_EQ(v, 1.0f);

    float w = 0;
    auto yoyo = Tweens::Sequence();
    yoyo->Append(Linear(w, 1.0f, 0.2f))->SetLoops(2, LoopType::Yoyo);
    Frame(0.2);
    EXPECT_NEAR(w, 1.0f, 1e-5f);
    // The second loop runs backwards, so 0.1 s into it the value is halfway down again.
    Frame(0.1);
    EXPECT_NEAR(w, 0.5f, 1e-5f);
    Frame(0.1);
    EXPECT_NEAR(w, 0.0f, 1e-5f);
    EXPECT_FALSE(yoyo->IsActive());
}

TEST_F(Sequences, PrependAndDelaysShiftTheTimeline) {
    float a = 0, b = 0;
    auto seq = Tweens::Sequence();
    // Prepending pushes the rest back by 0.2 s: b runs to 0.2, the delay lasts to 0.3, and a runs
    // from there to 0.5. At 0.4 s a is therefore half done.
    seq->Append(Linear(a, 1.0f, 0.2f)->SetDelay(0.1f))->Prepend(Linear(b, 1.0f, 0.2f));
    EXPECT_NEAR(seq->Duration(), 0.5f, 1e-6f);
    Frame(0.2);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    Frame(0.2);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
}

TEST_F(Sequences, KillByIdAndALostNestedTargetEndTheWholeSequence) {
    float a = 0;
    int completed = 0;
    Tweens::Sequence()->Append(Linear(a, 1.0f, 1.0f))->SetId("s")->OnComplete([&] { ++completed; });
    Frame(0.5);
    // Passing true finishes the sequence before removing it, so the nested value jumps to its end
    // and the completion callback runs.
    EXPECT_EQ(Tweens::Kill("s", true), 1);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(completed, 1);

    test::LogCapture log;
    GameObject* go = GameObject::Create("thing");
    auto seq = Tweens::Sequence();
    // The kill callback raises the same counter, so a count that stays at 1 shows that losing the
    // target runs no callback.
    seq->Append(TweenMoveX(go->transform(), 3.0f, 1.0f))->OnKill([&] { ++completed; });
    Frame(0.1);
    DestroyImmediate(go);
    Frame(0.1);
    EXPECT_FALSE(seq->IsActive());
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(Sequences, NestedTweensAreDrivenOnlyByTheirSequence) {
    test::LogCapture log;
    float a = 0;
    auto inner = Linear(a, 1.0f, 1.0f)->SetId("inner");
    auto seq = Tweens::Sequence();
    seq->Append(inner);
    seq->Append(inner);  // refused: already nested
    EXPECT_NEAR(seq->Duration(), 1.0f, 1e-6f);
    inner->Pause();  // refused
    // A nested tween is not found by its id, so nothing is killed. This adds no warning: the two
    // counted below come from the second Append and from Pause.
    EXPECT_EQ(Tweens::Kill("inner"), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    Frame(0.5);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    seq->Append(Linear(a, 2.0f, 1.0f));  // refused: the sequence already started
    EXPECT_NEAR(seq->Duration(), 1.0f, 1e-6f);
}

}  // namespace

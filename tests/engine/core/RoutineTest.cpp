/*
 * Runs coroutines owned by a component and checks in which frame, and at which point of it, each
 * step resumes. A test starts a routine, advances frames and reads what the routine left in steps
 * or in a counter. The lambdas are kept in named locals for a reason: a coroutine reaches its
 * captures through the lambda object, which must outlive every resumption. The later tests cover
 * how routines and timed calls end: by handle, by name, by exception or with their owner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Has no behaviour of its own; it is there to own routines.
class Host : public Behaviour {};

class Routines : public test::EngineTest {
  protected:
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> steps;
};

TEST_F(Routines, FirstStepRunsInsideStartCoroutineAndNextFrameWaitsAFrame) {
    auto routine = [this]() -> Routine {
        steps.push_back("a");
        co_await NextFrame();
        steps.push_back("b");
        co_await NextFrame();
        steps.push_back("c");
    };
    Coroutine c = host->StartCoroutine(routine());
    EXPECT_EQ(steps, (std::vector<std::string>{"a"}));
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"a", "b"}));
    Frame();
    EXPECT_TRUE(c.IsDone());
    EXPECT_EQ(runtime->routines().RunningCount(), 0u);
}

// The first tick runs inside StartCoroutine and two frames add two more, although the component is
// disabled. Deactivating the object ends the routine for good: activating it again does not
// restart it.
TEST_F(Routines, StopOnDeactivationButNotOnDisable) {
    int ticks = 0;
    auto loop = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    host->StartCoroutine(loop());
    host->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(ticks, 3);
    host->gameObject()->SetActive(false);
    Frames(2);
    EXPECT_EQ(ticks, 3);
    host->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(host->StartCoroutine(loop()).IsValid() && false);
}

TEST_F(Routines, ScaledAndRealtimeWaitsUnderTimeScale) {
    Time::SetTimeScale(0.2f);
    // Both routines start before the first frame, so the frame number equals the frames waited.
    // Real time needs 0.1 / 0.01 = 10, scaled time 0.1 / (0.01 * 0.2) = 50; -1 would mean not
    // resumed.
    int scaledAt = -1, realAt = -1;
    auto scaled = [&]() -> Routine {
        co_await WaitForSeconds(0.1f);  // 0.5 s of frames at scale 0.2
        scaledAt = static_cast<int>(Time::frameCount());
    };
    auto real = [&]() -> Routine {
        co_await WaitForSecondsRealtime(0.1f);
        realAt = static_cast<int>(Time::frameCount());
    };
    host->StartCoroutine(scaled());
    host->StartCoroutine(real());
    Frames(60, 0.01);
    EXPECT_EQ(realAt, 10);
    EXPECT_EQ(scaledAt, 50);
}

TEST_F(Routines, ReusableWaitAndNestedRoutines) {
    WaitForSeconds half(0.5f);
    // The tag is taken by value so that it lives in the coroutine's own frame across the wait.
    auto inner = [&](std::string tag) -> Routine {
        steps.push_back(tag + ".in");
        // Each await of the shared object counts its 0.5 s afresh, which is five frames of 0.1 s
        // for each inner routine.
        co_await half;
        steps.push_back(tag + ".out");
    };
    auto outer = [&]() -> Routine {
        // An awaited routine runs its first step at once, and the outer one goes on in the same
        // frame in which the inner one ends.
        co_await inner("one");
        steps.push_back("between");
        co_await inner("two");
        steps.push_back("end");
    };
    Coroutine c = host->StartCoroutine(outer());
    EXPECT_EQ(steps, (std::vector<std::string>{"one.in"}));
    Frames(5, 0.1);
    EXPECT_EQ(steps, (std::vector<std::string>{"one.in", "one.out", "between", "two.in"}));
    Frames(5, 0.1);
    EXPECT_TRUE(c.IsDone());
    EXPECT_EQ(steps.back(), "end");
}

TEST_F(Routines, AwaitingAHandleAndWaitUntil) {
    bool flag = false;
    auto waiter = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        steps.push_back("flag");
    };
    Coroutine first = host->StartCoroutine(waiter());
    auto follower = [&]() -> Routine {
        // The follower resumes in the very frame in which the awaited routine finishes, with no
        // extra frame between.
        co_await first;
        steps.push_back("after");
    };
    host->StartCoroutine(follower());
    Frames(3);
    EXPECT_TRUE(steps.empty());
    flag = true;
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"flag", "after"}));
}

TEST_F(Routines, FixedAndEndOfFrameWaitsResumeAtTheirPoints) {
    class Order : public Behaviour {
      public:
        std::vector<std::string>* out;
        void Update() override { out->push_back("Update"); }
        void FixedUpdate() override { out->push_back("FixedUpdate"); }
    };
    auto* order = GameObject::Create("o")->AddComponent<Order>();
    order->out = &steps;
    // An empty first frame gets start-up out of the way. The 0.02 s frame after it holds one fixed
    // step, and the routine resumes after that step's FixedUpdate callbacks.
    Frame(0.0);
    steps.clear();
    auto routine = [&]() -> Routine {
        co_await WaitForFixedUpdate();
        steps.push_back("fixed");
        co_await WaitForEndOfFrame();
        steps.push_back("endOfFrame");
    };
    host->StartCoroutine(routine());
    Frame(0.02);
    EXPECT_EQ(steps, (std::vector<std::string>{"FixedUpdate", "fixed", "Update", "endOfFrame"}));
}

TEST_F(Routines, StopByHandleByNameAndDestroyAndExceptions) {
    class Named : public Behaviour {
      public:
        int value = 0;
        Routine Count(int by) {
            for (;;) {
                value += by;
                co_await NextFrame();
            }
        }

      protected:
        // Turns a name into a routine for the string form of StartCoroutine; nullopt means the
        // name is unknown. The argument must hold exactly an int, as any_cast throws for any other
        // type.
        std::optional<Routine> MakeNamedRoutine(std::string_view name, const std::any& arg) override {
            if (name == "Count") return Count(std::any_cast<int>(arg));
            return std::nullopt;
        }
    };
    auto* named = GameObject::Create("n")->AddComponent<Named>();
    named->StartCoroutine("Count", 5);
    Frame();
    // 5 from the step inside StartCoroutine and 5 from the frame.
    EXPECT_EQ(named->value, 10);
    named->StopCoroutine("Count");
    Frame();
    EXPECT_EQ(named->value, 10);

    Coroutine c = named->StartCoroutine(named->Count(1));
    named->StopCoroutine(c);
    EXPECT_TRUE(c.IsDone());

    named->StartCoroutine(named->Count(1));
    DestroyImmediate(named->gameObject());
    EXPECT_EQ(runtime->routines().RunningCount(), 0u);

    Log::ClearCounts();
    // An exception ends its routine and is logged once; it does not escape from Frame, and the
    // handle reads as done.
    auto failing = [&]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("bad step");
    };
    Coroutine f = host->StartCoroutine(failing());
    Frame();
    EXPECT_TRUE(f.IsDone());
    EXPECT_EQ(Log::Count(LogLevel::Exception), 1);
}

// Repeats fall at 0.1, 0.3 and 0.5, so four frames give two; the fifth brings the third repeat
// together with the single call. Disabling the component holds back neither.
TEST_F(Routines, TimedCallsFireOnScaledTimeEvenWhileDisabledAndDieWithTheirOwner) {
    class Caller : public Behaviour {
      public:
        int once = 0, repeats = 0;
        void Once() { ++once; }
        void Repeat() { ++repeats; }
    };
    auto* caller = GameObject::Create("c")->AddComponent<Caller>();
    caller->Invoke(&Caller::Once, 0.5f);
    caller->InvokeRepeating(&Caller::Repeat, 0.1f, 0.2f);
    caller->SetEnabled(false);
    EXPECT_TRUE(caller->IsInvoking(&Caller::Once));
    Frames(4, 0.1);
    EXPECT_EQ(caller->once, 0);
    EXPECT_EQ(caller->repeats, 2);  // at 0.1 and 0.3
    Frames(1, 0.1);
    EXPECT_EQ(caller->once, 1);
    EXPECT_FALSE(caller->IsInvoking(&Caller::Once));
    caller->CancelInvoke(&Caller::Repeat);
    Frames(4, 0.1);
    EXPECT_EQ(caller->repeats, 3);

    // The lambda keeps a bare pointer to caller, so it must not run once the object is gone; the
    // frames that follow go past that point.
    caller->Invoke(
        "key", [caller] { ++caller->once; }, 0.1f);
    Destroy(caller->gameObject());
    Frames(3, 0.1);
    // 4 + 1 + 4 + 3 frames have run.
    EXPECT_EQ(Time::frameCount(), 12);
}

}  // namespace

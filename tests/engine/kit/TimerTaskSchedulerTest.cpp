// The timer-task scheduler on the engine's scaled time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/kit/TimerTaskScheduler.h"
#include "support/EngineFixture.h"

namespace {

using engine::TimeUnit;

// Time advances only through Step here, so a test can count exactly how many updates a task has
// seen. The order inside Step matters: Frame moves the clock first, and Update then compares the
// tasks with the new time.
class TimerTaskSchedulerTest : public test::EngineTest {
  protected:
    // Frames of dt seconds, each followed by the scheduler's step, as its owner does.
    void Step(int frames, double dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            Frame(dt);
            scheduler.Update();
        }
    }
    // gtest builds a new fixture for each test, so tasks and ids do not carry over between tests.
    engine::TimerTaskScheduler scheduler;
};

TEST_F(TimerTaskSchedulerTest, AThreeSecondTaskWithCountOneRunsOnceAfterThreeSeconds) {
    int runs = 0;
    scheduler.AddTimeTask([&] { ++runs; }, 3, TimeUnit::Second, 1);
    // 179 frames of 1/60 s make about 2.98 s, just short of the delay, and one more frame reaches
    // 3 s.
    Step(179);
    EXPECT_EQ(runs, 0);
    Step(1);
    EXPECT_EQ(runs, 1) << "due after 180 frames of 1/60 s";
    // Ten more seconds would fit three further periods, so a task that was not dropped after its
    // single run would show here.
    Step(600);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(scheduler.TimeTaskCount(), 0u);
}

TEST_F(TimerTaskSchedulerTest, UnitsScaleTheDelay) {
    struct Case {
        double delay;
        TimeUnit unit;
        double seconds;
    };
    for (const Case& c : {Case{500, TimeUnit::Millisecond, 0.5}, Case{2, TimeUnit::Second, 2},
                          Case{0.5, TimeUnit::Minute, 30}, Case{0.01, TimeUnit::Hour, 36},
                          Case{0.001, TimeUnit::Day, 86.4}}) {
        // Each case gets its own Runtime and scheduler, so neither elapsed time nor tasks from the
        // previous unit affect it.
        runtime = std::make_unique<engine::Runtime>();
        engine::TimerTaskScheduler fresh;
        int runs = 0;
        fresh.AddTimeTask([&] { ++runs; }, c.delay, c.unit);
        // Adding 0.5 before the cast rounds to the nearest frame count, so a product a hair under
        // a whole number does not lose a frame. For 86.4 s this gives 864 frames of 0.1 s.
        const int frames = static_cast<int>(c.seconds * 10 + 0.5);
        for (int i = 0; i < frames; ++i) {
            Frame(0.1);
            fresh.Update();
            // Checking on every frame catches a task that runs early as well as one that is late.
            EXPECT_EQ(runs, i + 1 == frames ? 1 : 0) << c.seconds << " s, frame " << i;
        }
    }
}

TEST_F(TimerTaskSchedulerTest, RunsOnScaledTime) {
    engine::Time::SetTimeScale(2.0f);
    int runs = 0;
    scheduler.AddTimeTask([&] { ++runs; }, 1, TimeUnit::Second);
    // At scale 2 a frame of 0.1 s counts as 0.2 s, so four frames give 0.8 s and the fifth reaches
    // the 1 s delay.
    Step(4, 0.1);
    EXPECT_EQ(runs, 0);
    Step(1, 0.1);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerTaskSchedulerTest, CountsRepeatAndZeroRepeatsForever) {
    int three = 0, forever = 0;
    scheduler.AddTimeTask([&] { ++three; }, 100, TimeUnit::Millisecond, 3);
    int id = scheduler.AddTimeTask([&] { ++forever; }, 100, TimeUnit::Millisecond, 0);
    // The 100 ms delay equals one frame, so both tasks are due on each step: the first stops at
    // its count of 3, while the count of 0 gives 20 runs in 20 steps.
    Step(20, 0.1);
    EXPECT_EQ(three, 3);
    EXPECT_EQ(forever, 20);
    EXPECT_TRUE(scheduler.RemoveTimeTask(id));
    Step(5, 0.1);
    EXPECT_EQ(forever, 20);
}

TEST_F(TimerTaskSchedulerTest, ReplaceKeepsTheIdAndStartsOverAndRemoveStopsIt) {
    std::vector<std::string> ran;
    int id = scheduler.AddTimeTask([&] { ran.push_back("old"); }, 1, TimeUnit::Second);
    Step(5, 0.1);
    EXPECT_TRUE(scheduler.ReplaceTimeTask(
        id, [&] { ran.push_back("new"); }, 1, TimeUnit::Second));
    // This is 1.4 s after the add but only 0.9 s after the replace, so a task that kept its old
    // start time would have run by now.
    Step(9, 0.1);
    EXPECT_TRUE(ran.empty()) << "the replaced task starts over from the time of the replace";
    Step(1, 0.1);
    EXPECT_EQ(ran, std::vector<std::string>{"new"});

    int removed = scheduler.AddTimeTask([&] { ran.push_back("removed"); }, 1, TimeUnit::Second);
    EXPECT_TRUE(scheduler.RemoveTimeTask(removed));
    // Once removed, an id is unknown: a second remove and a replace both return false, and the
    // replace does not bring the task back.
    EXPECT_FALSE(scheduler.RemoveTimeTask(removed));
    EXPECT_FALSE(scheduler.ReplaceTimeTask(
        removed, [] {}, 1, TimeUnit::Second));
    Step(20, 0.1);
    EXPECT_EQ(ran, std::vector<std::string>{"new"});
}

TEST_F(TimerTaskSchedulerTest, FrameTasksCountSteps) {
    int runs = 0, replaced = 0;
    // The arguments are a delay of 2 steps and a count of 2, so the runs fall on steps 2 and 4.
    int id = scheduler.AddFrameTask([&] { ++runs; }, 2, 2);
    Step(1);
    EXPECT_EQ(runs, 0);
    Step(1);
    EXPECT_EQ(runs, 1);
    Step(2);
    EXPECT_EQ(runs, 2);
    Step(4);
    EXPECT_EQ(runs, 2);
    // The task used up its count and was dropped, so its id can no longer be removed.
    EXPECT_FALSE(scheduler.RemoveFrameTask(id));

    int other = scheduler.AddFrameTask([&] { ++runs; }, 1, 0);
    // The replace happens before any step, so the first callback never runs and runs stays at 2.
    // The new delay and count apply too: one run on the third step, after which no frame task is
    // left.
    EXPECT_TRUE(scheduler.ReplaceFrameTask(
        other, [&] { ++replaced; }, 3, 1));
    Step(3);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(scheduler.FrameTaskCount(), 0u);
}

TEST_F(TimerTaskSchedulerTest, TasksAddedByATaskRunFromTheNextStepAndFailuresAreLogged) {
    std::vector<std::string> log;
    scheduler.SetLog([&](const std::string& line) { log.push_back(line); });
    int inner = 0;
    scheduler.AddFrameTask(
        [&] {
            // The inner task is added before the throw and survives it. Even with a delay of 0 it
            // waits for the next step, and the exception ends up in the log instead of leaving
            // Update.
            scheduler.AddFrameTask([&] { ++inner; }, 0);
            throw std::runtime_error("no energy");
        },
        0);
    Step(1);
    EXPECT_EQ(inner, 0);
    Step(1);
    EXPECT_EQ(inner, 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("no energy"), std::string::npos);

    int runs = 0;
    scheduler.AddTimeTask([&] { ++runs; }, 200, TimeUnit::None);
    // The log line comes from the add itself, as no step has run since. Read as milliseconds, 200
    // is two frames of 0.1 s.
    EXPECT_EQ(log.size(), 2u) << "a missing unit is logged";
    Step(2, 0.1);
    EXPECT_EQ(runs, 1) << "and the delay read as milliseconds";
}

}  // namespace

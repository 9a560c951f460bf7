/*
 * Runs callbacks by due time from two pairs of lists, one measured in scaled milliseconds and one
 * in Update calls, which share the id counter and the Run loop. Adding appends to a pending list
 * that Run merges at its start, so a callback's additions do not grow the list being walked.
 * Removing only sets a flag, and Run erases flagged tasks at its end, which keeps indexes steady
 * while callbacks run.
 */
#include "engine/kit/TimerTaskScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {
namespace {
// Scaled time is a sum of float frame times: a task due at 3000 ms counts as due at 2999.9995 ms.
constexpr double kMillisecondEpsilon = 1e-3;
}  // namespace

size_t TimerTaskScheduler::CountLive(const std::vector<Task>& tasks) {
    return static_cast<size_t>(
        std::count_if(tasks.begin(), tasks.end(), [](const Task& t) { return !t.removed; }));
}

TimerTaskScheduler::Task* TimerTaskScheduler::Find(std::vector<Task>& tasks, int id) {
    // The pointer returned goes stale once the list grows or is erased from, so callers use it at
    // once.
    for (auto& task : tasks)
        if (task.id == id && !task.removed) return &task;
    return nullptr;
}

double TimerTaskScheduler::NowMilliseconds() const {
    return Time::timeAsDouble() * 1000.0;
}

double TimerTaskScheduler::DelayMilliseconds(double delay, TimeUnit unit) {
    // A negative delay counts as zero, which makes the task due at once.
    delay = std::max(delay, 0.0);
    switch (unit) {
        case TimeUnit::Millisecond:
            return delay;
        case TimeUnit::Second:
            return delay * 1000.0;
        case TimeUnit::Minute:
            return delay * 60.0 * 1000.0;
        case TimeUnit::Hour:
            return delay * 60.0 * 60.0 * 1000.0;
        case TimeUnit::Day:
            return delay * 24.0 * 60.0 * 60.0 * 1000.0;
        case TimeUnit::None:
            break;
    }
    Log("Timer task added without a time unit; its delay is read as milliseconds");
    return delay;
}

void TimerTaskScheduler::Log(const std::string& line) const {
    if (log_) log_(line);
}

int TimerTaskScheduler::AddTimeTask(Callback callback, double delay, TimeUnit unit, int count) {
    double ms = DelayMilliseconds(delay, unit);
    int id = nextId_++;
    // A 3 s delay added at 1000 ms is due at 4000 ms. A negative count becomes 0, which repeats
    // without end.
    newTimeTasks_.push_back({id, std::move(callback), ms, NowMilliseconds() + ms, std::max(count, 0)});
    return id;
}

bool TimerTaskScheduler::RemoveTimeTask(int id) {
    Task* task = Find(timeTasks_, id);
    // A task not yet merged by Run is still in the pending list, so both are searched.
    if (!task) task = Find(newTimeTasks_, id);
    if (!task) return false;
    task->removed = true;
    return true;
}

bool TimerTaskScheduler::ReplaceTimeTask(int id, Callback callback, double delay, TimeUnit unit, int count) {
    Task* task = Find(timeTasks_, id);
    if (!task) task = Find(newTimeTasks_, id);
    if (!task) return false;
    // The task is overwritten in place, so it keeps its id and its position in the running order.
    double ms = DelayMilliseconds(delay, unit);
    *task = {id, std::move(callback), ms, NowMilliseconds() + ms, std::max(count, 0)};
    return true;
}

int TimerTaskScheduler::AddFrameTask(Callback callback, int delay, int count) {
    int frames = std::max(delay, 0);
    int id = nextId_++;
    // Added between Updates at frame_ 5, delays 0 and 1 are due at 5 and 6; both run in the next
    // Update, which raises frame_ to 6.
    newFrameTasks_.push_back(
        {id, std::move(callback), double(frames), double(frame_ + frames), std::max(count, 0)});
    return id;
}

bool TimerTaskScheduler::RemoveFrameTask(int id) {
    Task* task = Find(frameTasks_, id);
    if (!task) task = Find(newFrameTasks_, id);
    if (!task) return false;
    task->removed = true;
    return true;
}

bool TimerTaskScheduler::ReplaceFrameTask(int id, Callback callback, int delay, int count) {
    Task* task = Find(frameTasks_, id);
    if (!task) task = Find(newFrameTasks_, id);
    if (!task) return false;
    int frames = std::max(delay, 0);
    *task = {id, std::move(callback), double(frames), double(frame_ + frames), std::max(count, 0)};
    return true;
}

void TimerTaskScheduler::Update() {
    ++frame_;
    Run(timeTasks_, newTimeTasks_, NowMilliseconds() + kMillisecondEpsilon);
    Run(frameTasks_, newFrameTasks_, static_cast<double>(frame_));
}

void TimerTaskScheduler::Run(std::vector<Task>& tasks, std::vector<Task>& added, double now) {
    for (auto& task : added)
        tasks.push_back(std::move(task));
    added.clear();
    // Index-based: a task may add (to `added`), remove or replace tasks while it runs.
    for (size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i].removed || tasks[i].due > now) continue;
        // Copied, because the callback may replace its own task and would otherwise destroy the
        // function being run.
        Callback callback = tasks[i].callback;
        int id = tasks[i].id;
        // The books are settled before the call, so a repeating task that removes or replaces
        // itself has the last word. On its final run a task is already flagged, and its id is no
        // longer found.
        if (tasks[i].count == 1) {
            tasks[i].removed = true;
        } else {
            if (tasks[i].count > 1) --tasks[i].count;
            // Counted from the last due time, not from now, so lateness does not add up: due at
            // 1000 with delay 100 and run at 1016, it is next due at 1100.
            tasks[i].due += tasks[i].delay;
        }
        try {
            if (callback) callback();
        } catch (const std::exception& e) {
            Log("Timer task " + std::to_string(id) + " failed: " + e.what());
        }
    }
    std::erase_if(tasks, [](const Task& t) { return t.removed; });
}

}  // namespace engine

/*
 * Turns each co_await into a wait that the scheduler can check. An await_suspend finds the task
 * through the awaiting coroutine's promise, stores what the wait needs in it (a deadline, a
 * predicate or another routine's state) and then records the kind of wait with SetWait. The
 * promise's task must therefore be set before the coroutine first runs.
 */
#include "engine/core/Routine.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {
RoutineScheduler& Scheduler() {
    return Runtime::Current().routines();
}
RoutineTask* TaskOf(Routine::Handle h) {
    return h.promise().task;
}
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle awaiting) {
    RoutineTask* parent = TaskOf(awaiting);
    // Ownership passes to the scheduler here, so this Routine's destructor no longer destroys the
    // frame.
    Handle child = Release();
    if (!parent || !child) return false;
    // true: the nested routine is still running and the awaiting one waits for it.
    return !Scheduler().StartNested(parent, child);
}

void Coroutine::await_suspend(Routine::Handle awaiting) const {
    RoutineTask* task = TaskOf(awaiting);
    // Sharing the state, not the task, keeps the link usable after the awaited task is freed. An
    // empty or finished handle never gets here, as await_ready is then true.
    task->awaited = state_;
    Scheduler().SetWait(task, RoutineWait::Coroutine);
}

void NextFrame::await_suspend(Routine::Handle awaiting) const {
    Scheduler().SetWait(TaskOf(awaiting), RoutineWait::NextFrame);
}

void WaitForSeconds::await_suspend(Routine::Handle awaiting) const {
    RoutineTask* task = TaskOf(awaiting);
    // The deadline is absolute and worked out at each await: 0.5 seconds awaited at time 10 gives
    // 10.5.
    task->until = Runtime::Current().time().time + seconds;
    Scheduler().SetWait(task, RoutineWait::ScaledTime);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle awaiting) const {
    RoutineTask* task = TaskOf(awaiting);
    task->until = Runtime::Current().time().realtimeSinceStartup + seconds;
    Scheduler().SetWait(task, RoutineWait::RealTime);
}

void WaitForFixedUpdate::await_suspend(Routine::Handle awaiting) const {
    Scheduler().SetWait(TaskOf(awaiting), RoutineWait::FixedUpdate);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle awaiting) const {
    Scheduler().SetWait(TaskOf(awaiting), RoutineWait::EndOfFrame);
}

void WaitUntil::await_suspend(Routine::Handle awaiting) const {
    RoutineTask* task = TaskOf(awaiting);
    // The task gets its own copy, so the same WaitUntil can be awaited again.
    task->predicate = predicate;
    task->waitWhile = false;
    Scheduler().SetWait(task, RoutineWait::Until);
}

void WaitWhile::await_suspend(Routine::Handle awaiting) const {
    RoutineTask* task = TaskOf(awaiting);
    task->predicate = predicate;
    // Shares the Until wait with WaitUntil; this flag makes the task go on when the predicate
    // turns false.
    task->waitWhile = true;
    Scheduler().SetWait(task, RoutineWait::Until);
}

}  // namespace engine

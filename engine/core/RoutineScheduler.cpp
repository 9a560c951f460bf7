/*
 * Owns the tasks of all started routines and steps them. Start runs a routine at once up to its
 * first wait; after that the three phase methods resume those whose wait is over, and Finish wakes
 * routines waiting on another one. Steps can nest, because a routine may start or stop others
 * while it runs. depth_ counts that nesting, and finished tasks stay in tasks_ until it is back to
 * 0, so pointers and indices held by outer steps remain valid.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
// Absorbs rounding in summed frame times: ten steps of 0.1 add up to 0.9999999999999999 in double,
// which should still meet a deadline of 1.0.
constexpr double kTimeEpsilon = 1e-6;

std::string OwnerName(const RoutineTask* task) {
    // The life block is checked first because owner is a raw pointer that dangles once the object
    // is gone.
    if (!task->ownerLife || !task->ownerLife->object) return "a destroyed object";
    auto* go = task->owner->gameObject();
    return fmt::format("{} ({})", go ? go->name() : std::string("?"), task->owner->TypeName());
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    DestroyAll();
}

void RoutineScheduler::DestroyAll() {
    for (auto& task : tasks_) {
        // Only a suspended coroutine may be destroyed, so one that is in the middle of a step
        // keeps its frame.
        if (task->handle && !task->running) {
            task->handle.destroy();
            task->handle = {};
        }
        task->finished = true;
        if (task->state) {
            task->state->done = true;
            task->state->task = nullptr;
        }
    }
    if (depth_ == 0) tasks_.clear();
}

// The owner must not be null. The returned pointer stays good when tasks_ grows, as the vector
// moves the unique_ptrs and not the tasks.
RoutineTask* RoutineScheduler::NewTask(Behaviour* owner, Routine::Handle handle, std::string name) {
    auto task = std::make_unique<RoutineTask>();
    task->handle = handle;
    task->owner = owner;
    task->ownerLife = owner->Life();
    task->name = std::move(name);
    task->state = std::make_shared<CoroutineState>();
    task->state->task = task.get();
    handle.promise().task = task.get();
    tasks_.push_back(std::move(task));
    return tasks_.back().get();
}

Coroutine RoutineScheduler::Start(Behaviour* owner, Routine routine, std::string name) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    RoutineTask* task = NewTask(owner, handle, std::move(name));
    // Made before the first step because that step may finish the routine and free the task. A
    // routine that never waits comes back as a handle that is already done.
    Coroutine coroutine(task->state);
    Resume(task);
    return coroutine;
}

// Runs the child's first step inside the parent's current one. Returns true if the child ended in
// that step and the parent may go straight on; false leaves the parent suspended, either waiting
// for the child or about to be finished because a stop was requested.
bool RoutineScheduler::StartNested(RoutineTask* parent, Routine::Handle child) {
    RoutineTask* task = NewTask(parent->owner, child, {});
    task->parent = parent;
    parent->child = task;
    parent->wait = RoutineWait::Child;
    Resume(task);
    if (task->finished) {
        parent->child = nullptr;
        parent->wait = RoutineWait::None;
        return !parent->stopRequested;
    }
    return false;
}

void RoutineScheduler::SetWait(RoutineTask* task, RoutineWait wait) {
    auto& time = Runtime::Current().time();
    task->wait = wait;
    // The frame and pass stamps keep a wait from ending in the frame or pass in which it began.
    task->setFrame = time.frameCount;
    if (wait == RoutineWait::FixedUpdate) task->setCounter = fixedPass_;
    if (wait == RoutineWait::EndOfFrame) task->setCounter = endOfFramePass_;
}

void RoutineScheduler::Resume(RoutineTask* task) {
    ++depth_;
    task->running = true;
    // Cleared before resuming, since the next co_await sets the new wait during the call.
    task->wait = RoutineWait::None;
    task->handle.resume();
    task->running = false;
    auto& promise = task->handle.promise();
    // Tested before done(), which is also true for a routine that ended by throwing. The exception
    // lives in the coroutine frame, so it has to be logged before Finish destroys that frame.
    if (promise.exception) {
        try {
            std::rethrow_exception(promise.exception);
        } catch (const std::exception& e) {
            Log::Exception(fmt::format("Routine of {} failed: {}", OwnerName(task), e.what()));
        } catch (...) {
            Log::Exception(fmt::format("Routine of {} failed with an unknown exception", OwnerName(task)));
        }
        RoutineTask* parent = task->parent;
        Finish(task, false);
        // The routines that awaited it nested go down with it.
        for (; parent; parent = parent->parent)
            StopTask(parent);
    } else if (task->handle.done()) {
        Finish(task, true);
    } else if (task->stopRequested) {
        Finish(task, false);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

// Ends a task once, whether it completed, failed or was stopped. resumeParent is true only for
// normal completion, but routines that awaited the handle go on in every case.
void RoutineScheduler::Finish(RoutineTask* task, bool resumeParent) {
    if (task->finished) return;
    // Set first, because destroying the frame runs the destructors of its locals, and these may
    // call back into the scheduler.
    task->finished = true;
    if (RoutineTask* child = task->child) {
        task->child = nullptr;
        // Unlinked first so that the child's own Finish does not reach back to this task.
        child->parent = nullptr;
        StopTask(child);
    }
    if (task->handle) {
        task->handle.destroy();
        task->handle = {};
    }
    task->predicate = nullptr;
    // A local copy, because a Resume below may compact the list and free the task while the loop
    // still compares against its state.
    auto state = task->state;
    state->done = true;
    state->task = nullptr;

    RoutineTask* parent = task->parent;
    task->parent = nullptr;
    if (parent && parent->child == task) {
        parent->child = nullptr;
        // A parent still inside its first step of this child resumes when StartNested returns.
        if (resumeParent && !parent->running && !parent->finished) Resume(parent);
    }
    // Routines that awaited this one's handle go on.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask* other = tasks_[i].get();
        if (!other->finished && !other->running && other->wait == RoutineWait::Coroutine &&
            other->awaited == state) {
            other->awaited = nullptr;
            Resume(other);
        }
    }
}

void RoutineScheduler::StopTask(RoutineTask* task) {
    if (task->finished) return;
    // A coroutine cannot be destroyed during its own step, so the request is noted and Resume
    // carries it out afterwards.
    if (task->running) {
        task->stopRequested = true;
        return;
    }
    Finish(task, false);
}

void RoutineScheduler::Stop(const Coroutine& coroutine) {
    if (!coroutine.IsValid()) return;
    // The state's task is null once the routine has finished, which makes stopping an old handle
    // harmless.
    if (RoutineTask* task = coroutine.State()->task) StopTask(task);
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask* task = tasks_[i].get();
        if (task->owner == owner && !task->finished) StopTask(task);
    }
}

// Nested routines have an empty name, so they are stopped through the named routine that awaits
// them.
void RoutineScheduler::StopNamed(const Behaviour* owner, std::string_view name) {
    for (size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask* task = tasks_[i].get();
        if (task->owner == owner && !task->finished && task->name == name) StopTask(task);
    }
}

bool RoutineScheduler::Ready(RoutineTask* task) const {
    auto& time = Runtime::Current().time();
    switch (task->wait) {
        case RoutineWait::NextFrame:
            return time.frameCount > task->setFrame;
        case RoutineWait::ScaledTime:
            return time.frameCount > task->setFrame && time.time + kTimeEpsilon >= task->until;
        case RoutineWait::RealTime:
            return time.frameCount > task->setFrame &&
                   time.realtimeSinceStartup + kTimeEpsilon >= task->until;
        case RoutineWait::Until:
            // With waitWhile false the task is ready when the predicate is true, and with
            // waitWhile true when it is false.
            return time.frameCount > task->setFrame && task->predicate() != task->waitWhile;
        default:
            return false;
    }
}

template <typename Pred>
void RoutineScheduler::ResumeWhere(Pred pred) {
    // Holds off Compact for the whole pass, so that indices do not shift under the loop.
    ++depth_;
    // Fixed up front: routines started during this pass are not visited until a later one.
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask* task = tasks_[i].get();
        if (task->finished || task->running || task->child) continue;
        // Checked before pred, so no predicate is called on behalf of a destroyed owner.
        if (!task->ownerLife->object) {
            Finish(task, false);
            continue;
        }
        bool ready = false;
        try {
            ready = pred(task);
        } catch (const std::exception& e) {
            Log::Exception(
                fmt::format("Wait condition of a routine of {} failed: {}", OwnerName(task), e.what()));
            // A throwing predicate ends its own routine, and the pass goes on with the rest.
            StopTask(task);
            continue;
        }
        if (ready) Resume(task);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::ResumeFramePhase() {
    ResumeWhere([this](RoutineTask* task) {
        switch (task->wait) {
            case RoutineWait::NextFrame:
            case RoutineWait::ScaledTime:
            case RoutineWait::RealTime:
            case RoutineWait::Until:
                return Ready(task);
            // The remaining kinds are resumed by the other two phases or by Finish.
            default:
                return false;
        }
    });
}

void RoutineScheduler::ResumeFixedPhase() {
    // Counted before the check: a wait set during pass 5 holds 5, is not below 5 in that pass, and
    // resumes in pass 6.
    ++fixedPass_;
    ResumeWhere([this](RoutineTask* task) {
        return task->wait == RoutineWait::FixedUpdate && task->setCounter < fixedPass_;
    });
}

void RoutineScheduler::ResumeEndOfFramePhase() {
    ++endOfFramePass_;
    ResumeWhere([this](RoutineTask* task) {
        return task->wait == RoutineWait::EndOfFrame && task->setCounter < endOfFramePass_;
    });
}

void RoutineScheduler::Compact() {
    std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& task) { return task->finished; });
}

// Counts waiting routines as well as the one being stepped, with nested routines counted
// separately.
size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (auto& task : tasks_)
        if (!task->finished) ++n;
    return n;
}

}  // namespace engine

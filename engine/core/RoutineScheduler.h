#pragma once
// Owns every running routine and resumes them at the frame loop's routine points.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

enum class RoutineWait {
    None,
    NextFrame,
    ScaledTime,
    RealTime,
    FixedUpdate,
    EndOfFrame,
    Until,
    Child,
    Coroutine
};

struct RoutineTask {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    std::shared_ptr<ObjectLife> ownerLife;
    std::string name;
    std::shared_ptr<CoroutineState> state;
    RoutineTask* parent = nullptr;  // a routine that awaits this one nested
    RoutineTask* child = nullptr;   // the nested routine this one awaits

    RoutineWait wait = RoutineWait::None;
    int64_t setFrame = 0;
    int64_t setCounter = 0;  // fixed step or end-of-frame pass at which the wait began
    double until = 0;
    std::function<bool()> predicate;
    bool waitWhile = false;
    std::shared_ptr<CoroutineState> awaited;

    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

class RoutineScheduler {
  public:
    ~RoutineScheduler();

    Coroutine Start(Behaviour* owner, Routine routine, std::string name = {});
    // Starts `child` nested in `parent`; returns true when the child ended in its first step.
    bool StartNested(RoutineTask* parent, Routine::Handle child);

    void Stop(const Coroutine& coroutine);
    void StopAll(const Behaviour* owner);
    void StopNamed(const Behaviour* owner, std::string_view name);

    void ResumeFramePhase();
    void ResumeFixedPhase();
    void ResumeEndOfFramePhase();

    // Called by the awaiters of Routine.h.
    void SetWait(RoutineTask* task, RoutineWait wait);

    size_t RunningCount() const;
    void DestroyAll();

  private:
    RoutineTask* NewTask(Behaviour* owner, Routine::Handle handle, std::string name);
    void Resume(RoutineTask* task);
    void Finish(RoutineTask* task, bool resumeWaiters);
    void StopTask(RoutineTask* task);
    bool Ready(RoutineTask* task) const;
    template <typename Pred>
    void ResumeWhere(Pred pred);
    void Compact();

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    int depth_ = 0;
    int64_t fixedPass_ = 0;
    int64_t endOfFramePass_ = 0;
};

}  // namespace engine

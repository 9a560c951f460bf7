/*
 * Declares the front to one scheduler, where a delay is a float in a chosen unit for time tasks
 * and a whole number for frame tasks.
 */
#pragma once
// The timer service: one timer-task scheduler stepped every frame on scaled time.
#include <functional>

#include "core/ComponentSingletonBase.h"
#include "engine/kit/TimerTaskScheduler.h"

class TimerSys : public ComponentSingletonBase<TimerSys> {
  public:
    using Action = std::function<void()>;

    void Init() override;
    void Update() override;

    int AddTimeTask(Action callBack, float delay, engine::TimeUnit unit, int count);
    bool RemoveTimeTask(int pid);
    bool ReplaceTimeTask(int pid, Action callBack, float delay, engine::TimeUnit unit, int count);
    int AddFrameTask(Action callBack, int delay, int count);
    bool RemoveFrameTask(int pid);
    bool ReplaceFrameTask(int pid, Action callBack, int delay, int count);

  private:
    // Private and held by value, so its tasks can be reached only through the methods above.
    engine::TimerTaskScheduler scheduler_;
};

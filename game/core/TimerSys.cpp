/*
 * Forwards time-based and frame-based tasks to one scheduler; the id an Add call returns is the
 * handle that the matching Remove or Replace call takes.
 */
#include "core/TimerSys.h"

#include "engine/core/Log.h"

// Assigning a fresh scheduler discards the tasks queued before, along with the log sink, so the
// sink has to be set after the assignment.
void TimerSys::Init() {
    scheduler_ = {};
    scheduler_.SetLog([](const std::string& line) { engine::Log::Info(line); });
}

void TimerSys::Update() {
    scheduler_.Update();
}

int TimerSys::AddTimeTask(Action callBack, float delay, engine::TimeUnit unit, int count) {
    return scheduler_.AddTimeTask(std::move(callBack), delay, unit, count);
}

bool TimerSys::RemoveTimeTask(int pid) {
    return scheduler_.RemoveTimeTask(pid);
}

bool TimerSys::ReplaceTimeTask(int pid, Action callBack, float delay, engine::TimeUnit unit, int count) {
    return scheduler_.ReplaceTimeTask(pid, std::move(callBack), delay, unit, count);
}

int TimerSys::AddFrameTask(Action callBack, int delay, int count) {
    return scheduler_.AddFrameTask(std::move(callBack), delay, count);
}

bool TimerSys::RemoveFrameTask(int pid) {
    return scheduler_.RemoveFrameTask(pid);
}

bool TimerSys::ReplaceFrameTask(int pid, Action callBack, int delay, int count) {
    return scheduler_.ReplaceFrameTask(pid, std::move(callBack), delay, count);
}

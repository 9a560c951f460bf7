#pragma once
// Holds the task list; the latest one to wake is the instance. The list stays empty and nothing is
// stored under its key.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "rewards/tasks/Task.h"

class TaskMgr : public engine::Behaviour {
  public:
    static TaskMgr* Instance() { return instance_.Get(); }
    static void SetInstance(TaskMgr* mgr) { instance_ = mgr; }

    std::vector<Task> taskList;

    void Awake() override { instance_ = this; }

  private:
    static constexpr std::string_view kSaveKey = "Task_1.0";
    static inline engine::Ref<TaskMgr> instance_;
};

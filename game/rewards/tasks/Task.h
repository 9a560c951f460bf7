#pragma once
// A generic task model kept beside the daily quests: a task's state, its configuration and its count
// of finished targets. Nothing in the game makes, saves or shows tasks yet.
#include <cstdint>

enum class TaskState { Accept = 0, Complete = 1, Done = 2 };

// The kinds of a task's target; none are defined yet (values are stored as numbers).
enum class TaskTargetType : int {};

struct TaskConfig {
    uint32_t TaskID = 0;
    TaskTargetType TargetType{};
    uint32_t SubTarget = 0;
    uint32_t TargetCount = 0;
};

struct Task {
    uint32_t TaskID = 0;
    TaskState State = TaskState::Accept;
    uint32_t FinishCount = 0;
    ::TaskConfig TaskConfig;
};

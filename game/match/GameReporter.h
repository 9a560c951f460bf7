#pragma once
// The end-of-stage reporter of a stage mode, attached to the match controller's object and
// destroyed when the stage is cleared.
#include <any>
#include <functional>
#include <vector>

#include "engine/core/Component.h"

class GameLogic;

class GameReporter : public engine::Behaviour {
  public:
    // A report for a stage run by a logic component, whose actions the reporter binds itself.
    virtual void DoReport(GameLogic* gameLogic, const std::any& arg) = 0;
    // A report with its actions given (for a treasure node's hero stage: quit to the map, restart).
    virtual void DoReport(const std::vector<std::function<void()>>& actions, const std::any& arg) = 0;
};

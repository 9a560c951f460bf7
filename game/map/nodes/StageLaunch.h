#pragma once
// The one place the map starts a match: the node views hand their stage to the match controller
// here and learn whether it started. A stage that does not start gives back the energy its launcher
// spent and shows the node map again.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "match/config/GameResult.h"
#include "stages/config/StageType.h"

namespace StageLaunch {

using ResultCallback = std::function<void(std::shared_ptr<GameResult>)>;

// Starts the stage; onResult receives the result record when the player leaves the stage's report.
// False (logged) when the stage could not be started.
bool StartGame(StageType stageType, int stageID, ResultCallback onResult, std::any args, int reporterType,
               const std::string& nodeID);

// StartGame for a launcher that has just spent one energy: on a failed start the energy is given
// back and the node map is shown again.
bool StartPaidGame(StageType stageType, int stageID, ResultCallback onResult, std::any args, int reporterType,
                   const std::string& nodeID);

}  // namespace StageLaunch

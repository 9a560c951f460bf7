/*
 * Hands a stage to the match controller and returns whether a match began. Both functions share
 * the same arguments; the paid one also repairs the caller's state after a failed start.
 */
#include "map/nodes/StageLaunch.h"

#include "data/UserDataMgr.h"
#include "engine/core/Log.h"
#include "map/MapTools.h"
#include "match/GameCtl.h"

namespace StageLaunch {

bool StartGame(StageType stageType, int stageID, ResultCallback onResult, std::any args, int reporterType,
               const std::string& nodeID) {
    GameCtl* match = GameCtl::Instance();
    if (!match) {
        engine::Log::Errorf("Stage {} {} (node {}): no match controller", StageTypeName(stageType), stageID,
                            nodeID);
        return false;
    }
    return match->StartGame(stageType, stageID, nullptr, std::move(onResult), std::move(args), reporterType,
                            nodeID);
}

// The caller must already have taken 1 energy and may have hidden the map. Calling it without that
// payment would give away 1 energy on each failure.
bool StartPaidGame(StageType stageType, int stageID, ResultCallback onResult, std::any args, int reporterType,
                   const std::string& nodeID) {
    if (StartGame(stageType, stageID, std::move(onResult), std::move(args), reporterType, nodeID))
        return true;
    UserDataMgr::AddPhy(1);
    MapTools::SetMapShown(true);
    return false;
}

}  // namespace StageLaunch

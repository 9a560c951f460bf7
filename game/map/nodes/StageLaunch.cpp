#include "map/nodes/StageLaunch.h"

#include "data/UserDataMgr.h"
#include "engine/core/Log.h"
#include "map/MapTools.h"

namespace StageLaunch {

bool StartGame(StageType stageType, int stageID, ResultCallback onResult, std::any args, int reporterType,
               const std::string& nodeID) {
    (void)onResult;
    (void)args;
    (void)reporterType;
    engine::Log::Errorf("Stage {} {} (node {}): the match controller cannot start stages yet",
                        StageTypeName(stageType), stageID, nodeID);
    return false;
}

bool StartPaidGame(StageType stageType, int stageID, ResultCallback onResult, std::any args, int reporterType,
                   const std::string& nodeID) {
    if (StartGame(stageType, stageID, std::move(onResult), std::move(args), reporterType, nodeID))
        return true;
    UserDataMgr::AddPhy(1);
    MapTools::SetMapShown(true);
    return false;
}

}  // namespace StageLaunch

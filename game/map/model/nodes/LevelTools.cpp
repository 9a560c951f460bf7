#include "map/model/nodes/LevelTools.h"

#include "core/TextParse.h"
#include "data/UserDataMgr.h"
#include "stages/config/StageInPlay.h"

int LevelTools::GetCurrentOpenLevel() const {
    return ParseInt32(StageInPlay::Current().nodeID).value_or(-1);
}

int LevelTools::GetCurrentMaxLevel() const {
    const auto& player = UserDataMgr::PlayerData();
    return (player ? player->NormalStageProgress : 0) + 1;
}

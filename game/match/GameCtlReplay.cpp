// The table a replay preview plays on: the stage is marked as in play for the strike and the shot
// cycle, but nothing of a match starts (no lives, results, panels or mode logic).
#include "engine/core/Log.h"
#include "match/GameCtl.h"
#include "table/TableBuilder.h"

bool GameCtl::StandReplayTable(std::shared_ptr<::Stage> stage) {
    if (!stage) return false;
    if (Stage) {
        engine::Log::Errorf("A replay of stage {} cannot stand while stage {} is played", stage->StageID,
                            Stage->StageID);
        return false;
    }
    std::string why;
    if (!CanBuild(*stage, why)) {
        engine::Log::Errorf("The replay's table cannot stand: {}", why);
        return false;
    }
    Stage = std::move(stage);
    // The shot ends scheduled before belong to whatever stood here earlier.
    ++startToken;
    TableCtl = TableBuilder::CreateTable(Stage->TableID, transform());
    return true;
}

void GameCtl::RemoveReplayTable() {
    if (TableCtl) TableCtl->Hide();
    TableCtl = nullptr;
    DeleteBall();
    DeleteAllObstacle();
    BoutList.clear();
    GameState = ::GameState::NotStarted;
    HideCue();
    ClearAimLine();
    Stage = nullptr;
    isStop = false;
    PowerEndDelay = 0;
    mainBallIntoBag = false;
    ++startToken;
}

/*
 * Decides how a constellation match ends and keeps its table on disk. Evaluate handles the result,
 * OnPowerEnd writes the stage as JSON, and InstallStageModes makes the stage type create this
 * logic as a component on the game object.
 */
#include "map/special/ConstellationGame.h"

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "data/io/SaveHelper.h"
#include "engine/core/GameObject.h"
#include "map/special/SpecialStageResultWindows.h"
#include "match/GameCtl.h"
#include "match/StageModes.h"
#include "services/AnalyticsTools.h"

void ConstellationGame::Evaluate(bool won) {
    GameCtl& game = Game();
    if (!won) {
        // A lost evaluation with a life left changes nothing, so play goes on.
        if (PlayerHP() >= 1) return;
        SpecialStageFail::OpenNew();
        EventMgr::Tigger(GameEvent::ConstellationFailed);
        return;
    }
    UserDataMgr::SetRewardConstellList(game.Stage->StageID);
    if (game.GameResult) game.GameResult->Complete = true;
    EventMgr::Tigger(GameEvent::ConstellationWin, game.IsAllCombo());
    SpecialStageWin::OpenNew();
    AnalyticsTools::Instance().OnEvent("n_clearancezodiac", std::to_string(game.Stage->StageID));
}

void ConstellationGame::OnPowerEnd() {
    const ::Stage& stage = *Game().Stage;
    // The id is part of the name, so constellations don't share a file: stage 3 is saved as
    // Constellation3Stage.json.
    SaveHelper<::Stage>().SaveToJsonFile2(stage,
                                          "Constellation" + std::to_string(stage.StageID) + "Stage.json");
}

namespace ConstellationStages {

void InstallStageModes() {
    StageModes::Register(StageType::Constellation, [](engine::GameObject& game) -> GameLogic* {
        return game.AddComponent<ConstellationGame>();
    });
}

}  // namespace ConstellationStages

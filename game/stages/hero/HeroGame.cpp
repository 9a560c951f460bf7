/*
 * Runs a hero stage from load to its closing window. OnLoad resets the condition tracking in
 * HeroModeFunction and shows the conditions; Evaluate decides whether the run is over, stores the
 * stars in the game result and passes them on. The game's _reporterType picks the ending: 0 leads
 * to the boss windows, which get the boss out of the game's _args, and other values lead to a
 * treasure reporter with quit and restart actions.
 */
#include "stages/hero/HeroGame.h"

#include <memory>

#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "match/GameCtl.h"
#include "match/GameReporter.h"
#include "match/StageModes.h"
#include "services/AnalyticsTools.h"
#include "stages/config/LocalData_Boss.h"
#include "stages/config/LocalData_Stage.h"
#include "stages/hero/HeroCondInfoWindow.h"
#include "stages/hero/HeroModeFailWindow.h"
#include "stages/hero/HeroModeFunction.h"
#include "stages/hero/HeroReportWindow.h"
#include "ui/UIMgr.h"

namespace {

// The boss the map started the stage for (the caller's argument), or null.
std::shared_ptr<BossConfig> BossOf(const std::any& args) {
    // An empty argument or one of another type makes the cast give null, and so does a stored null
    // pointer.
    const auto* boss = std::any_cast<std::shared_ptr<BossConfig>>(&args);
    return boss ? *boss : nullptr;
}

int StarCount() {
    HeroModeFunction* hero = HeroModeFunction::Instance();
    return hero ? hero->GetStarCount() : 0;
}

}  // namespace

void HeroGame::OnLoad() {
    if (HeroModeFunction* hero = HeroModeFunction::Instance()) hero->Init();
    const auto& player = UserDataMgr::PlayerData();
    auto conditions = LocalData_Stage::GetHeroStageCondConfig(Game().Stage->StageID);
    // The window is left out while the player is in the stage editor, and for a stage without
    // configured conditions.
    if (!(player && player->isStageEditor) && conditions)
        HeroCondInfoWindow::OpenNew(conditions->CondList, "");
}

void HeroGame::Evaluate(bool won) {
    GameCtl& game = Game();
    auto* result = dynamic_cast<HeroGameResult*>(game.GameResult.get());
    // A win with the main ball in a pocket does not count here. It falls through to the life
    // check, and with a life left and no valid win the run simply goes on.
    if (won && !game.mainBallIntoBag) {
        if (HeroModeFunction* hero = HeroModeFunction::Instance()) {
            // Both updates must come before StarCount, which reads the conditions as they stand;
            // counted earlier, a condition that the win itself completes would be missing.
            hero->UpdateCond(HeroStageCondType::Win, nullptr, nullptr);
            hero->UpdateCond();
        }
        const int stars = StarCount();
        if (result) result->StarCount = stars;
        if (game.GameResult) game.GameResult->Complete = true;
        Report(stars);
    } else if (PlayerHP() < 1) {
        const int stars = StarCount();
        if (result) result->StarCount = stars;
        if (game.GameResult) game.GameResult->Complete = true;
        // The fail window is for a boss run without stars. A lost run that earned at least one
        // star is still reported like a win.
        if (game._reporterType == 0 && stars == 0) {
            HeroModeFailWindow::OpenNew(BossOf(game._args));
            return;
        }
        if (stars > 0) {
            const std::string stageID = std::to_string(game.Stage->StageID);
            AnalyticsTools::Instance().OnEventWithDistinct("n_firstclearancediamondmuseum", stageID);
            AnalyticsTools::Instance().OnEvent("n_totalclearancediamondmuseum", stageID);
        }
        Report(stars);
    }
}

void HeroGame::Report(int stars) {
    GameCtl& game = Game();
    if (game._reporterType == 0) {
        HeroReportWindow::OpenNew(BossOf(game._args));
        return;
    }
    // When no reporter can be attached, one already held by the game is used; with neither,
    // nothing is reported.
    if (GameReporter* reporter = StageModes::AttachReporter(StageModes::kTreasureReporter, *gameObject()))
        game._gameReporter = reporter;
    if (!game._gameReporter) return;
    // The actions run later from the reporter, when the game may be gone, so they hold a Ref and
    // test it first.
    engine::Ref<GameCtl> self(&game);
    std::vector<std::function<void()>> actions = {
        [self] {
            if (!self) return;
            self->QuitGame();
            if (UIMgr* ui = UIMgr::Instance()) {
                if (ui->MapContainer) ui->MapContainer->gameObject()->SetActive(true);
                if (ui->SceneContainer) ui->SceneContainer->SetActive(true);
            }
        },
        [self] {
            if (self) self->ResetStage(false);
        },
    };
    // The order of the actions matters to the reporter: quitting is at index 0 and restarting at
    // index 1.
    game._gameReporter->DoReport(actions, stars);
}

namespace HeroStages {

void InstallStageModes() {
    StageModes::Register(StageType::Hero, [](engine::GameObject& game) -> GameLogic* {
        return game.AddComponent<HeroGame>();
    });
}

}  // namespace HeroStages

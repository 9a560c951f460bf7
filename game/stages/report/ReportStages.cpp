/*
 * Turns a won table into stars, fills the caller's result and shows the star report. Both Evaluate
 * methods return at once on a loss and share CountStars, which leaves the task codes and the count
 * on GameCtl and passes the count on to the user data. The result's fields are set before the
 * report shows, and the three-star path also raises StageWin in between. InstallStageModes
 * supplies the factories that attach the matching logic to the game object they are given.
 */
#include "stages/report/ReportStages.h"

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_User.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "match/GameCtl.h"
#include "match/StageModes.h"
#include "match/TurnRules.h"
#include "services/AnalyticsTools.h"
#include "stages/config/LocalData_NormalStar.h"
#include "stages/hero/HeroModeFunction.h"
#include "ui/UIMgr.h"

namespace {

void ShowStarReport() {
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->normalStarReportWindow) ui->normalStarReportWindow->Show(true, WindowBase::kFadeTime);
}

// The three task codes of the stage and how many the table as it stands meets, kept as the stage's
// stars (the best count stays).
void CountStars(GameCtl& game, int lives) {
    // Cleared first, so a second evaluation of the stage starts from zero instead of adding to the
    // old stars. Without a task row the count stays 0, and that 0 is still passed to the user
    // data.
    game.normalStarList.clear();
    game.normalStarNum = 0;
    auto row = LocalData_NormalStar::Instance().GetNormalStarListConfig(game.Stage->StageID);
    if (!row) {
        engine::Log::Warningf("Three-star stage {} has no task row: no star is counted", game.Stage->StageID);
    } else {
        const bool won = game.IsWin();
        const bool allCombo = game.IsAllCombo();
        for (const std::string* task : {&row->task1, &row->task2, &row->task3}) {
            game.normalStarList.push_back(*task);
            // Every code is listed, met or not. With the first and third met, the list holds three
            // codes and the count is 2.
            if (TurnRules::NormalStarTaskMet(*task, won, allCombo, lives)) ++game.normalStarNum;
        }
    }
    UserDataMgr::SetNormalStar(game.Stage->StageID, game.normalStarNum);
    // The count becomes part of the event names: two stars send n_levelfirststar2 and
    // n_levelstar2. No star sends neither.
    if (game.normalStarNum >= 1 && game.normalStarNum <= 3) {
        const std::string n = std::to_string(game.normalStarNum);
        AnalyticsTools::Instance().OnEventWithDistinct("n_levelfirststar" + n, game._nodeID);
        AnalyticsTools::Instance().OnEvent("n_levelstar" + n, game._nodeID);
    }
}

}  // namespace

void ThreeStarGame::OnLoad() {
    GameLogic::OnLoad();
    if (HeroModeFunction* hero = HeroModeFunction::Instance()) hero->Init();
}

void ThreeStarGame::OnLastLifeLost() {
    OpenOutOfLives();
    GameCtl& game = Game();
    // True when the whole ball list is just one longer than the target balls still on the table,
    // so none of them has been potted. With 15 on the table and 16 in the list the event goes out;
    // with 14 it does not.
    if (game.GetTableAllTargetBall().size() + 1 == game.AllBallCtlList.size())
        AnalyticsTools::Instance().OnEvent("n_notargetballinbag", std::to_string(game.Stage->StageID));
}

void ThreeStarGame::Evaluate(bool won) {
    if (!won) return;
    GameCtl& game = Game();
    CountStars(game, PlayerHP());
    auto* result = dynamic_cast<NormalStarGameResult*>(game.GameResult.get());
    // DecideAllCombo gets the result's own flag, or null when the result is of another type. Its
    // return value then serves the analytics, the user data and the event alike.
    const bool allCombo = DecideAllCombo(result ? &result->AllCombo : nullptr);
    if (allCombo)
        AnalyticsTools::Instance().OnEventWithDistinct("n_levelclearance",
                                                       std::to_string(game.Stage->StageID));
    UserDataMgr::SetNormalStarStageAllCombo(game.Stage->StageID, allCombo);
    if (game.GameResult) game.GameResult->Complete = true;
    EventMgr::Tigger(GameEvent::StageWin, allCombo);
    ShowStarReport();
}

void RewardStageGame::Evaluate(bool won) {
    if (!won) return;
    GameCtl& game = Game();
    CountStars(game, PlayerHP());
    // A reward stage's all-combo needs the cue ball in a bag and exactly one life below the
    // default: with a default of 5, 4 passes while 5 and 3 fail. The other branch clears the
    // controller's flag, so an earlier run's value does not linger.
    if (game.mainBallIntoBag && PlayerHP() == LocalData_User::Default_HP - 1) {
        game.isAllComboSpecial = true;
        if (auto* result = dynamic_cast<RewardGameResult*>(game.GameResult.get())) result->AllCombo = true;
    } else {
        game.isAllComboSpecial = false;
    }
    if (game.GameResult) game.GameResult->Complete = true;
    ShowStarReport();
}

namespace ReportStages {

void InstallStageModes() {
    StageModes::Register(StageType::Normal, [](engine::GameObject& game) -> GameLogic* {
        return game.AddComponent<GameLogic>();
    });
    StageModes::Register(StageType::NormalThreeStar, [](engine::GameObject& game) -> GameLogic* {
        return game.AddComponent<ThreeStarGame>();
    });
    StageModes::Register(StageType::RewardStage, [](engine::GameObject& game) -> GameLogic* {
        return game.AddComponent<RewardStageGame>();
    });
}

}  // namespace ReportStages

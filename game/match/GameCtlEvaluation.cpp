// The match controller's judgement at the end of every shot (PowerEnd), per stage type, and the
// closing steps that store the table as it now stands.
#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_User.h"
#include "data/io/SaveHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "match/GameCtl.h"
#include "match/GameLogic.h"
#include "match/GameReporter.h"
#include "match/MatchHooks.h"
#include "match/TurnRules.h"
#include "services/AnalyticsTools.h"
#include "stages/config/LocalData_NormalStar.h"
#include "table/balls/BallCtlBase.h"
#include "ui/UIMgr.h"

namespace {

int PlayerHP() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->HP : 0;
}

void ShowWindow(engine::Ref<WindowBase> UIMgr::*window) {
    UIMgr* ui = UIMgr::Instance();
    if (ui && (ui->*window)) (ui->*window)->Show(true, WindowBase::kFadeTime);
}

}  // namespace

void GameCtl::OnPowerEnd(const std::any&) {
    if (!Stage) return;
    if (!VideoPlaying) EvaluateShot();
    // A report may have left the stage already.
    if (!Stage) return;

    mainBallIntoBag = false;
    ShowCue();
    GameState = ::GameState::Operate;
    RefreshCueDirection();
    StoreTable();
    if (Stage->Type == StageType::Constellation)
        SaveHelper<::Stage>().SaveToJsonFile2(
            *Stage, "Constellation" + std::to_string(Stage->StageID) + "Stage.json");
    if (_gameLogic) _gameLogic->OnPowerEnd();
}

void GameCtl::EvaluateShot() {
    const bool won = IsWin();
    switch (Stage->Type) {
        case StageType::Normal:
            EvaluateNormal(won);
            break;
        case StageType::Special:
            if (!isEditor) EvaluateSpecial(won);
            break;
        case StageType::Hero:
            EvaluateHero(won);
            break;
        case StageType::Constellation:
            EvaluateConstellation(won);
            break;
        case StageType::NormalThreeStar:
            EvaluateNormalThreeStar(won);
            break;
        case StageType::RewardStage:
            EvaluateReward(won);
            break;
        default:
            // The ring modes and the duel judge their own ends.
            break;
    }
}

bool GameCtl::DecideAllCombo(bool* resultAllCombo) {
    bool allCombo;
    if (mainBallIntoBag && PlayerHP() == LocalData_User::Default_HP - 1) {
        // The only life lost was the one this shot's cue ball cost.
        isAllComboSpecial = true;
        allCombo = true;
    } else {
        isAllComboSpecial = false;
        allCombo = IsAllCombo();
    }
    if (resultAllCombo) *resultAllCombo = allCombo;
    return allCombo;
}

void GameCtl::EvaluateNormal(bool won) {
    if (!won) return;
    auto* result = dynamic_cast<NormalGameResult*>(GameResult.get());
    const bool allCombo = DecideAllCombo(result ? &result->AllCombo : nullptr);
    if (GameResult) GameResult->Complete = true;
    EventMgr::Tigger(GameEvent::StageWin, allCombo);
    ShowWindow(&UIMgr::ReportWindow);
}

void GameCtl::EvaluateSpecial(bool won) {
    const auto& ring = MatchHooks::Instance().SpecialStageFunction.CueBallRing;
    const RingStanding standing = ring ? ring() : RingStanding{};
    if (won && standing.isStaying && !isHitErrorState) {
        if (auto* result = dynamic_cast<SpecialGameResult*>(GameResult.get()))
            result->IsCenter = standing.index == 0;
        EventMgr::Tigger(GameEvent::SpecialStageWin, _args);
    } else {
        EventMgr::Tigger(GameEvent::SpecialStageFailed);
    }
}

void GameCtl::EvaluateHero(bool won) {
    const HeroModeHooks& hero = MatchHooks::Instance().HeroModeFunction;
    auto starCount = [&hero] { return hero.GetStarCount ? hero.GetStarCount() : 0; };
    auto* result = dynamic_cast<HeroGameResult*>(GameResult.get());
    if (won && !mainBallIntoBag) {
        if (hero.UpdateCond) {
            hero.UpdateCond(HeroStageCondType::Win);
            hero.UpdateCond(std::nullopt);
        }
        const int stars = starCount();
        if (result) result->StarCount = stars;
        if (GameResult) GameResult->Complete = true;
        HeroReport(stars);
    } else if (PlayerHP() < 1) {
        const int stars = starCount();
        if (result) result->StarCount = stars;
        if (GameResult) GameResult->Complete = true;
        if (_reporterType == 0 && stars == 0) {
            if (const auto& open = MatchHooks::Instance().HeroWindows.OpenFailWindow) open(_args);
            return;
        }
        if (stars > 0) {
            const std::string stageID = std::to_string(Stage->StageID);
            AnalyticsTools::Instance().OnEventWithDistinct("n_firstclearancediamondmuseum", stageID);
            AnalyticsTools::Instance().OnEvent("n_totalclearancediamondmuseum", stageID);
        }
        HeroReport(stars);
    }
}

void GameCtl::HeroReport(int stars) {
    const HeroWindowHooks& windows = MatchHooks::Instance().HeroWindows;
    if (_reporterType == 0) {
        if (windows.OpenReportWindow) windows.OpenReportWindow(_args);
        return;
    }
    if (windows.AttachTreasureReporter) _gameReporter = windows.AttachTreasureReporter(*gameObject());
    if (!_gameReporter) return;
    engine::Ref<GameCtl> self(this);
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
    _gameReporter->DoReport(actions, stars);
}

void GameCtl::EvaluateConstellation(bool won) {
    const ConstellationWindowHooks& windows = MatchHooks::Instance().ConstellationWindows;
    if (!won) {
        if (PlayerHP() >= 1) return;
        if (windows.OpenFailWindow) windows.OpenFailWindow();
        EventMgr::Tigger(GameEvent::ConstellationFailed);
        return;
    }
    UserDataMgr::SetRewardConstellList(Stage->StageID);
    if (GameResult) GameResult->Complete = true;
    EventMgr::Tigger(GameEvent::ConstellationWin, IsAllCombo());
    if (windows.OpenWinWindow) windows.OpenWinWindow();
    AnalyticsTools::Instance().OnEvent("n_clearancezodiac", std::to_string(Stage->StageID));
}

void GameCtl::EvaluateNormalThreeStar(bool won) {
    if (!won) return;
    SetNormalStarNum();
    auto* result = dynamic_cast<NormalStarGameResult*>(GameResult.get());
    const bool allCombo = DecideAllCombo(result ? &result->AllCombo : nullptr);
    if (allCombo)
        AnalyticsTools::Instance().OnEventWithDistinct("n_levelclearance", std::to_string(Stage->StageID));
    UserDataMgr::SetNormalStarStageAllCombo(Stage->StageID, allCombo);
    if (GameResult) GameResult->Complete = true;
    EventMgr::Tigger(GameEvent::StageWin, allCombo);
    ShowWindow(&UIMgr::normalStarReportWindow);
}

void GameCtl::EvaluateReward(bool won) {
    if (!won) return;
    SetNormalStarNum();
    if (mainBallIntoBag && PlayerHP() == LocalData_User::Default_HP - 1) {
        isAllComboSpecial = true;
        if (auto* result = dynamic_cast<RewardGameResult*>(GameResult.get())) result->AllCombo = true;
    } else {
        isAllComboSpecial = false;
    }
    if (GameResult) GameResult->Complete = true;
    ShowWindow(&UIMgr::normalStarReportWindow);
}

void GameCtl::SetNormalStarNum() {
    normalStarList.clear();
    normalStarNum = 0;
    auto row = LocalData_NormalStar::Instance().GetNormalStarListConfig(Stage->StageID);
    if (!row) {
        engine::Log::Warningf("Three-star stage {} has no task row: no star is counted", Stage->StageID);
    } else {
        const bool won = IsWin();
        const bool allCombo = IsAllCombo();
        for (const std::string* task : {&row->task1, &row->task2, &row->task3}) {
            normalStarList.push_back(*task);
            if (TurnRules::NormalStarTaskMet(*task, won, allCombo, PlayerHP())) ++normalStarNum;
        }
    }
    UserDataMgr::SetNormalStar(Stage->StageID, normalStarNum);
    if (normalStarNum >= 1 && normalStarNum <= 3) {
        const std::string n = std::to_string(normalStarNum);
        AnalyticsTools::Instance().OnEventWithDistinct("n_levelfirststar" + n, _nodeID);
        AnalyticsTools::Instance().OnEvent("n_levelstar" + n, _nodeID);
    }
}

void GameCtl::StoreTable() {
    for (const auto& ball : AllBallCtlList) {
        if (!ball || !ball->Ball()) continue;
        engine::Transform* t = ball->transform();
        ball->Ball()->Point = WholeDefine::Point3(t->localPosition());
        ball->Ball()->Rotate = WholeDefine::Point3(t->localEulerAngles());
        // The ball takes the stored angles back: the next shot then starts from exactly what the
        // record holds, as a replay or a regret laid out from it does (a sphere's inertia is turned
        // with its rotation, so a rounded rotation would drift the shot in the last digits).
        ball->SetRotate(ball->Ball()->Rotate);
    }
}

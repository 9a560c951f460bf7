/*
 * Runs the duel as a stage mode on top of the referee, AIFrame. OnTableBuilt raises AIStageLoadOK,
 * which starts the referee's set-up; turn questions are then answered from its isPlayerRound. Pots
 * reach OnPot while the shot still runs and feed the combo, and the referee's AIGameOver ends the
 * duel here with the report window, the match result and the stored stars.
 */
#include "ai/duel/AIDuelGame.h"

#include <optional>

#include "ai/duel/AIFrame.h"
#include "ai/windows/AIReporter.h"
#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "match/GameCtl.h"
#include "match/StageModes.h"
#include "match/TurnRules.h"
#include "table/balls/MainBallCtl.h"
#include "ui/WindowMgr.h"

void AIDuelGame::Awake() {
    EventMgr::Add(GameEvent::AIGameOver, this, &AIDuelGame::OnAIGameOver);
}

void AIDuelGame::OnDestroy() {
    EventMgr::Remove(GameEvent::AIGameOver, this, &AIDuelGame::OnAIGameOver);
}

void AIDuelGame::OnLoad() {
    GameLogic::OnLoad();
    if (const auto& player = UserDataMgr::PlayerData()) player->AIStageLoadOK = true;
}

void AIDuelGame::OnTableBuilt() {
    EventMgr::Tigger(GameEvent::AIStageLoadOK);
}

bool AIDuelGame::IsPlayerRound() const {
    // Without a referee the round counts as the player's, so shots and combos still have an owner.
    AIFrame* frame = AIFrame::Instance();
    return !frame || frame->isPlayerRound;
}

BoutType AIDuelGame::ShotBoutType() const {
    return IsPlayerRound() ? BoutType::Player : BoutType::AI;
}

bool AIDuelGame::AimNextTurn() {
    EventMgr::Tigger(GameEvent::AIAimTargetBall);
    return true;
}

void AIDuelGame::OnPot(const WholeDefine::BallIntoBagParameter& pot) {
    GameCtl& game = Game();
    auto bout = game.GetBout();
    if (!bout) return;
    // isShowCombo closes the combo for the rest of a bout, and a new bout id opens it again. Three
    // counting pots in one shot therefore raise currentCombo by 1, not 3.
    if (bout->boutID != game.currentBout) {
        game.currentBout = bout->boutID;
        game.isShowCombo = false;
    } else if (game.isShowCombo) {
        return;
    }
    if (!IsPlayerRound()) {
        game.currentCombo = 0;
        return;
    }
    AIFrame* frame = AIFrame::Instance();
    const AIPKStage group = frame ? frame->playerSelect : AIPKStage::None;
    const bool finished = frame && frame->isPlayerFinish;
    BallCtlBase* first = frame ? frame->firstCrashBall.Get() : nullptr;
    std::optional<BallType> firstType;
    if (first && first->Ball()) firstType = first->Ball()->GetBallType();
    if (!pot.ballCtl->Ball()) return;
    switch (TurnRules::JudgeDuelPot(group, finished, pot.ballCtl->Ball()->GetBallType(), firstType)) {
        // A foul also closes the bout, so a later good pot of the same shot cannot count.
        // DoesNotCount leaves it open for the next pot.
        case TurnRules::DuelPot::FoulTurn:
            game.isShowCombo = true;
            return;
        case TurnRules::DuelPot::Counts:
            game.isShowCombo = true;
            ++game.currentCombo;
            if (!game.VideoPlaying) EventMgr::Tigger(GameEvent::Combo, game.currentCombo);
            return;
        case TurnRules::DuelPot::DoesNotCount:
            return;
    }
}

void AIDuelGame::OnAllBallStop() {
    if (const auto& player = UserDataMgr::PlayerData()) player->IsUsePowerProp = false;
    GameCtl& game = Game();
    if (game.MainBallCtl && game.MainBallCtl->Ball() && game.MainBallCtl->Ball()->IntoBag)
        game.PutBackPottedCueBall();
}

void AIDuelGame::OnAIGameOver(const std::any& argument) {
    // The argument must hold exactly a bool, as AIFrame::GameOver sends it; with another type
    // nothing is recorded.
    const auto* won = std::any_cast<bool>(&argument);
    if (!won) return;
    // Star tasks met, read from the referee; without one this stays 0.
    int stars = 0;
    AIFrame* frame = AIFrame::Instance();
    if (frame)
        for (bool star : frame->GetPlayerStar())
            stars += star ? 1 : 0;
    WindowMgr* windows = WindowMgr::Instance();
    if (AIReporter* report = windows ? windows->CreateWindow<AIReporter>() : nullptr) {
        report->Open();
        report->setReport(*won ? 3 : 0);
    } else {
        engine::Log::Error("The duel's result window cannot be made");
    }
    GameCtl& game = Game();
    if (game.GameResult) game.GameResult->Complete = *won;
    if (auto* result = dynamic_cast<AIGameResult*>(game.GameResult.get())) result->StarCount = *won ? 3 : 0;
    if (const auto& player = UserDataMgr::PlayerData())
        UserDataMgr::SetAIStageStar(player->AIStageUID, stars);
}

namespace DuelStages {

void InstallStageModes() {
    StageModes::Register(StageType::AI, [](engine::GameObject& game) -> GameLogic* {
        return game.AddComponent<AIDuelGame>();
    });
}

}  // namespace DuelStages

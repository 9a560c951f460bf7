/*
 * Judges a lucky-ring shot by the state of the ring that SpecialStageFunction holds and announces
 * the outcome as a win or a failure event.
 */
#include "stages/ring/LuckyRingGame.h"

#include "core/EventMgr.h"
#include "engine/core/GameObject.h"
#include "match/GameCtl.h"
#include "stages/ring/RingCtl.h"
#include "stages/ring/SpecialStageFunction.h"

void LuckyRingGame::OnLoad() {
    function = gameObject()->AddComponent<SpecialStageFunction>();
}

void LuckyRingGame::Evaluate(bool won) {
    GameCtl& game = Game();
    if (game.isEditor) return;
    RingCtl* ring = function ? function->RingCtl.Get() : nullptr;
    if (won && ring && ring->IsStaying() && !game.isHitErrorState) {
        // IsStaying has just refreshed index, so 0 here means the ball lies in the centre zone.
        // LuckyCtrl::OnResult advances the sequence only when IsCenter is set.
        if (auto* result = dynamic_cast<SpecialGameResult*>(game.GameResult.get()))
            result->IsCenter = ring->index == 0;
        EventMgr::Tigger(GameEvent::SpecialStageWin, game._args);
    } else {
        EventMgr::Tigger(GameEvent::SpecialStageFailed);
    }
}

void LuckyRingGame::OnClear() {
    if (function) engine::Destroy(function.Get());
    function = nullptr;
}

/*
 * Sorts out what a collider entering a pocket means. OnTriggerEnter finds the object that carries
 * the ball, ignores whatever has neither ball tag, and then lets the game state choose between a
 * quiet correction and a real pot, which calls IntoBag on the ball and raises an event for the
 * listeners.
 */
#include "table/BagCtl.h"

#include "core/EventMgr.h"
#include "core/WholeDefine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "services/AnalyticsTools.h"
#include "table/TableLayers.h"
#include "table/TableMatchState.h"
#include "table/balls/MainBallCtl.h"
#include "table/balls/TargetBallCtl.h"

engine::Vector3 BagCtl::GetAutoAimPoint() const {
    return autoAimPointTrans ? autoAimPointTrans->position() : transform()->position();
}

void BagCtl::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::Rigidbody* body = other->attachedRigidbody();
    // The collider may sit on a child of the ball, so the tag and the controller are looked up on
    // the rigidbody's object when there is one.
    engine::GameObject* go = body ? body->gameObject() : other->gameObject();
    const bool isCue = go->CompareTag(TableTags::MainBall);
    if (!isCue && !go->CompareTag(TableTags::Ball)) return;

    const TableMatchState& match = TableMatchState::Get();
    if (match.GetGameState() != GameState::Active) {
        auto* ball = go->GetComponent<BallCtlBase>();
        if (!ball) return;
        // A cue ball without a record has no position to return to and takes the other branch.
        if (isCue && ball->Ball()) {
            ball->SetPos(ball->Ball()->Point);
            ball->Sleep();
        } else {
            ball->HideOutsideShot();
        }
        return;
    }
    // Tested after the game state, so a closed pocket still corrects balls outside a shot.
    if (match.IsForbidenBag(bagType)) return;
    if (isCue) {
        if (TableMatchState::IsStageType(StageType::RewardStage)) return;
        auto* cue = go->GetComponent<MainBallCtl>();
        if (!cue) return;
        const WholeDefine::BallIntoBagParameter parameter{cue, this};
        cue->IntoBag(this);
        // Raised after IntoBag has returned, so listeners run once the ball has handled its pot.
        EventMgr::Tigger(GameEvent::MainBallIntoBag, parameter);
        AnalyticsTools::Instance().OnEvent("n_levelmaininbag", match.GetNodeID());
        return;
    }
    auto* target = go->GetComponent<TargetBallCtl>();
    if (!target) return;
    const WholeDefine::BallIntoBagParameter parameter{target, this};
    target->IntoBag(this);
    EventMgr::Tigger(GameEvent::TargetBallIntoBag, parameter);
}

/*
 * Turns a contact with the collector into a potted ball. OnCollisionEnter passes on objects that
 * carry a BallCtlBase, and Land sets the record's IntoBag, which also turns away later bounces.
 */
#include "table/TubeDestoryCtl.h"

#include "core/EventMgr.h"
#include "engine/core/GameObject.h"
#include "table/TableLayers.h"
#include "table/balls/BallCtlBase.h"

void TubeDestoryCtl::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* go = collision.gameObject();
    if (!go) return;
    if (auto* ball = go->GetComponent<BallCtlBase>()) Land(*ball);
}

void TubeDestoryCtl::Land(BallCtlBase& ball) {
    // A ball bounces on the collector: only its first landing pots it.
    if (!ball.Ball() || ball.Ball()->IntoBag) return;
    engine::GameObject* go = ball.gameObject();
    if (go->CompareTag(TableTags::MainBall)) {
        ball.Sleep();
        ball.Ball()->IntoBag = true;
        return;
    }
    if (!go->CompareTag(TableTags::Ball)) return;
    const int number = ball.Ball()->Number;
    if (number == 8) {
        // The black ball is marked without raising the event.
        ball.Ball()->IntoBag = true;
    } else if (number != 0) {
        // Set before the event, so handlers already find the ball potted.
        ball.Ball()->IntoBag = true;
        EventMgr::Tigger(GameEvent::AIstageTargetBallIntoBag, number);
    }
}

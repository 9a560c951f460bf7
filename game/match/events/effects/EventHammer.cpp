/*
 * Picks one object ball still on the table, takes it out of play and reports it potted at once,
 * while the hammer's show runs on beside a lookalike. PlayExcute collects the candidates,
 * ChooseTarget picks one, and MakeFakeBall and KnockIn handle the copy and the real ball. The show
 * itself is a chain of callbacks that touches no match state: 0.5 s of flight, 1 s to Hit and 2 s
 * more to the removal, 3.5 s in all.
 */
#include "match/events/effects/EventHammer.h"

#include <cmath>
#include <string>

#include "core/EventMgr.h"
#include "core/WholeDefine.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/res/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "match/GameCtl.h"
#include "table/BagCtl.h"
#include "table/TableCtl.h"
#include "table/TableLayers.h"
#include "table/balls/BallAttenuationCtl.h"
#include "table/balls/TargetBallCtl.h"

namespace {

constexpr float kMoveTime = 0.5f;
constexpr float kHitAfter = 1.0f;
constexpr float kCompletedAfterHit = 2.0f;

// Falls back to the pocket's own position when it has no drop point, and to the world origin when
// the table has no such pocket.
engine::Vector3 DropPoint(const TableCtl& table, BagType bag) {
    BagCtl* ctl = table.GetBag(bag);
    if (!ctl) return engine::Vector3::zero;
    return ctl->intoPos ? ctl->intoPos->position() : ctl->transform()->position();
}

engine::Vector3 PositionOf(const BallCtlBase* ball) {
    return ball->transform()->position();
}

// Whether an obstacle stands between p and the ball.
bool Obstructed(const engine::Vector3& p, const BallCtlBase* ball) {
    const engine::Vector3 to = PositionOf(ball) - p;
    // The ray is only as long as the way to the ball's centre, so an obstacle behind the ball does
    // not count.
    return engine::Physics::Raycast(p, to, to.magnitude(), 1 << TableLayers::Obstacle);
}

// Takes the first hit in list order, not the nearest; null means that no ball in the list is
// hidden, or that the list is empty.
BallCtlBase* FirstObstructed(const engine::Vector3& from, const std::vector<BallCtlBase*>& balls) {
    for (BallCtlBase* ball : balls)
        if (Obstructed(from, ball)) return ball;
    return nullptr;
}

// The quarter of the table in front of a pocket: two thirds of a top half's width, half its depth.
bool InPocketArea(const TableCtl& table, BagType bag, const engine::Vector3& at) {
    const engine::Vector3 leftTop = DropPoint(table, BagType::LeftTop);
    // Pockets 15 apart along the top half and 15 apart from top to bottom give a box with w = 10
    // and h = 7.5.
    const float w = (DropPoint(table, BagType::Top) - leftTop).magnitude() * 2 / 3;
    const float h = (DropPoint(table, BagType::LeftBottom) - leftTop).magnitude() / 2;
    // Rows are indexed by the value of BagType, so they must keep its order. A shift of half a box
    // puts a corner pocket on the corner of its box, and a middle pocket at the middle of one
    // side.
    static constexpr float kTowardsTable[6][2] = {{0.5f, -0.5f}, {0, -0.5f}, {-0.5f, -0.5f},
                                                  {0.5f, 0.5f},  {0, 0.5f},  {-0.5f, 0.5f}};
    const engine::Vector3 drop = DropPoint(table, bag);
    const auto& shift = kTowardsTable[static_cast<int>(bag)];
    const float cx = drop.x + shift[0] * w;
    const float cz = drop.z + shift[1] * h;
    // Height is ignored, and a ball exactly on the border counts as outside.
    return at.x > cx - w / 2 && at.x < cx + w / 2 && at.z > cz - h / 2 && at.z < cz + h / 2;
}

}  // namespace

// Works in falling priority: a ball near the pocket that is hidden from it, then any candidate
// hidden from the cue ball, then the one farthest from the pocket. A single candidate is returned
// untested and an empty list gives null. The site is used as an index into a table of six, so it
// must be 0 to 5.
BallCtlBase* EventHammer::ChooseTarget(const std::vector<BallCtlBase*>& candidates, const TableCtl& table,
                                       int site) {
    if (candidates.empty()) return nullptr;
    if (candidates.size() == 1) return candidates.front();
    const auto bag = static_cast<BagType>(site);
    GameCtl* game = GameCtl::Instance();
    const engine::Vector3 cue =
        game && game->MainBallCtl ? game->MainBallCtl->transform()->position() : engine::Vector3::zero;
    std::vector<BallCtlBase*> near;
    for (BallCtlBase* ball : candidates)
        if (InPocketArea(table, bag, PositionOf(ball))) near.push_back(ball);
    BallCtlBase* obstructed = nullptr;
    if (!near.empty()) obstructed = FirstObstructed(DropPoint(table, bag), near);
    if (!obstructed) obstructed = FirstObstructed(cue, candidates);
    if (obstructed) return obstructed;
    const engine::Vector3 drop = DropPoint(table, bag);
    BallCtlBase* farthest = candidates.front();
    float best = -1;
    for (BallCtlBase* ball : candidates) {
        const float distance = (PositionOf(ball) - drop).magnitude();
        // Strict, so of two balls equally far away the earlier in the list wins. Starting from -1
        // lets the first ball through even at distance 0.
        if (distance > best) {
            best = distance;
            farthest = ball;
        }
    }
    return farthest;
}

void EventHammer::PlayExcute() {
    GameCtl* game = GameCtl::Instance();
    std::vector<BallCtlBase*> candidates;
    if (game) {
        for (const auto& ball : game->AllBallCtlList) {
            // Drops entries whose object is gone, that carry no ball record, or that are already
            // potted.
            if (!ball || !ball->Ball() || ball->Ball()->IntoBag) continue;
            if (ball->Ball()->GetBallType() == BallType::Main) continue;
            candidates.push_back(ball.Get());
        }
    }
    BallCtlBase* target = nullptr;
    if (game && game->TableCtl) {
        BagEventCtl* ctl = Controller();
        target = ChooseTarget(candidates, *game->TableCtl, ctl ? ctl->GetNextSite() : 0);
    }
    // A target exists only if the game and its table do, so the code below this return may use
    // game without another test.
    if (!target) {
        DestroySelf();
        return;
    }
    targetBall = target->gameObject();
    MakeFakeBall(*target);
    // The end point is taken before KnockIn runs, since that call sends the real ball down to y =
    // -10.
    engine::TweenMove(transform(), PositionOf(target), kMoveTime)->SetId("EventHammer")->OnComplete([this] {
        MoveDone();
    });
    KnockIn(*target);
    game->PowerEndDelay = kTurnHeldOpen;
}

void EventHammer::MakeFakeBall(const BallCtlBase& target) {
    engine::Transform* hold = transform()->Find("anim/ballHit");
    auto source = engine::Resources::Load<engine::GameObject>("Prefabs/Ball/Ball_" +
                                                              std::to_string(target.Ball()->Number));
    // Without the mount or the prefab the hammer plays with no copy, and fakerBall stays empty.
    if (!hold || !source) return;
    engine::GameObject* fake = engine::Instantiate(source.get(), hold);
    fake->SetTag("Untagged");
    // A picture only: nothing of it takes part in the match or the physics.
    if (auto* ball = fake->GetComponent<BallCtlBase>()) engine::DestroyImmediate(ball);
    if (auto* collider = fake->GetComponent<engine::Collider>()) engine::DestroyImmediate(collider);
    if (auto* damping = fake->GetComponent<BallAttenuationCtl>()) engine::DestroyImmediate(damping);
    if (auto* body = fake->GetComponent<engine::Rigidbody>()) engine::DestroyImmediate(body);
    fakerBall = fake;
}

void EventHammer::KnockIn(BallCtlBase& target) {
    engine::GameObject* go = target.gameObject();
    go->SetLayer(TableLayers::IntoBag);
    if (target.rgd) target.rgd->SetConstraints(engine::RigidbodyConstraints::None);
    const engine::Vector3 below{0, -10, 0};
    target.transform()->SetPosition(below);
    if (target.rgd) target.rgd->SetPosition(below);
    target.Sleep();
    target.Ball()->IntoBag = true;
    engine::GameObject* pocket = engine::GameObject::Find(kReportedPocket);
    BagCtl* bag = pocket ? pocket->GetComponent<BagCtl>() : nullptr;
    if (!bag) {
        engine::Log::Errorf("The hammer's pocket \"{}\" is not on the table: the pot is not reported",
                            kReportedPocket);
        return;
    }
    // Comes last, so that whoever handles the event finds the ball already moved off the table and
    // marked IntoBag.
    EventMgr::Tigger(GameEvent::TargetBallIntoBag, WholeDefine::BallIntoBagParameter{&target, bag});
}

void EventHammer::MoveDone() {
    if (engine::Animator* anim = Anim()) {
        // The upper bound is exclusive, so the value is 2 to 6. It is set before the trigger, so
        // the transition can already read it.
        anim->SetInteger("effect", engine::Random::Range(2, 7));
        anim->SetTrigger("once");
    }
    // Stands outside the test, so that the object is removed on time even when it has no animator.
    Invoke(&EventHammer::Hit, kHitAfter);
}

void EventHammer::Hit() {
    Invoke(&EventHammer::OnEventExcutedAnimCompleted, kCompletedAfterHit);
}

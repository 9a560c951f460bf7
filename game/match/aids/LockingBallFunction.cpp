/*
 * Works out which object ball and which pocket the player is aiming at by sweeping a ball-sized
 * sphere along the two guide lines. Evaluate runs on each aiming event, starts by forgetting the
 * pocket, then fills lockBallCtl and bagCtl from the sweeps and raises the HUD events on the way.
 * GetHollowIntoBagDire later reads both results, and Check stays false unless both were found. The
 * list hit is scratch space for one evaluation and must be empty again when it ends.
 */
#include "match/aids/LockingBallFunction.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "match/GameCtl.h"
#include "table/TableLayers.h"

namespace {

using engine::Vector3;

struct Approach {
    std::string_view edge;
    std::string_view hint;
    int code;
};

// Each cushion name stands in two rows and no pair is repeated, so the first match in ApproachCode
// is the only one.
constexpr std::array<Approach, 12> kApproaches = {{
    {"LeftTop", "LeftTop", 1},
    {"Left", "LeftTop", 2},
    {"Left", "LeftBottom", 3},
    {"LeftBottom", "LeftBottom", 4},
    {"LeftBottom", "Bottom", 5},
    {"RightBottom", "Bottom", 6},
    {"RightBottom", "RightBottom", 7},
    {"Right", "RightBottom", 8},
    {"Right", "RightTop", 9},
    {"RightTop", "RightTop", 10},
    {"RightTop", "Top", 11},
    {"LeftTop", "Top", 12},
}};

// The cushions are named "Edge_" and their side.
std::string_view SideName(const engine::GameObject* object) {
    // An empty name matches no row of the table, so a missing object simply yields no code. The
    // result is a view, meant for immediate comparison.
    if (!object) return {};
    std::string_view name = object->name();
    constexpr std::string_view prefix = "Edge_";
    if (name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
    return name;
}

bool Tagged(const engine::RaycastHit& h, std::string_view tag) {
    return h.gameObject() && h.gameObject()->CompareTag(tag);
}

BagCtl* BagOf(const engine::RaycastHit& h) {
    return h.gameObject() ? h.gameObject()->GetComponent<BagCtl>() : nullptr;
}

}  // namespace

void LockingBallFunction::Awake() {
    EventMgr::Add(GameEvent::SetPowerDire, this, &LockingBallFunction::OnEvaluate);
    EventMgr::Add(GameEvent::RegretBallEnd, this, &LockingBallFunction::OnEvaluate);
}

void LockingBallFunction::OnDestroy() {
    EventMgr::Remove(GameEvent::SetPowerDire, this, &LockingBallFunction::OnEvaluate);
    EventMgr::Remove(GameEvent::RegretBallEnd, this, &LockingBallFunction::OnEvaluate);
}

std::optional<int> LockingBallFunction::ApproachCode(std::string_view edgeName, std::string_view hintName) {
    for (const Approach& approach : kApproaches)
        if (approach.edge == edgeName && approach.hint == hintName) return approach.code;
    return std::nullopt;
}

Vector3 LockingBallFunction::GetHollowIntoBagDire() const {
    GameCtl* game = GameCtl::Instance();
    if (!Check() || !game || !game->MainBallCtl) return Vector3::zero;
    const Vector3 a = bagCtl->GetAutoAimPoint();
    const Vector3 b = lockBallCtl->transform()->position();
    // The unit vector is one ball diameter, twice kCastRadius. With the pocket at (10, 0, 0) and
    // the ball at (4, 0, 0) the ghost is at (3, 0, 0); a cue ball at (0, 0, -4) then gets the
    // direction (0.6, 0, 0.8).
    const Vector3 ghost = b + (b - a).normalized();
    Vector3 direction = (ghost - game->MainBallCtl->transform()->position()).normalized();
    direction.y = 0;
    return direction;
}

void LockingBallFunction::Evaluate() {
    // Cleared before any early return, so a pocket from the previous aim can never stay locked.
    bagCtl = nullptr;
    GameCtl* game = GameCtl::Instance();
    if (!game || !game->aimLineCtl || !game->targetBallLineCtl) return;
    engine::LineRenderer* objectLine = game->targetBallLineCtl->line.Get();
    engine::LineRenderer* cueLine = game->aimLineCtl->line.Get();
    // The object ball's line needs exactly two points to have a direction; without it nothing is
    // being aimed at and both locks are dropped.
    if (!objectLine || objectLine->positionCount() != 2 || !cueLine || cueLine->positionCount() < 2) {
        lockBallCtl = nullptr;
        hit.clear();
        return;
    }
    const Vector3 p0 = cueLine->GetPosition(0);
    const Vector3 d = (cueLine->GetPosition(1) - p0).normalized();
    // On a miss lockBallCtl keeps its old ball, but Check is still false because the pocket was
    // cleared above.
    if (!engine::Physics::SphereCast(p0, kCastRadius, d, hitInfo, kCastLength, 1 << TableLayers::Ball))
        return;
    if (Tagged(hitInfo, TableTags::Ball))
        if (auto* target = hitInfo.gameObject()->GetComponent<TargetBallCtl>()) lockBallCtl = target;

    const Vector3 t0 = objectLine->GetPosition(0);
    const Vector3 along = (objectLine->GetPosition(1) - t0).normalized();
    const int markers = (1 << TableLayers::Ball) | (1 << TableLayers::TableEdge) |
                        (1 << TableLayers::Pocket) | (1 << TableLayers::Hint);
    // Triggers are included, so markers and pockets count even when their colliders are triggers.
    const std::vector<engine::RaycastHit> cast = engine::Physics::SphereCastAll(
        t0, kCastRadius, along, kCastLength, markers, engine::QueryTriggerInteraction::Collide);
    for (const engine::RaycastHit& h : cast)
        if (Tagged(h, TableTags::Hint) || Tagged(h, TableTags::Edge) || Tagged(h, TableTags::Bag))
            hit.push_back(h);

    const bool crossesMouth =
        std::any_of(hit.begin(), hit.end(), [](const auto& h) { return Tagged(h, TableTags::Hint); });
    EventMgr::Tigger(GameEvent::CollisionEdgePosition, crossesMouth);

    const auto& player = UserDataMgr::PlayerData();
    const ::Stage* stage = game->Stage.get();
    // On an AI stage the work ends here unless it is the player's turn, and missing player data
    // counts as not the player's. The pocket stays null, so no locked direction is offered; the
    // mouth event above has already gone out.
    if (stage && stage->Type == StageType::AI && !(player && player->IsTurnPlayerHit)) {
        hit.clear();
        return;
    }
    // Only pockets are left after these two tests, since hit holds just three tags. Hiding comes
    // before HintStep, which may then show an indicator again.
    for (const engine::RaycastHit& h : hit)
        if (!Tagged(h, TableTags::Edge) && !Tagged(h, TableTags::Hint))
            EventMgr::Tigger(GameEvent::ShowIntoBagPosition, kHideIndicators);
    if (stage && stage->StageID == 2 && stage->Type == StageType::NormalThreeStar && player &&
        !player->isInToStage2)
        HintStep();

    // The pocket comes from the object ball's cast: a mouth marker, then the pocket right behind it.
    for (const engine::RaycastHit& h : cast) {
        // The code below reads cast[1], so a cast with fewer than two hits cannot name a pocket.
        if (!Tagged(h, TableTags::Hint) || cast.size() < 2) continue;
        if (Tagged(cast[1], TableTags::Bag)) {
            bagCtl = BagOf(cast[1]);
        } else if (Tagged(cast[1], TableTags::Edge)) {
            LineCtl::vector = hitInfo.point;
        }
    }
    if (Tagged(hitInfo, TableTags::Bag)) {
        bagCtl = BagOf(hitInfo);
        EventMgr::Tigger(GameEvent::SetIntoBag, true);
    } else if (Tagged(hitInfo, TableTags::Edge)) {
        LineCtl::vector = hitInfo.point;
        EventMgr::Tigger(GameEvent::SetIntoBag, false);
    }
    // New hits are appended, so anything left here would be mixed into the next evaluation.
    hit.clear();
}

void LockingBallFunction::HintStep() {
    // Every cushion on the line is paired with every mouth marker, and each pair found in the
    // table raises its own event. Edge_Left with a marker named LeftTop gives 2, while pairs
    // outside the table are passed over.
    for (const engine::RaycastHit& j : hit) {
        if (!Tagged(j, TableTags::Edge)) continue;
        for (const engine::RaycastHit& i : hit) {
            if (!Tagged(i, TableTags::Hint)) continue;
            if (auto code = ApproachCode(SideName(j.gameObject()), SideName(i.gameObject())))
                EventMgr::Tigger(GameEvent::ShowIntoBagPosition, *code);
        }
    }
}

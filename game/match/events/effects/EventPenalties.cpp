/*
 * Carries out the penalties that fly to their place, and the blocker that acts by standing at a
 * pocket. EventStartAnim holds the common path: the object waits enlarged at the origin, asks the
 * subclass for a Destination, flies there and calls Complete; no destination ends it without
 * effect. EventAddForbidenBag finishes by asking the controller for a blocker event on its
 * record's pocket. EventPunishForbidenBag marks its pocket in the controller when it starts, and
 * the marks are cleared again from KillTweens.
 */
#include "match/events/effects/EventPenalties.h"

#include <array>
#include <memory>

#include "data/UserDataMgr.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TransformTweens.h"
#include "match/GameCtl.h"
#include "match/GameEventManager.h"
#include "match/MatchHooks.h"
#include "match/events/BagEventFactory.h"
#include "table/BagCtl.h"
#include "table/TableLayers.h"

namespace {

constexpr float kStartAnimAfter = 1.0f;
constexpr float kMoveTime = 0.5f;
constexpr float kScaleTime = 0.4f;
constexpr float kBallClearance = 0.55f;
constexpr float kObstacleClearance = 2.5f;

// Where a blocker stands beside its pocket's drop point, and how it turns (none: as placed).
struct BlockerPose {
    engine::Vector3 offset;
    std::optional<engine::Vector3> euler;
};

// Indexed by the value of BagType, so the rows must keep its order.
const std::array<BlockerPose, 6> kBlockerPoses = {{
    {{0.6f, 0, -0.5f}, engine::Vector3(0, 310, -90)},
    {{0, 0, -0.7f}, std::nullopt},
    {{-0.6f, 0, -0.5f}, engine::Vector3(0, 45, -90)},
    {{0.6f, 0, 0.5f}, engine::Vector3(0, 225, -90)},
    {{0, 0, 0.7f}, engine::Vector3(0, 180, -90)},
    {{-0.6f, 0, 0.5f}, engine::Vector3(0, 135, -90)},
}};

// Layers are bit numbers while the physics queries take a set of bits: layer 3 becomes 8.
int MaskOf(int layer) {
    return 1 << layer;
}

}  // namespace

void EventStartAnim::PlayExcute() {
    transform()->SetPosition(engine::Vector3::zero);
    transform()->SetLocalScale(engine::Vector3::one * ShowScale());
    Invoke(&EventStartAnim::StartAnim, kStartAnimAfter);
}

void EventStartAnim::StartAnim() {
    // Asked for only after the pause, so a free spot is judged by the table as it is at take-off.
    const std::optional<engine::Vector3> to = Destination();
    if (!to) {
        DestroySelf();
        return;
    }
    engine::TweenMove(transform(), *to, kMoveTime)->SetId(TypeName())->OnComplete([this] { Complete(); });
    // Shrinking takes 0.4 s against 0.5 s for the move, so the object lands at its normal size.
    engine::TweenScale(transform(), 1.0f, kScaleTime)->SetId(TypeName());
}

// Obstacles need far more room than balls, 2.5 against 0.55, so each layer is tested with its own
// radius and one hit is enough to reject the spot.
bool EventPunishBall::HasHit(const engine::Vector3& spot) {
    return engine::Physics::CheckSphere(spot, kBallClearance, MaskOf(TableLayers::Ball)) ||
           engine::Physics::CheckSphere(spot, kBallClearance, MaskOf(TableLayers::Prepare)) ||
           engine::Physics::CheckSphere(spot, kObstacleClearance, MaskOf(TableLayers::Obstacle));
}

std::optional<engine::Vector3> EventPunishBall::GetRandomPosition() const {
    for (int i = 0; i < kSpotTries; ++i) {
        const engine::Vector3 spot{engine::Random::Range(xMin, xMax), 0, engine::Random::Range(zMin, zMax)};
        if (!HasHit(spot)) return spot;
    }
    return std::nullopt;
}

std::optional<engine::Vector3> EventPunishBall::Destination() {
    auto spot = GetRandomPosition();
    if (!spot) {
        engine::Log::Warningf("No free spot on the table after {} tries: the extra ball is skipped",
                              kSpotTries);
        return std::nullopt;
    }
    // Kept for Complete, which builds the ball at this spot once the flight is over.
    pos = *spot;
    return pos;
}

void EventPunishBall::Complete() {
    DestroySelf();
    GameCtl* game = GameCtl::Instance();
    if (!game) return;
    // Looks through both the stage's records and the balls on the table, because the new ID must
    // differ from those in either list.
    auto used = [game](int id) {
        if (game->Stage && game->Stage->BallList)
            for (const auto& ball : *game->Stage->BallList)
                if (ball && ball->ID == id) return true;
        for (const auto& ctl : game->AllBallCtlList)
            if (ctl && ctl->Ball() && ctl->Ball()->ID == id) return true;
        return false;
    };
    auto ball = std::make_shared<Ball>();
    // Draws from 100 to 9999, which is 9,900 values, until one is unused; the loop ends only
    // because far fewer balls than that exist.
    do {
        ball->ID = engine::Random::Range(100, 10000);
    } while (used(ball->ID));
    ball->Number = kExtraBallNumber;
    ball->Point = {pos.x, 0, pos.z};
    ball->Rotate = {180, 0, 0};
    game->CreateBall({ball});
}

std::optional<engine::Vector3> EventAddForbidenBag::Destination() {
    GameCtl* game = GameCtl::Instance();
    BagCtl* bag = game && game->TableCtl && model ? game->TableCtl->GetBag(model->BagType) : nullptr;
    // The flight needs the real drop point, so here the pocket's own position is not accepted in
    // its place.
    if (!bag || !bag->intoPos) {
        engine::Log::Warning("A blocker's pocket is not on the table: the blocker is dropped");
        return std::nullopt;
    }
    return bag->intoPos->position();
}

void EventAddForbidenBag::Complete() {
    DestroySelf();
    if (BagEventCtl* ctl = Controller(); ctl && model)
        ctl->CreateBagEvent(BagEventFactory::ForbidenBagID, static_cast<int>(model->BagType), false);
}

std::optional<engine::Vector3> EventPunishTargetLine::Destination() {
    const auto& hud = MatchHooks::Instance().PocketEventHud;
    return OverHud(hud.Point ? hud.Point(PocketEventHudPoint::TelescopeIcon) : nullptr, MainCamera());
}

void EventPunishTargetLine::Complete() {
    DestroySelf();
    const auto& player = UserDataMgr::PlayerData();
    // Takes one only from a player who has at least one: 1 becomes 0, and 0 stays 0.
    if (player && player->Telescope() >= 1) UserDataMgr::AddTelescope(-1);
}

// The record must be set before this runs, since it names both the pocket to mark and the pose to
// take.
void EventPunishForbidenBag::Start() {
    if (!model) return;
    if (BagEventCtl* ctl = Controller()) ctl->SetBagFobiden(model->BagType);
    const BlockerPose& pose = kBlockerPoses[static_cast<size_t>(model->BagType)];
    // Added to the place the object already has: from a drop point at (-15, 0, 7) the first row
    // leads to (-14.4, 0, 6.5).
    transform()->SetPosition(transform()->position() + pose.offset);
    if (pose.euler) transform()->SetEulerAngles(*pose.euler);
}

void EventPunishForbidenBag::OnCollisionEnter(const engine::Collision& collision) {
    engine::Collider* other = collision.collider.Get();
    if (!other) return;
    if (!other->CompareTag(TableTags::Ball) && !other->CompareTag(TableTags::MainBall)) return;
    if (auto* anim = GetComponent<engine::Animator>()) anim->SetTrigger("hit");
}

void EventPunishForbidenBag::KillTweens() {
    EventBase::KillTweens();
    // Leaving the table frees every pocket, as the next turn start would.
    if (!engine::GameObject::Find("Game")) return;
    if (BagEventCtl* ctl = Controller()) ctl->ClearFobiden();
}

/*
 * Places a ball from its record, decides when it has come to rest, answers its collisions and
 * carries it into a pocket. Init binds the record and applies its position, rotation and potted
 * layer. The Power event makes the ball Active, RestTest moves it to Wait after enough quiet
 * steps, and PowerEnd stops it and takes a new reference pose. IsSleep combines that state with
 * the record's IntoBag. The collision lists gather contacts until the next Power or until the ball
 * is deactivated.
 */
#include "table/balls/BallCtlBase.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/EventMgr.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/res/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "table/BagCtl.h"
#include "table/TableLayers.h"
#include "table/TableMatchState.h"
#include "table/balls/BallAttenuationCtl.h"
#include "table/balls/BallFollowCtl.h"
#include "table/obstacles/ObstacleCtl.h"
#include "ui/AudioMgr.h"
#include "ui/ResMgr.h"

using engine::GameObject;
using engine::Vector3;

namespace {

bool IsFinite(const WholeDefine::Point3& p) {
    return std::isfinite(p.X()) && std::isfinite(p.Y()) && std::isfinite(p.Z());
}

float SqrSpeed(const engine::Rigidbody* body) {
    return body ? body->velocity().sqrMagnitude() : 0.0f;
}

}  // namespace

void BallCtlBase::Awake() {
    TablePhysics::Apply();
    rgd = GetComponent<engine::Rigidbody>();
    if (ResMgr* res = ResMgr::Instance())
        if (auto* renderer = GetComponent<engine::MeshRenderer>())
            renderer->probeAnchor = res->reflectionBall;
}

void BallCtlBase::OnEnable() {
    EventMgr::Add(GameEvent::Power, this, &BallCtlBase::OnPower);
    EventMgr::Add(GameEvent::PowerEnd, this, &BallCtlBase::OnPowerEnd);
    EventMgr::Add(GameEvent::BossBallsPreview, this, &BallCtlBase::OnBossBallsPreview);
}

void BallCtlBase::OnDisable() {
    EventMgr::Remove(GameEvent::Power, this, &BallCtlBase::OnPower);
    EventMgr::Remove(GameEvent::PowerEnd, this, &BallCtlBase::OnPowerEnd);
    EventMgr::Remove(GameEvent::BossBallsPreview, this, &BallCtlBase::OnBossBallsPreview);
}

void BallCtlBase::OnDestroy() {
    // The marker is created under another parent, so it would not go away together with the ball.
    if (followCtl_) engine::Destroy(followCtl_->gameObject());
}

void BallCtlBase::FixedUpdate() {
    RestTest();
}

void BallCtlBase::RestTest() {
    // Under the world stamp of the last look the ball is where it was then: position and rotation
    // are lastPos and lastRotate bit for bit, so it has not moved. Most balls rest through a shot.
    engine::Transform* t = transform();
    const std::uint64_t stamp = t->worldStamp();
    const bool unchanged = stamp == lastStamp_;
    lastStamp_ = stamp;
    Vector3 position = lastPos;
    engine::Quaternion rotation = lastRotate;
    if (!unchanged) {
        position = t->position();
        rotation = t->rotation();
    }
    // Outside the Active state nothing is judged; the reference pose below is still brought up to
    // date.
    if (TableMatchState::IsActive()) {
        // The rotation's angles (atan2s) are asked for only when the position did not tell.
        bool moved = false;
        if (!unchanged) {
            // Compares lengths: from (3, 0, 4) to (3.3, 0, 4.4) is 5 against 5.5, a change of 0.5.
            // A ball that keeps its distance from the origin can still count as moving through its
            // rotation.
            moved = std::fabs(position.magnitude() - lastPos.magnitude()) > kMoveThreshold;
            if (!moved) {
                // The old rotation is asked for first because EulerMagnitude usually still holds
                // it from the previous step. The other order would compute both angles each time.
                const float lastRotateMagnitude = EulerMagnitude(lastRotate);
                moved = std::fabs(EulerMagnitude(rotation) - lastRotateMagnitude) > kRotateThreshold;
            }
        }
        // Any movement restarts the count, and it also wakes a waiting ball that was struck by
        // another.
        if (moved) {
            interval = 0;
            state = State::Active;
        } else if (state == State::Active && ++interval >= kQuietSteps) {
            state = State::Wait;
            interval = 0;
        }
    }
    // Updated every step, so movement is measured from one step to the next and not since the ball
    // became quiet.
    lastPos = position;
    lastRotate = rotation;
}

float BallCtlBase::EulerMagnitude(const engine::Quaternion& rotation) {
    // Bit for bit: the same rotation gives the same answer, signed zeros and NaNs included.
    if (!hasEuler_ || std::memcmp(&eulerOf_, &rotation, sizeof rotation) != 0) {
        eulerOf_ = rotation;
        eulerMagnitude_ = rotation.eulerAngles().magnitude();
        hasEuler_ = true;
    }
    return eulerMagnitude_;
}

void BallCtlBase::Init(std::shared_ptr<::Ball> ball) {
    ball_ = std::move(ball);
    if (!ball_) return;
    SetPos(ball_->Point);
    SetRotate(ball_->Rotate);
    // A ball that was already potted must not meet the balls in play again.
    if (ball_->IntoBag) gameObject()->SetLayer(TableLayers::IntoBag);
    CreateFollowMarker();
}

void BallCtlBase::SetPos(const WholeDefine::Point3& point) {
    if (ball_) ball_->Point = point;
    if (!IsFinite(point)) {
        engine::Log::Warningf("{}: position ({}, {}, {}) is not finite; the ball stays where it is",
                              gameObject()->name(), point.X(), point.Y(), point.Z());
        return;
    }
    transform()->SetLocalPosition(point.ToVector());
    // The point is local to the parent but the body is given a world position, so it is read back
    // from the transform.
    if (rgd) rgd->SetPosition(transform()->position());
}

void BallCtlBase::SetRotate(const WholeDefine::Point3& euler) {
    if (ball_) ball_->Rotate = euler;
    if (!IsFinite(euler)) return;
    transform()->SetRotation(engine::Quaternion::Euler(euler.ToVector()));
    if (rgd) rgd->SetRotation(transform()->rotation());
}

bool BallCtlBase::IsSleep() const {
    // A potted ball counts as resting even while it still bounces on the collector.
    return state == State::Wait || (ball_ && ball_->IntoBag);
}

void BallCtlBase::Sleep() {
    // A ball on the Default layer takes no part in the match, so its body is left alone.
    if (gameObject()->layer() == TableLayers::Default || !rgd) return;
    rgd->SetVelocity(Vector3::zero);
    rgd->SetAngularVelocity(Vector3::zero);
}

void BallCtlBase::Hide() {
    Deactivate();
    // Without its record the ball ignores later landings, and Init has to bind a new one before it
    // can be used again.
    ball_.reset();
}

void BallCtlBase::HideOutsideShot() {
    Deactivate();
    // The record is kept here, and marking it potted makes the ball count as resting. The cue ball
    // is left unmarked.
    if (ball_ && ball_->GetBallType() != BallType::Main) ball_->IntoBag = true;
}

void BallCtlBase::Deactivate() {
    gameObject()->SetActive(false);
    Sleep();
    state = State::Wait;
    ClearCollisionInfo();
}

void BallCtlBase::IntoBag(BagCtl* bag) {
    StartCoroutine(IntoBagRoutine(bag));
}

void BallCtlBase::ClearCollisionInfo() {
    CollisionBallList.clear();
    CollisionEdgeList.clear();
    CollisionBallAndEdgeList.clear();
}

SE BallCtlBase::CollisionSE(float sqrSpeed) {
    // Faster hits pick earlier sounds. A squared speed of 120 gives k = 2 and n = 3, so collide_01
    // + 5; zero gives + 7, and 350 or more gives + 0. The eight enumerators must be consecutive.
    const int k = static_cast<int>(std::max(0.0f, sqrSpeed) / 50.0f);
    const int n = std::min(k + 1, 8);
    return static_cast<SE>(static_cast<int>(SE::collide_01) + (8 - n));
}

SE BallCtlBase::IntoBagSE(float sqrSpeed) {
    // Here the order is reversed, with faster balls picking later sounds: 120 gives inpocket_01 +
    // 2, and 300 or more gives + 6.
    const int k = static_cast<int>(std::max(0.0f, sqrSpeed) / 50.0f);
    return static_cast<SE>(static_cast<int>(SE::inpocket_01) + std::min(k + 1, 7) - 1);
}

float BallCtlBase::DropTime(float speed) {
    // The time to cover half a unit at the entry speed, at most 0.5 s: speed 2 gives 0.25 s. The
    // test for zero avoids the division.
    return speed > 0 ? std::min(0.5f / speed, 0.5f) : 0.5f;
}

void BallCtlBase::PlaySE(SE se) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(se);
}

void BallCtlBase::OnCollisionEnter(const engine::Collision& collision) {
    GameObject* other = collision.gameObject();
    if (!other || other->CompareTag(TableTags::TableBottom)) return;
    if (other->CompareTag(TableTags::MainBall) || other->CompareTag(TableTags::Ball)) {
        if (gameObject()->layer() == TableLayers::Default) return;
        // The faster of the two bodies sets the sound, and a missing body counts as standing
        // still.
        if (TableMatchState::IsActive())
            PlaySE(CollisionSE(std::max(SqrSpeed(rgd.Get()), SqrSpeed(collision.rigidbody.Get()))));
        if (auto* ball = other->GetComponent<BallCtlBase>()) CollisionBallList.emplace_back(ball);
        return;
    }
    if (!other->CompareTag(TableTags::Edge)) return;
    if (TableMatchState::IsActive()) PlaySE(SE::hitcusion);
    CollisionEdgeList.emplace_back(other);
    CollisionBallAndEdgeList.emplace_back(other);
    // The list is emptied at each Power, so a ball raises this on its first cushion of the shot;
    // balls numbered 0 do not raise it.
    if (CollisionEdgeList.size() == 1 && ball_ && ball_->Number != 0)
        EventMgr::Tigger(GameEvent::FirstBallCollisionEdge);
    // Handlers receive a BallCtlBase*, also for derived balls, and an any_cast has to name exactly
    // that type.
    BallCtlBase* self = this;
    // Obstacle parts can carry the Edge tag too, so the parents decide which of the two events is
    // raised.
    if (other->GetComponentInParent<ObstacleCtl>(true)) {
        EventMgr::Tigger(GameEvent::BallCollisionObstacle, self);
    } else {
        EventMgr::Tigger(GameEvent::BallCollisionEdge, self);
    }
}

void BallCtlBase::OnPower(const std::any&) {
    // Balls at rest become Active as well and must pass the quiet steps before they count as
    // resting again.
    state = State::Active;
    ClearCollisionInfo();
    if (auto* damping = GetComponent<BallAttenuationCtl>()) damping->Restart();
}

void BallCtlBase::OnPowerEnd(const std::any&) {
    interval = 0;
    lastPos = transform()->position();
    lastRotate = transform()->rotation();
    // Stamp and pose must be taken together, because RestTest reuses the stored pose whenever the
    // stamp matches.
    lastStamp_ = transform()->worldStamp();
    Sleep();
}

void BallCtlBase::OnBossBallsPreview(const std::any& argument) {
    flag = true;
    // The pointer form of any_cast returns null for another type instead of throwing. An argument
    // of neither type keeps the earlier target.
    if (const auto* t = std::any_cast<engine::Transform*>(&argument)) {
        Obstacles_transform = *t;
    } else if (const auto* go = std::any_cast<GameObject*>(&argument)) {
        Obstacles_transform = *go ? (*go)->transform() : nullptr;
    }
}

void BallCtlBase::CreateFollowMarker() {
    engine::Transform* parent = TableMatchState::Get().GetBallFollowContainer();
    if (flag) {
        // Without a target no marker is made, and the flag stays set for the next attempt.
        if (!Obstacles_transform) return;
        parent = Obstacles_transform.Get();
        flag = false;
    }
    auto source = engine::Resources::Load<GameObject>(kFollowTemplate);
    if (!source) return;
    // The old marker goes once the new template has loaded, so a failed load keeps it.
    if (followCtl_) engine::Destroy(followCtl_->gameObject());
    GameObject* marker = engine::Instantiate(source.get(), parent);
    followCtl_ = marker->GetComponent<::BallFollowCtl>();
    if (followCtl_) followCtl_->Init(this);
}

engine::Routine BallCtlBase::IntoBagRoutine(engine::Ref<BagCtl> bag) {
    // Changed first, so the ball stops meeting the cloth and other balls from the start of the
    // drop.
    gameObject()->SetLayer(TableLayers::IntoBag);
    // Both velocities are saved before the body is put to sleep, to be given back after the move.
    const Vector3 velocity = rgd ? rgd->velocity() : Vector3::zero;
    const Vector3 angular = rgd ? rgd->angularVelocity() : Vector3::zero;
    engine::Ref<engine::SphereCollider> sphere = GetComponent<engine::SphereCollider>();
    // Disabled during the move, so the ball touches nothing on its way to the pocket.
    if (sphere) sphere->SetEnabled(false);
    if (rgd) rgd->Sleep();

    const float t = DropTime(velocity.magnitude());
    // Without a pocket or its target the ball stays in place, but the wait and the sound still
    // follow.
    const Vector3 target = bag && bag->intoPos ? bag->intoPos->position() : transform()->position();
    engine::TweenMove(transform(), target, t)->SetEase(engine::Ease::Linear);
    co_await engine::WaitForSeconds(t);

    PlaySE(IntoBagSE(velocity.sqrMagnitude()));
    // Sets the exact end point in case the tween has not made its last step when the wait ends.
    transform()->SetPosition(target);
    if (sphere) sphere->SetEnabled(true);
    if (rgd) {
        // Lifted so the ball can drop freely to the collector. The record's IntoBag is set by the
        // landing there and not by this routine.
        rgd->SetConstraints(engine::RigidbodyConstraints::None);
        rgd->SetVelocity(velocity);
        rgd->SetAngularVelocity(angular);
    }
}

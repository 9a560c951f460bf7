/*
 * Turns the cue ball into a drag handle for the length of a free ball and then takes everything
 * off again. A grant event leads to BeginFreeBall, which makes the tip, the bird and the handle;
 * the handle's press and release callbacks hide and restore the cue; a strike or an undo goes
 * through OnEnd to EndFreeBall. The handle, bird, tip and isFreeBall carry the state between these
 * steps, while PlaceCueBall moves the ball without reading them.
 */
#include "match/aids/FreeBallManager.h"

#include "core/EventMgr.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/res/Resources.h"
#include "match/GameCtl.h"
#include "match/aids/FreeBall.h"
#include "table/TableLayers.h"
#include "table/balls/MainBallCtl.h"

namespace {

MainBallCtl* CueBall() {
    GameCtl* game = GameCtl::Instance();
    return game ? game->MainBallCtl.Get() : nullptr;
}

engine::GameObject* Make(const char* path, engine::Transform* parent) {
    auto source = engine::Resources::Load<engine::GameObject>(path);
    return source ? engine::Instantiate(source.get(), parent) : nullptr;
}

// The cue ball's record follows where the ball now stands.
void WriteRecord(MainBallCtl& cue) {
    // The record takes the local position, whereas PlaceCueBall works in world positions, so this
    // must run after the transform has moved.
    cue.SetPos(WholeDefine::Point3(cue.transform()->localPosition()));
}

}  // namespace

void FreeBallManager::Awake() {
    instance = this;
    EventMgr::Add(GameEvent::PO_UseFreeBall, this, &FreeBallManager::OnUseFreeBall);
    EventMgr::Add(GameEvent::RegretBall, this, &FreeBallManager::OnEnd);
    EventMgr::Add(GameEvent::Power, this, &FreeBallManager::OnEnd);
}

void FreeBallManager::OnEnable() {
    ShowMask(false);
}

void FreeBallManager::OnDestroy() {
    EventMgr::Remove(GameEvent::PO_UseFreeBall, this, &FreeBallManager::OnUseFreeBall);
    EventMgr::Remove(GameEvent::RegretBall, this, &FreeBallManager::OnEnd);
    EventMgr::Remove(GameEvent::Power, this, &FreeBallManager::OnEnd);
}

void FreeBallManager::ShowMask(bool shown) {
    if (topRightLeftBottomMask) topRightLeftBottomMask->SetActive(shown);
}

void FreeBallManager::OnUseFreeBall(const std::any&) {
    BeginFreeBall();
}

void FreeBallManager::BeginFreeBall() {
    MainBallCtl* cue = CueBall();
    if (!cue) {
        engine::Log::Warning("A free ball was given, but there is no cue ball on the table");
        return;
    }
    // A second grant before the strike keeps one handle.
    if (isFreeBall) EndFreeBall();
    isFreeBall = true;
    ShowMask(true);
    tip = Make(kTipTemplate, root.Get());
    // As a child of the cue ball the bird follows every drag without further code.
    bird = Make(kBirdTemplate, cue->transform());
    if (bird) {
        bird->transform()->SetPosition(cue->transform()->position());
        bird->transform()->SetRotation(engine::Quaternion::Euler({0, 0, 180}));
    }
    component = cue->gameObject()->AddComponent<FreeBall>();
    component->onMouseButtonDown.Add(this, &FreeBallManager::OnPress);
    component->onMouseButtonUp.Add(this, &FreeBallManager::OnRelease);
}

void FreeBallManager::OnEnd(const std::any&) {
    GameCtl* game = GameCtl::Instance();
    // During a replay the same events arrive, but they must not end a free ball.
    if (game && game->VideoPlaying) return;
    EndFreeBall();
}

void FreeBallManager::ReleaseHandle() {
    if (component) {
        // The callbacks come off before the handle is destroyed. isFreeBall, tip and bird are left
        // alone, so IsFreeBall still answers true until EndFreeBall.
        component->onMouseButtonDown.Remove(this, &FreeBallManager::OnPress);
        component->onMouseButtonUp.Remove(this, &FreeBallManager::OnRelease);
        // Immediate, because a second grant runs EndFreeBall and then adds a new FreeBall to the
        // same object within one call.
        engine::DestroyImmediate(component.Get());
    }
    component = nullptr;
}

void FreeBallManager::EndFreeBall() {
    ReleaseHandle();
    if (bird) {
        // Detached first, so that the bird plays its exit where it was instead of travelling with
        // the struck ball.
        bird->transform()->SetParent(nullptr);
        if (auto* animator = bird->GetComponentInChildren<engine::Animator>()) animator->SetTrigger("leave");
        engine::Destroy(bird.Get(), kBirdLeaveTime);
    }
    bird = nullptr;
    if (tip) engine::Destroy(tip.Get());
    tip = nullptr;
    isFreeBall = false;
    ShowMask(false);
}

void FreeBallManager::OnPress(EditorBall*) {
    GameCtl* game = GameCtl::Instance();
    if (game && game->aimLineCtl) game->aimLineCtl->Clear();
    if (game && game->cueCtl) game->cueCtl->Hide();
    EventMgr::Tigger(GameEvent::FreeBallTouchDown, true);
}

void FreeBallManager::OnRelease(EditorBall*) {
    // The record is written before FreeBallTouchUp is raised, so its listeners already find the
    // new place.
    if (MainBallCtl* cue = CueBall()) WriteRecord(*cue);
    GameCtl* game = GameCtl::Instance();
    if (game && game->cueCtl) {
        game->cueCtl->Show();
        game->cueCtl->UpdateLine(-1);
    }
    EventMgr::Tigger(GameEvent::FreeBallTouchUp, false);
}

bool FreeBallManager::PlaceCueBall(const engine::Vector3& position) {
    MainBallCtl* cue = CueBall();
    if (!cue) return false;
    // The overlap test uses the clamped point, not the requested one: a position outside the area
    // can still succeed at its border.
    const engine::Vector3 at = FreeBall::ClampToArea(position);
    const int blockers = (1 << TableLayers::Ball) | (1 << TableLayers::Obstacle);
    if (!engine::Physics::OverlapSphere(at, EditorBall::kOverlapRadius, blockers,
                                        engine::QueryTriggerInteraction::Collide)
             .empty())
        return false;
    cue->transform()->SetPosition(at);
    // The body is moved along with the transform and loses its speed and spin, so no earlier
    // motion carries on from the new place.
    if (cue->rgd) {
        cue->rgd->SetPosition(at);
        cue->rgd->SetVelocity(engine::Vector3::zero);
        cue->rgd->SetAngularVelocity(engine::Vector3::zero);
    }
    WriteRecord(*cue);
    return true;
}

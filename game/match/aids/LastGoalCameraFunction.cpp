/*
 * Slows the game while the last target ball of a three-star stage is being decided, and picks a
 * camera for that shot. The first contact arms isCollisionTargetBall; Update then holds the slow
 * speed each frame until an event handler sets flag, after which it returns to normal speed and
 * watches the ball settle. OnAllBallStop or OnClearStage takes the effect down, and is3DCamera
 * remembers whether there is one to take down. Every change of speed goes through SetSpeed, which
 * also tells listeners.
 */
#include "match/aids/LastGoalCameraFunction.h"

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/core/Time.h"
#include "match/GameCtl.h"
#include "match/aids/VirtualCameraViewCtl.h"
#include "ui/AudioMgr.h"
#include "ui/EffectMgr.h"

namespace {

GameCtl* Game() {
    return GameCtl::Instance();
}

}  // namespace

std::vector<engine::Vector3> LastGoalCameraFunction::CameraPoints() {
    // All six points share one height, so the height of the target never changes which of them is
    // nearest.
    return {{-15.5f, 12.8f, 8}, {0, 12.8f, 8.65f},  {15.5f, 12.8f, 8},
            {15.5f, 12.8f, -8}, {0, 12.8f, -8.65f}, {-15.5f, 12.8f, -8}};
}

int LastGoalCameraFunction::Nearest(const std::vector<engine::Vector3>& points,
                                    const engine::Vector3& target) {
    int best = 0;
    float bestDistance = points.empty() ? 0 : engine::Vector3::Distance(points[0], target);
    for (size_t i = 1; i < points.size(); ++i) {
        const float distance = engine::Vector3::Distance(points[i], target);
        // The strict comparison keeps the lower index on a tie: the table's centre (0, 0, 0) is
        // equally far from points 1 and 4 and gives 1. An empty list gives 0, which is then no
        // valid index.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void LastGoalCameraFunction::Awake() {
    pointList = CameraPoints();
}

void LastGoalCameraFunction::OnEnable() {
    EventMgr::Add(GameEvent::Start, this, &LastGoalCameraFunction::OnStart);
    EventMgr::Add(GameEvent::MainBallCrashFirstBall, this, &LastGoalCameraFunction::OnMainBallCrashFirstBall);
    EventMgr::Add(GameEvent::TargetBallIntoBag, this, &LastGoalCameraFunction::OnEndSlow);
    EventMgr::Add(GameEvent::FirstBallCollisionEdge, this, &LastGoalCameraFunction::OnEndSlow);
    EventMgr::Add(GameEvent::OpenSlowBall, this, &LastGoalCameraFunction::OnOpenSlowBall);
    EventMgr::Add(GameEvent::AllBallStop, this, &LastGoalCameraFunction::OnAllBallStop);
    EventMgr::Add(GameEvent::LastBallPower, this, &LastGoalCameraFunction::OnLastBallPower);
    EventMgr::Add(GameEvent::ClearStage, this, &LastGoalCameraFunction::OnClearStage);
}

void LastGoalCameraFunction::OnDisable() {
    EventMgr::Remove(GameEvent::Start, this, &LastGoalCameraFunction::OnStart);
    EventMgr::Remove(GameEvent::MainBallCrashFirstBall, this,
                     &LastGoalCameraFunction::OnMainBallCrashFirstBall);
    EventMgr::Remove(GameEvent::TargetBallIntoBag, this, &LastGoalCameraFunction::OnEndSlow);
    EventMgr::Remove(GameEvent::FirstBallCollisionEdge, this, &LastGoalCameraFunction::OnEndSlow);
    EventMgr::Remove(GameEvent::OpenSlowBall, this, &LastGoalCameraFunction::OnOpenSlowBall);
    EventMgr::Remove(GameEvent::AllBallStop, this, &LastGoalCameraFunction::OnAllBallStop);
    EventMgr::Remove(GameEvent::LastBallPower, this, &LastGoalCameraFunction::OnLastBallPower);
    EventMgr::Remove(GameEvent::ClearStage, this, &LastGoalCameraFunction::OnClearStage);
}

bool LastGoalCameraFunction::IsThreeStarStage() {
    GameCtl* game = Game();
    return game && game->Stage && game->Stage->Type == StageType::NormalThreeStar;
}

void LastGoalCameraFunction::SetSpeed(float n) {
    // Update calls this every frame, so an unchanged speed must leave early, or SetTimeScale would
    // be raised every frame too.
    if (engine::Mathf::Approximately(engine::Time::timeScale(), n)) return;
    // The step is read before the scale changes, and only at scale 1 or when none is stored yet.
    // Going from 0.2 straight to another slow speed therefore cannot overwrite the normal step
    // with a slow one.
    if (engine::Mathf::Approximately(engine::Time::timeScale(), 1) || !configuredStep)
        configuredStep = engine::Time::fixedDeltaTime();
    engine::Time::SetTimeScale(n);
    const bool normal = engine::Mathf::Approximately(n, 1);
    // At the slow scale of 0.2 the step becomes 0.025 x 0.2 = 0.005.
    engine::Time::SetFixedDeltaTime(normal ? *configuredStep : kStepPerScale * n);
    EventMgr::Tigger(GameEvent::SetTimeScale, n);
}

void LastGoalCameraFunction::OnStart(const std::any&) {
    if (!IsThreeStarStage()) return;
    isCollisionTargetBall = false;
    flag = false;
    EventMgr::Tigger(GameEvent::SetCamera2Dor3D, false);
    SetSpeed(1);
}

void LastGoalCameraFunction::OnMainBallCrashFirstBall(const std::any&) {
    // A shot that is already armed stays as it is. IsThreeStarStage has also proved that Game() is
    // not null, which the next line relies on.
    if (!IsThreeStarStage() || isCollisionTargetBall) return;
    if (Game()->GetTableAllTargetBall().size() == 1) isCollisionTargetBall = true;
}

void LastGoalCameraFunction::OnOpenSlowBall(const std::any& payload) {
    // A payload that is not a bool gives null and is ignored. True is ignored as well, because
    // Update raises this same event with true on each slow frame and must not end its own slow
    // motion.
    const bool* open = std::any_cast<bool>(&payload);
    if (open && !*open) flag = true;
}

void LastGoalCameraFunction::Update() {
    const auto& player = UserDataMgr::PlayerData();
    if ((player && player->isStageEditor) || !isCollisionTargetBall) return;
    GameCtl* game = Game();
    if (!flag) {
        // The view change and the speed lines happen once, on the first slow frame; is3DCamera
        // stays set until the balls rest or the stage is cleared.
        if (!is3DCamera) {
            is3DCamera = true;
            EventMgr::Tigger(GameEvent::SetCamera2Dor3D, true);
            if (game) game->Set3DCamera();
            if (EffectMgr* effects = EffectMgr::Instance())
                speedLine = effects->CreateUIEffect(kSpeedLineName);
        }
        SetSpeed(kSlowScale);
        EventMgr::Tigger(GameEvent::OpenSlowBall, true);
        return;
    }
    SetSpeed(1);
    if (!isCollisionTargetBall || !is3DCamera || !game) return;
    // If the ball was potted the list is empty and the method stops here, leaving the shot armed
    // until OnAllBallStop.
    const std::vector<BallCtlBase*> left = game->GetTableAllTargetBall();
    targetBallCtl = left.empty() ? nullptr : left.front();
    if (!targetBallCtl || !targetBallCtl->rgd) return;
    // Nearly at rest counts as settled: the first limit is on the squared speed, so 0.01 means a
    // speed of 0.1. Disarming makes Update idle, but the 3D view stays until OnAllBallStop.
    if (targetBallCtl->rgd->velocity().sqrMagnitude() <= 0.01f &&
        targetBallCtl->rgd->angularVelocity().magnitude() <= 0.4f) {
        isCollisionTargetBall = false;
        SetSpeed(1);
    }
}

void LastGoalCameraFunction::OnAllBallStop(const std::any&) {
    if (!IsThreeStarStage()) return;
    isCollisionTargetBall = false;
    SetSpeed(1);
    // Without the 3D view no slow motion was shown, so there is no sound, camera or speed line to
    // deal with.
    if (!is3DCamera) return;
    is3DCamera = false;
    GameCtl* game = Game();
    if (game && !game->IsWin())
        if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(SE::regret);
    if (game) game->ResetCamera();
    if (speedLine) engine::Destroy(speedLine.Get());
    speedLine = nullptr;
}

// There is no check of the stage type here, so a slowdown is undone whatever stage is current.
void LastGoalCameraFunction::OnClearStage(const std::any&) {
    // A stage left in slow motion must not leave the rest of the game slow.
    isCollisionTargetBall = false;
    flag = false;
    is3DCamera = false;
    SetSpeed(1);
    if (speedLine) engine::Destroy(speedLine.Get());
    speedLine = nullptr;
}

void LastGoalCameraFunction::OnLastBallPower(const std::any& payload) {
    GameCtl* game = Game();
    const auto* point = std::any_cast<engine::Vector3>(&payload);
    if (!game || !point || !game->isLastBall()) return;
    nearest = Nearest(pointList, *point);
    // pointList must be filled by Awake before this runs. For an aim point of (10, 0, 5), point 2
    // is about 14.3 away and point 1 about 16.6, so camera 2 is opened.
    min = engine::Vector3::Distance(pointList[static_cast<size_t>(nearest)], *point);
    VirtualCameraViewCtl::OpenCameraItem(nearest);
}

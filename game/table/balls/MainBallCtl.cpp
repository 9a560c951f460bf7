/*
 * Steers the cue ball through a shot and reports what it meets. The strike position saved on Power
 * and the match's aim point give FixedUpdate a distance to watch for; on reaching it the ball
 * changes layer and is normally set on the aim point, once until PowerEnd re-arms the check.
 * Contacts are recorded separately in OnCollisionEnter, where the first-ball event is limited by a
 * flag that AllBallStop clears.
 */
#include "table/balls/MainBallCtl.h"

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/res/Resources.h"
#include "engine/text/Format.h"
#include "table/TableLayers.h"
#include "table/TableMatchState.h"
#include "table/balls/TargetBallCtl.h"

using engine::GameObject;

void MainBallCtl::OnEnable() {
    BallCtlBase::OnEnable();
    EventMgr::Add(GameEvent::Power, this, &MainBallCtl::OnMainPower);
    EventMgr::Add(GameEvent::PowerEnd, this, &MainBallCtl::OnMainPowerEnd);
    EventMgr::Add(GameEvent::PO_SetTrailing, this, &MainBallCtl::OnSetTrailing);
    EventMgr::Add(GameEvent::AllBallStop, this, &MainBallCtl::OnAllBallStop);
    EventMgr::Add(GameEvent::AIFreeBall, this, &MainBallCtl::OnAIFreeBall);
    UpdateTrailing();
}

void MainBallCtl::OnDisable() {
    BallCtlBase::OnDisable();
    EventMgr::Remove(GameEvent::Power, this, &MainBallCtl::OnMainPower);
    EventMgr::Remove(GameEvent::PowerEnd, this, &MainBallCtl::OnMainPowerEnd);
    EventMgr::Remove(GameEvent::PO_SetTrailing, this, &MainBallCtl::OnSetTrailing);
    EventMgr::Remove(GameEvent::AllBallStop, this, &MainBallCtl::OnAllBallStop);
    EventMgr::Remove(GameEvent::AIFreeBall, this, &MainBallCtl::OnAIFreeBall);
}

void MainBallCtl::FixedUpdate() {
    // Has to run first, because the distance test below relies on the lastPos it leaves behind.
    BallCtlBase::FixedUpdate();
    if (!TableMatchState::IsActive() || isCollision) return;
    // A cue ball whose pocket drop has begun is off the table; putting it at the aim point would
    // bring it back.
    if (gameObject()->layer() == TableLayers::IntoBag || (Ball() && Ball()->IntoBag)) return;
    const engine::Vector3 aimPos = TableMatchState::Get().GetAimPos();
    // The rest test has just taken the position.
    const engine::Vector3 position = lastPos;
    // Distances from the strike position are compared, not the gap to the aim point, so a fast
    // ball cannot step over it. With the aim point 5 away, a ball at 4.9 waits, and one at 5.2 in
    // the next step is brought back to 5.
    if (engine::Vector3::Distance(initPos, position) < engine::Vector3::Distance(initPos, aimPos)) return;
    isCollision = true;
    gameObject()->SetLayer(TableMatchState::IsStageType(StageType::RewardStage) ? TableLayers::RewardMainBall
                                                                                : TableLayers::Ball);
    // The layer has already changed by now; only the move to the aim point is left out.
    if (isAIFreeBall) return;
    transform()->SetPosition(aimPos);
    // The body is moved along with the transform, so that physics continues from the same point.
    if (rgd) rgd->SetPosition(aimPos);
}

void MainBallCtl::OnCollisionEnter(const engine::Collision& collision) {
    GameObject* other = collision.gameObject();
    if (!other || other->CompareTag(TableTags::TableBottom)) return;
    if (other->CompareTag(TableTags::MainBall) || other->CompareTag(TableTags::Edge)) {
        CollisionBallAndEdgeList.emplace_back(other);
    } else if (other->CompareTag(TableTags::SlowBall) || other->CompareTag(TableTags::Ball)) {
        isCrashTargetBall = true;
        if (!TableMatchState::HasStage()) return;
        CollisionBallAndEdgeList.emplace_back(other);
        if (auto* ball = other->GetComponent<BallCtlBase>(); ball && !flag) {
            // The cast gives null for a ball that has no TargetBallCtl, and the event is still
            // raised, so listeners must check the pointer.
            TargetBallCtl* target = dynamic_cast<TargetBallCtl*>(ball);
            EventMgr::Tigger(GameEvent::MainBallCrashFirstBall, target);
            flag = true;
        }
    }
    // Until the cue ball has touched a ball, other contacts, such as a cushion, raise the event
    // with no argument.
    if (!isCrashTargetBall) EventMgr::Tigger(GameEvent::MainBallCrashFirstBall);
}

void MainBallCtl::UpdateTrailing() {
    if (trailingEffect) engine::Destroy(trailingEffect.Get());
    trailingEffect = nullptr;
    const auto& player = UserDataMgr::PlayerData();
    if (!player || player->NowTrailingID == 0) return;
    // The id is padded to two digits: 3 loads "Effect/trailer/trailer03".
    auto source = engine::Resources::Load<GameObject>(kTrailFolder +
                                                      engine::text::Format("{0:00}", player->NowTrailingID));
    if (source) trailingEffect = engine::Instantiate(source.get(), transform());
}

void MainBallCtl::OnMainPower(const std::any&) {
    initPos = transform()->position();
    if (TableMatchState::IsStageType(StageType::RewardStage))
        gameObject()->SetLayer(TableLayers::RewardMainBall);
}

void MainBallCtl::OnMainPowerEnd(const std::any&) {
    isCollision = false;
    gameObject()->SetLayer(TableLayers::Prepare);
}

void MainBallCtl::OnAIFreeBall(const std::any& argument) {
    if (const bool* value = std::any_cast<bool>(&argument)) isAIFreeBall = *value;
}

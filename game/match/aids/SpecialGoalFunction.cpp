/*
 * Subscribes to four match events for the component's lifetime; the three ball events pay through
 * AddGold, and ClearStage sets the running total back to zero.
 */
#include "match/aids/SpecialGoalFunction.h"

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"

void SpecialGoalFunction::Awake() {
    EventMgr::Add(GameEvent::BarbBall, this, &SpecialGoalFunction::OnBarbBall);
    EventMgr::Add(GameEvent::RelayBall, this, &SpecialGoalFunction::OnRelayBall);
    EventMgr::Add(GameEvent::ManyBall, this, &SpecialGoalFunction::OnManyBall);
    EventMgr::Add(GameEvent::ClearStage, this, &SpecialGoalFunction::OnClearStage);
}

void SpecialGoalFunction::OnDestroy() {
    // Each removal repeats the event, object and method of its Add in Awake, so a new subscription
    // needs a line in both.
    EventMgr::Remove(GameEvent::BarbBall, this, &SpecialGoalFunction::OnBarbBall);
    EventMgr::Remove(GameEvent::RelayBall, this, &SpecialGoalFunction::OnRelayBall);
    EventMgr::Remove(GameEvent::ManyBall, this, &SpecialGoalFunction::OnManyBall);
    EventMgr::Remove(GameEvent::ClearStage, this, &SpecialGoalFunction::OnClearStage);
}

void SpecialGoalFunction::AddGold(int count) {
    UserDataMgr::AddGold(count);
    specialBallTotalGold += count;
}

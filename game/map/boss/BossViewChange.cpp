/*
 * Turns a click on a boss into a timed change of the preview. The click stores the boss and starts
 * the animation beside this behaviour; the animation then calls the three methods back, which pass
 * the change on as events.
 */
#include "map/boss/BossViewChange.h"

#include "core/EventMgr.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void BossViewChange::OnEnable() {
    EventMgr::Add(GameEvent::ClickHeroStage, this, &BossViewChange::OnClickHeroStage);
}

void BossViewChange::OnDisable() {
    EventMgr::Remove(GameEvent::ClickHeroStage, this, &BossViewChange::OnClickHeroStage);
}

void BossViewChange::OnClickHeroStage(const std::any& argument) {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("change");
    // An argument of any other type gives null here, not an exception; config is then cleared and
    // the three points stay silent.
    const auto* boss = std::any_cast<std::shared_ptr<BossConfig>>(&argument);
    config = boss ? *boss : nullptr;
}

void BossViewChange::BossViewChangedBegin() {
    if (config) EventMgr::Tigger(GameEvent::HeroChangeTableBegin);
}

void BossViewChange::BossViewChanged() {
    if (config) EventMgr::Tigger(GameEvent::BossViewChange, config);
}

void BossViewChange::BossViewChangedOver() {
    if (config) EventMgr::Tigger(GameEvent::HeroChangeTableOver);
}

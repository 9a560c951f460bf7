#pragma once
// The preview frame of the boss window: a click on a boss plays its "change" animation, whose three
// points announce the change of boss (begin, the switch with the new boss, over).
#include <any>
#include <memory>

#include "engine/core/Component.h"
#include "stages/config/LocalData_Boss.h"

class BossViewChange : public engine::Behaviour {
  public:
    // The boss that the running change shows.
    std::shared_ptr<BossConfig> config;

    void OnEnable() override;
    void OnDisable() override;

    // The animation's three points; each does nothing without a boss.
    void BossViewChangedBegin();
    void BossViewChanged();
    void BossViewChangedOver();

  private:
    void OnClickHeroStage(const std::any& argument);
};

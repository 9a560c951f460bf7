#pragma once
// The life counter of the match panel: shows the lives of the running stage and, when one is lost,
// plays its "MissOne" animation half a second later together with the new count, while the miss
// feedback's chalk flies to it. Its position is the fly target of life effects.
#include <any>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/graphics/Text.h"
#include "hud/aids/ChalkAimation.h"

class HPFrame : public engine::Behaviour {
  public:
    static constexpr float kMissOneDelay = 0.5f;

    engine::Ref<engine::GameObject> countDown;
    engine::Ref<ChalkAimation> chalkAimation;
    std::vector<engine::Ref<engine::GameObject>> hpIconList;
    engine::Ref<engine::ui::Text> _txtHP;
    engine::Ref<engine::Animator> _anim;

    void OnEnable() override;
    void OnDisable() override;

    // _txtHP = the lives as decimal text.
    void UpdateHp();
    // The "MissOne" animation, then the new count.
    void MissOne();
    void AddListener();
    void RemoveListener();

  private:
    void OnHpChanged(const std::any& payload);
};

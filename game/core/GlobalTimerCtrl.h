#pragma once
// The two-second global tick that drives the online-bonus countdowns.
#include <functional>

#include "engine/core/Component.h"

// What the tick needs of the online-bonus services; the reward systems install the real ones.
struct OnlineBonusTickServices {
    std::function<bool(float seconds)> minusAllOnlineBonus;
    std::function<int()> extraBonusCount;
    std::function<void(float seconds)> extraBonusUpdateCurrentTime;

    static OnlineBonusTickServices& Current();
};

class GlobalTimerCtrl : public engine::Behaviour {
  public:
    float deltaTime = 0;

    void Awake() override {}
    void Update() override;
};

/*
 * Adds up frame time and, once at least two seconds have gathered, passes it to whichever bonus
 * callbacks are installed and starts again from zero.
 */
#include "core/GlobalTimerCtrl.h"

#include <cmath>

#include "engine/core/Time.h"

OnlineBonusTickServices& OnlineBonusTickServices::Current() {
    static OnlineBonusTickServices services;
    return services;
}

void GlobalTimerCtrl::Update() {
    deltaTime += engine::Time::deltaTime();
    if (deltaTime < 2.0f) return;
    auto& services = OnlineBonusTickServices::Current();
    // The countdowns lose whole seconds only; the fraction is not carried over.
    if (services.minusAllOnlineBonus) services.minusAllOnlineBonus(std::trunc(deltaTime));
    // This callback gets the unrounded time: after 2.4 seconds it receives 2.4, where the
    // countdowns above receive 2.
    if (services.extraBonusCount && services.extraBonusCount() > 0 && services.extraBonusUpdateCurrentTime)
        services.extraBonusUpdateCurrentTime(deltaTime);
    deltaTime = 0;
}

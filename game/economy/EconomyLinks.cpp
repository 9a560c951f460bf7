/*
 * Keeps the installed links in one function-local static. The setters move a link in through
 * ForWriting, which makes sure a reset is registered before anything is stored. The getters
 * register nothing and return references into that static, so a reset also empties what a kept
 * reference sees.
 */
#include "economy/EconomyLinks.h"

#include <utility>

#include "core/SingletonBase.h"

namespace {

struct Slots {
    EconomyMatchLinks match;
    EconomyLinks::RewardPopup rewardPopup;
    bool registered = false;
};

Slots& Current() {
    static Slots slots;
    return slots;
}

// Registers the reset with the first installation after each reset.
Slots& ForWriting() {
    Slots& slots = Current();
    if (!slots.registered) {
        slots.registered = true;
        // The fresh Slots also clears registered, so the next setter registers again.
        SingletonBaseRegistry::Register([] { Current() = Slots{}; });
    }
    return slots;
}

}  // namespace

void EconomyLinks::SetMatch(EconomyMatchLinks links) {
    ForWriting().match = std::move(links);
}

const EconomyMatchLinks& EconomyLinks::Match() {
    return Current().match;
}

void EconomyLinks::SetRewardPopup(RewardPopup popup) {
    ForWriting().rewardPopup = std::move(popup);
}

const EconomyLinks::RewardPopup& EconomyLinks::GetRewardPopup() {
    return Current().rewardPopup;
}

/*
 * Keeps the installed tip hook in one static slot that the three functions reach through Hooks(),
 * and falls back to the log while it is empty.
 */
#include "services/AdsHooks.h"

#include "core/SingletonBase.h"
#include "engine/core/Log.h"

namespace {

struct Slots {
    AdsHooks::TipsDebug tipsDebug;
    bool registered = false;
};

Slots& Hooks() {
    static Slots slots;
    if (!slots.registered) {
        slots.registered = true;
        // The reset also clears registered, so the next Hooks() call registers again.
        SingletonBaseRegistry::Register([] { slots = Slots{}; });
    }
    return slots;
}

}  // namespace

void AdsHooks::SetTipsDebug(TipsDebug hook) {
    Hooks().tipsDebug = std::move(hook);
}

bool AdsHooks::HasTipsDebug() {
    return static_cast<bool>(Hooks().tipsDebug);
}

void AdsHooks::ShowTipsDebug(const std::string& content) {
    if (auto& hook = Hooks().tipsDebug) {
        hook(content);
    } else {
        engine::Log::Info("Debug tip: " + content);
    }
}

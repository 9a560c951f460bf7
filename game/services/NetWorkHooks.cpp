/*
 * Keeps three replaceable UI callbacks in one static record and forwards each request to its
 * callback, or to the log while none is set.
 */
#include "services/NetWorkHooks.h"

#include "core/SingletonBase.h"
#include "engine/core/Log.h"

namespace {

struct Slots {
    NetWorkHooks::Tips tips;
    NetWorkHooks::NoWifiPanel noWifiPanel;
    NetWorkHooks::Tips tipsDebug;
    bool registered = false;
};

Slots& Hooks() {
    static Slots slots;
    // The flag sits inside the record, so the reset callback, which replaces the whole record,
    // clears it too. The next access then registers again, and hooks never leak from one reset to
    // the next.
    if (!slots.registered) {
        slots.registered = true;
        SingletonBaseRegistry::Register([] { slots = Slots{}; });
    }
    return slots;
}

}  // namespace

void NetWorkHooks::SetTips(Tips hook) {
    Hooks().tips = std::move(hook);
}

void NetWorkHooks::SetShowNoWifiPanel(NoWifiPanel hook) {
    Hooks().noWifiPanel = std::move(hook);
}

void NetWorkHooks::SetTipsDebug(Tips hook) {
    Hooks().tipsDebug = std::move(hook);
}

void NetWorkHooks::ShowTips(const std::string& text) {
    // An empty std::function tests false, so passing an empty hook to the setter brings back the
    // log output.
    if (auto& hook = Hooks().tips) {
        hook(text);
    } else {
        engine::Log::Info("Tip: " + text);
    }
}

void NetWorkHooks::ShowNoWifiPanel() {
    if (auto& hook = Hooks().noWifiPanel) {
        hook();
    } else {
        engine::Log::Warning("The backend cannot be reached (no-network panel)");
    }
}

void NetWorkHooks::ShowTipsDebug(const std::string& text) {
    if (auto& hook = Hooks().tipsDebug) {
        hook(text);
    } else {
        engine::Log::Info("Debug tip: " + text);
    }
}

bool NetWorkHooks::HasTips() {
    return static_cast<bool>(Hooks().tips);
}

bool NetWorkHooks::HasShowNoWifiPanel() {
    return static_cast<bool>(Hooks().noWifiPanel);
}

bool NetWorkHooks::HasTipsDebug() {
    return static_cast<bool>(Hooks().tipsDebug);
}

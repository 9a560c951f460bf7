/*
 * Builds the panel from a template and routes taps on its button. Create instantiates, stores mode
 * and callback, and returns the component; Start hooks the button and OnDestroy unhooks it.
 * OnClick reads the mode at tap time, so SetNoWifiMode may still change the outcome after Start.
 * CreateForLoading adds a callback that checks the network before it runs the retry.
 */
#include "services/NoWifi.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"

void NoWifi::SetNoWifiMode(NoWifiMode mode, std::function<void()> call) {
    noWifiMode = mode;
    callBack = std::move(call);
}

void NoWifi::Start() {
    if (!btnRestartGame) {
        engine::Log::Warning("The no-network panel has no button");
        return;
    }
    btnRestartGame->onClick.AddListener(this, &NoWifi::OnClick);
}

void NoWifi::OnDestroy() {
    // Mirrors Start with the same object and method pair, so the button keeps no listener that
    // points at a destroyed panel.
    if (btnRestartGame) btnRestartGame->onClick.RemoveListener(this, &NoWifi::OnClick);
}

void NoWifi::OnClick() {
    if (noWifiMode == NoWifiMode::Main) {
        engine::Application::Quit();
        return;
    }
    // Loading mode ends here; an empty callback makes the tap do nothing.
    if (callBack) callBack();
}

NoWifi* NoWifi::Create(const engine::GameObject* panelTemplate, engine::Transform* parent, NoWifiMode mode,
                       std::function<void()> call) {
    if (!panelTemplate) {
        engine::Log::Warning("No template for the no-network panel");
        return nullptr;
    }
    engine::GameObject* panel = engine::Instantiate(panelTemplate, parent);
    auto* noWifi = panel->GetComponent<NoWifi>();
    if (!noWifi) {
        engine::Log::Warningf("The no-network panel '{}' has no NoWifi component", panel->name());
        return nullptr;
    }
    noWifi->SetNoWifiMode(mode, std::move(call));
    return noWifi;
}

NoWifi* NoWifi::CreateForLoading(const engine::GameObject* panelTemplate, engine::Transform* parent,
                                 std::function<void()> retry) {
    // Created with no callback first, because the real one must capture the panel that this call
    // returns.
    NoWifi* noWifi = Create(panelTemplate, parent, NoWifiMode::Loading, nullptr);
    if (!noWifi) return nullptr;
    engine::Ref<NoWifi> panel(noWifi);
    noWifi->callBack = [panel, retry = std::move(retry)] {
        // Still offline: the panel and its callback stay, so the player can tap again.
        if (engine::Reachability::internetReachability() == engine::NetworkReachability::NotReachable) return;
        if (panel) engine::Destroy(panel->gameObject());
        if (retry) retry();
    };
    return noWifi;
}

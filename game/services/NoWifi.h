#pragma once
// The no-network panel. Its one button retries start-up when the panel was raised by the loading
// scene, and quits the game when it was raised in the running game.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"

enum class NoWifiMode { Loading = 0, Main = 1 };

class NoWifi : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Button> btnRestartGame;
    NoWifiMode noWifiMode = NoWifiMode::Main;
    std::function<void()> callBack;

    // Set by the caller right after creating the panel.
    void SetNoWifiMode(NoWifiMode mode, std::function<void()> callBack);

    void Start() override;
    void OnDestroy() override;

    // A new panel from template under parent, set to mode and callBack; null without a template or
    // when the template carries no NoWifi.
    static NoWifi* Create(const engine::GameObject* panelTemplate, engine::Transform* parent, NoWifiMode mode,
                          std::function<void()> callBack);
    // The start-up's panel: mode Loading, and a button that does nothing while the network is still
    // unreachable; once it is reachable, the panel is destroyed and retry runs.
    static NoWifi* CreateForLoading(const engine::GameObject* panelTemplate, engine::Transform* parent,
                                    std::function<void()> retry);

  private:
    void OnClick();
};

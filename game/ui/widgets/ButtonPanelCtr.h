#pragma once
// Hides the background and the login-bonus button of the map's button panel for a new player: they
// show once the highest normal stage cleared is above 4, or when the player comes back to the map
// from reward stage 5.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class ButtonPanelCtr : public engine::Behaviour {
  public:
    static constexpr int kShownAfterStage = 4;
    static constexpr int kShowingRewardStage = 5;

    engine::Ref<engine::GameObject> BG_gameobject;
    engine::Ref<engine::GameObject> Login_btn;

    void OnEnable() override;
    void OnDestroy() override;

  private:
    void Show(bool shown);
    void OnRewardStageReturn(const std::any& argument);
};

#pragma once
// The map entrance of the online bonuses: when it wakes on a new calendar day (or the first time)
// it starts the day's ladder; its button opens the popup; its text shows the countdown the player
// sees, and its red mark shows while a bonus waits to be claimed.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"

class OnlineBonusEntranceCtrl : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Button> _btnEnter;
    engine::Ref<engine::GameObject> _redPoint;
    engine::Ref<engine::ui::Text> _text;
    // Seconds left on the countdown shown.
    float _time = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void OpenPopup();
    // Reads the files again: the countdown, the red mark.
    void Refresh();

  private:
    float step_ = 0;
};

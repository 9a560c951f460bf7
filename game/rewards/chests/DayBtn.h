#pragma once
// The lobby's daily chest button: a click runs the daily refill and opens the chest window. When
// it starts it makes the chest service, which sends the backend grants still pending from an
// earlier run once the player is logged in.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"

class DayBtn : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Button> _btnEnter;
    engine::Ref<engine::GameObject> _redPoint;
    engine::Ref<engine::ui::Text> _text;
    int num = 0;

    void Awake() override;
    void Start() override;
    void OnClick();
};

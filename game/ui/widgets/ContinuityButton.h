#pragma once
// A button that repeats its click every `interval` seconds while it is held, besides the ordinary
// click on release.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventInterfaces.h"

class ContinuityButton : public engine::Behaviour,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerUpHandler {
  public:
    float interval = 0.3f;
    bool isDown = false;
    // Seconds held since the last repeat.
    float time = 0;
    engine::Ref<engine::ui::Button> btn;

    void Awake() override { btn = GetComponent<engine::ui::Button>(); }
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
};

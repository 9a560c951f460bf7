#pragma once
// A button: a click (pointer released over it with the left button, or submit) invokes onClick
// while it is active and interactable.
#include "engine/ui/UIEvent.h"
#include "engine/ui/controls/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    using ButtonClickedEvent = UIEvent<>;

    Button() = default;
    Button(const Button& other) = default;

    ButtonClickedEvent onClick;

    // What a click does.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
};

}  // namespace engine::ui

#pragma once
// An on/off control. A click flips isOn (while interactable) and invokes onValueChanged; the
// checkmark graphic is shown while on. In a ToggleGroup only one toggle is on at a time, and
// without allowSwitchOff the one that is on stays on when clicked.
#include "engine/ui/UIEvent.h"
#include "engine/ui/controls/Selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    using ToggleEvent = UIEvent<bool>;
    enum class ToggleTransition { None, Fade };

    Toggle() = default;
    Toggle(const Toggle& other);

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> graphic;  // the checkmark
    ToggleEvent onValueChanged;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void InternalToggle();
    void PlayEffect();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine::ui

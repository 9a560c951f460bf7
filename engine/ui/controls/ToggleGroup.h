#pragma once
// Keeps at most one of its toggles on. Without allowSwitchOff it also keeps one on: when it starts
// or is enabled with none on, the first toggle goes on; a click on the one that is on changes
// nothing.
#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public UIBehaviour {
  public:
    ToggleGroup() = default;
    // A copy starts without toggles; the copied toggles register with it.
    ToggleGroup(const ToggleGroup& other) : UIBehaviour(other), allowSwitchOff(other.allowSwitchOff) {}

    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns the others off (with callbacks when sendCallback).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // The first toggle that is on, or null.
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Without allowSwitchOff and none on: the first toggle goes on.
    void EnsureValidState();
    std::vector<Toggle*> toggles() const;

    void Start() override;
    void OnEnable() override;

  private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui

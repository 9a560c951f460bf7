#pragma once
// The base of UI components: they hear about their rectangle's size changes and mark the canvas
// layout for a rebuild when they are switched on or off.
#include "engine/core/Component.h"

namespace engine::ui {

class RectTransform;
class Canvas;

class UIBehaviour : public Behaviour {
  public:
    UIBehaviour() = default;
    UIBehaviour(const UIBehaviour& other) = default;

    // Active in the hierarchy and enabled.
    virtual bool IsActive() const { return isActiveAndEnabled(); }
    RectTransform* rectTransform() const;

    // The element's rectangle has a new size (or a new parent).
    virtual void OnRectTransformDimensionsChange() {}

    // Overrides call these first.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui

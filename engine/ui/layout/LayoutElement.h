/*
 * Stores one object's layout answers in private fields that the getters return unchanged. Changes
 * go through the setters, which also mark the layout dirty when the value differs, so code added
 * here that writes a field directly would leave the old layout standing. The inherited calculate
 * steps stay empty, as nothing here is derived from children.
 */
#pragma once
// Overrides the sizes an element reports to its parent's layout group (values below 0: no
// override), or takes it out of the layout (ignoreLayout).
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace engine::ui {

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
  public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement& other) = default;

    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool value);
    float minWidth() const override { return minWidth_; }
    void SetMinWidth(float value);
    float minHeight() const override { return minHeight_; }
    void SetMinHeight(float value);
    float preferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float value);
    float preferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float value);
    float flexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float value);
    float flexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float value);
    int layoutPriority() const override { return layoutPriority_; }
    void SetLayoutPriority(int value);

  private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1;
    float minHeight_ = -1;
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
    float flexibleWidth_ = -1;
    float flexibleHeight_ = -1;
    // One above the 0 that LayoutGroup reports, so on an object holding both, a size set here wins
    // even when it is the smaller one.
    int layoutPriority_ = 1;
};

}  // namespace engine::ui

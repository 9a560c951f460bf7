#pragma once
// Sizes its own element to the min or preferred size its layout elements report (a Text's
// estimated size, a layout group's content), per axis.
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace engine::ui {

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController, public ILayoutWatcher {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter& other)
        : UIBehaviour(other), horizontalFit(other.horizontalFit), verticalFit(other.verticalFit) {}

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool ChangedSinceLayout() override;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Fit(int axis);
    FitMode laidOutHorizontal_ = FitMode::Unconstrained;
    FitMode laidOutVertical_ = FitMode::Unconstrained;
};

}  // namespace engine::ui

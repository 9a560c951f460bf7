#pragma once
// The base of full-screen panels: shown and hidden in place by a linear fade of their canvas group,
// like WindowBase but with a shorter default fade.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

class PanelBase : public engine::Behaviour {
  public:
    static constexpr float kFadeTime = 0.18f;

    engine::Ref<engine::ui::CanvasGroup> cg;

    virtual void Show(bool isFade = true, float fadeTime = kFadeTime, std::function<void()> call = nullptr);
    virtual void Hide(bool isFade = true, float fadeTime = kFadeTime, std::function<void()> call = nullptr);
};

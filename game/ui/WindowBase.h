#pragma once
// The base of pre-placed windows: shown and hidden in place by a linear fade of their canvas group,
// kept alive while hidden. Subclasses refresh their content in Show / Hide and call these.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

class WindowBase : public engine::Behaviour {
  public:
    static constexpr float kFadeTime = 0.2f;

    engine::Ref<engine::ui::CanvasGroup> cg;

    virtual void Show(bool isFade = true, float fadeTime = kFadeTime, std::function<void()> call = nullptr);
    virtual void Hide(bool isFade = true, float fadeTime = kFadeTime, std::function<void()> call = nullptr);
};

#pragma once
// The base of windows made on demand from a template (WindowMgr::CreateWindow) and destroyed when
// they close. Subclasses add an Open with arguments that fills the window and then calls Open().
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"

class GameWindowBase : public engine::Behaviour {
  public:
    static constexpr float kFadeTime = 0.2f;

    engine::Ref<engine::ui::CanvasGroup> cg;
    // The opening / closing fade while it runs, else null.
    engine::TweenerPtr openTw;
    engine::TweenerPtr closeTw;

    // Activates the window and fades it in; interactable once the fade ends.
    void Open();
    // Fades the window out and then destroys it.
    void Close();
};

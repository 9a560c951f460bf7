#pragma once
// The tap target of a ball (its child "BallClick"): a tap on the ball swings the aim to it. The
// event system calls OnPointerDown for a press on the target, touch aiming calls it for a tap, the
// match panel's "switch target ball" button and the tutorial call Click directly.
#include "engine/core/Component.h"
#include "engine/ui/events/EventInterfaces.h"

class TargetClick : public engine::Behaviour, public engine::ui::IPointerDownHandler {
  public:
    static constexpr const char* kClickEffect = "Prefabs/Common/ParticleEffect_10013";

    // A tap spawns the click effect.
    bool isShowClickEffect = true;

    // Only while the match waits for the shot and taps may aim: Click, and the click effect.
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    // Swings the aim to this ball over 0.15 s; touch aiming stays allowed meanwhile.
    void Click();
    void ShowClickEffect() { isShowClickEffect = true; }
    void HideClickEffect() { isShowClickEffect = false; }
};

#pragma once
// A small drag reader: after a press on its object it reports the pointer's movement every frame
// it moves (dragCall, in screen units) until the release (upCall). operateCond, when set, may
// refuse a press; on the AI's turn of a duel presses and releases are ignored.
#include <any>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/math/Math.h"
#include "engine/ui/events/EventInterfaces.h"

class TouchDrag : public engine::Behaviour,
                  public engine::ui::IPointerDownHandler,
                  public engine::ui::IPointerUpHandler {
  public:
    engine::Vector2 dragDire;
    bool isTouch = false;
    bool drag = false;
    engine::Vector3 oldPos;
    std::function<void(const engine::Vector3&)> dragCall;
    std::function<void()> upCall;
    std::function<bool()> operateCond;
    bool isTurnAIHit = false;

    TouchDrag() = default;
    // Callbacks belong to the instance that set them, never to a copy.
    TouchDrag(const TouchDrag& other);

    void Init(std::function<void(const engine::Vector3&)> dragCall, std::function<void()> upCall,
              std::function<bool()> operateCond);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

  private:
    void OnIsTurnAIHit(const std::any&) { isTurnAIHit = true; }
    void OnTurnPlayer(const std::any&) { isTurnAIHit = false; }
};

#pragma once
// The fine-turn roller of the match panel: a striped strip dragged sideways. Every frame with
// sideways movement turns the cue by one step (its direction only counts, not how far the finger
// went): 0.1 degrees when the aim is on a ball, 4 otherwise, made finer with the distance cast
// along the aim (divided by max(distance / 3.5, 0.8)). The stripes scroll along and the "stir"
// click sounds every few steps. Presses count only while the match waits for the shot.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/ui/graphics/RawImage.h"

class TouchDrag;

class RollerCtl : public engine::Behaviour {
  public:
    engine::Ref<TouchDrag> touchDrag;
    engine::Ref<engine::ui::RawImage> lineRect;
    float minAngleVelocity = 0.1f;
    float angleVelocity = 4.0f;
    float playLimit = 0.2f;
    float lastPlayAngle = 0;

    void Awake() override;
    // One turning step for a frame's pointer movement.
    void DragCall(const engine::Vector3& pos);
};

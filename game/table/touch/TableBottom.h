#pragma once
// The cloth's own aiming operations (the table controller holds it as tableBottom): a tap on the
// cloth swings the aim to the point, a drag turns the cue along the axis it starts on. Nothing in
// the game connects them: they are not the event system's handlers, and the cloth's TouchDrag gets
// no callbacks; the aiming the game relies on is TouchCtl's. The stage editor switches both off.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/ui/events/EventData.h"

class TouchDrag;

class TableBottom : public engine::Behaviour {
  public:
    enum class Dire {
        None = 0,
        Horizontal = 1,
        Vertical = 2,
    };

    Dire dire = Dire::None;
    engine::Ref<TouchDrag> touchDrag;
    engine::Vector3 mousePos;
    bool isDrag = false;
    // The press began nearer than the cue in z, farther than the cue in x.
    bool z_left = false;
    bool x_right = false;

    void OnPointerDown(engine::ui::PointerEventData& eventData);
    void OnPointerUp(engine::ui::PointerEventData& eventData);
    void DragCall(const engine::Vector3& pos);
    // Ends a drag of the cloth's reader (the tutorial).
    void UpKey();
};

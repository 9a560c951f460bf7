/*
 * Keeps a circular zone's radius in step with its sprite and turns the target's position into
 * enter and leave events.
 */
#include "stages/ring/RingRadius.h"

#include "engine/core/Transform.h"

void RingRadius::Awake() {
    if (!sp) sp = GetComponent<engine::SpriteRenderer>();
}

void RingRadius::Start() {
    isInSide = false;
    UpdateRadius();
}

void RingRadius::UpdateRadius() {
    // A 256-pixel sprite at 100 pixels per unit is 2.56 wide; at scale 2 the radius is 2.56.
    // Without a usable sprite it is 0.
    const float width = sp && sp->sprite && sp->sprite->pixelsPerUnit > 0
                            ? static_cast<float>(sp->sprite->width) / sp->sprite->pixelsPerUnit
                            : 0;
    radius = transform()->lossyScale().x * width / 2;
}

bool RingRadius::ContainPoint(const engine::Vector3& point) const {
    return engine::Vector3::Distance(point, transform()->position()) <= radius;
}

void RingRadius::Update() {
    UpdateRadius();
    if (!target) return;
    const bool inside = ContainPoint(target->transform()->position());
    // Comparing with the stored state makes an event fire once per crossing, not once per frame.
    if (isInSide && !inside) {
        isInSide = false;
        onTargetOut.Invoke(index);
    } else if (!isInSide && inside) {
        isInSide = true;
        onTargetIn.Invoke(index);
    }
}

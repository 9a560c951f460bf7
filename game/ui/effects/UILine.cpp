/*
 * Lays its own rectangle between two elements each frame by setting position, length and rotation,
 * and scrolls the image's uv rectangle.
 */
#include "ui/effects/UILine.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"

void UILine::Awake() {
    if (!rect) rect = dynamic_cast<engine::ui::RectTransform*>(transform());
    if (!rawImage) rawImage = GetComponent<engine::ui::RawImage>();
}

void UILine::Update() {
    if (!startPos || !endPos || !rect) return;
    // Anchored positions are compared directly, so start, end and line need the same parent and
    // anchors.
    const engine::Vector2 start = startPos->anchoredPosition();
    const engine::Vector2 end = endPos->anchoredPosition();
    rect->SetAnchoredPosition(start);
    const float d = engine::Vector2::Distance(start, end);
    rect->SetSizeDelta({d, width});
    // SignedAngle runs from direction to right, hence the minus below: straight up gives -90, so
    // the line turns by 90.
    const engine::Vector2 direction = (end - start).normalized();
    // The line's x axis points from start to end.
    const float angle = -engine::Vector2::SignedAngle(direction, engine::Vector2::right);
    rect->SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
    if (rawImage) {
        engine::Rect uv = rawImage->uvRect();
        uv.x -= engine::Time::deltaTime();
        // A distance of 200 at width 10 shows 20 tiles.
        uv.width = width != 0 ? d / width : 0;
        rawImage->SetUvRect(uv);
    }
    endPos->SetRotation(rect->rotation());
}

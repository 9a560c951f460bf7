/*
 * Turns taps and drags on the pad into marker positions and passes them on through PointOperate.
 * The marker is placed and limited first and confirmed last, because Confirm reads its position. A
 * tap is handled on release in OnPointerUp and a drag step by step in OnDrag, with isDrag keeping
 * the two apart.
 */
#include "table/point/PointBGCtl.h"

#include "engine/input/Input.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "table/point/PointOperate.h"

using engine::Vector2;
using engine::Vector3;

void PointBGCtl::Awake() {
    redPointMaxDistance = 260;
    touchMaxDistance = 460;
}

bool PointBGCtl::WorldPoint(const Vector2& screen, Vector3& world) const {
    auto* pad = Bg ? dynamic_cast<engine::ui::RectTransform*>(Bg->transform()) : nullptr;
    if (!pad) return false;
    engine::ui::Canvas* canvas = pad->GetComponentInParent<engine::ui::Canvas>();
    return engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
        pad, screen, canvas ? canvas->eventCamera() : nullptr, world);
}

void PointBGCtl::KeepMarkerInside() {
    engine::ui::RectTransform* marker = pointOperate ? pointOperate->rect_redPoint.Get() : nullptr;
    if (!marker) return;
    const Vector2 at = marker->anchoredPosition();
    // A marker at (300, 400) is 500 from the centre and comes back to (156, 208).
    if (at.magnitude() >= redPointMaxDistance)
        marker->SetAnchoredPosition(at.normalized() * redPointMaxDistance);
}

void PointBGCtl::Update() {
    if (!isTouch || !pointOperate || !pointOperate->rect_redPoint) return;
    const Vector3 pointer = engine::Input::mousePosition();
    Vector3 world;
    if (!WorldPoint({pointer.x, pointer.y}, world)) return;
    pointOperate->rect_redPoint->SetPosition(world);
    KeepMarkerInside();
    pointOperate->Confirm(true);
}

void PointBGCtl::OnPointerUp(engine::ui::PointerEventData& eventData) {
    engine::ui::RectTransform* marker = pointOperate ? pointOperate->rect_redPoint.Get() : nullptr;
    Vector3 world;
    if (!marker || !WorldPoint(eventData.position, world)) return;
    const Vector3 local3 = Bg->transform()->InverseTransformPoint(world);
    const Vector2 l{local3.x, local3.y};
    const float outer = Vector2::Distance(l, {0, kOuterCentreY});
    const float inner = l.magnitude();
    // Pointer-up has to arrive before OnEndDrag clears isDrag, or the end of a drag would be taken
    // as a tap.
    if (isDrag) return;
    // A tap at (0, 520) is 470 from (0, 50) and closes the window. One at (300, 50) is 300 from
    // there and about 304 from the origin, so the marker goes to (260, 0).
    if (outer > touchMaxDistance) {
        pointOperate->Hide(true, PointOperate::kFade);
    } else if (inner > redPointMaxDistance) {
        marker->SetLocalPosition(Vector3(l.x, l.y - kOuterCentreY, 0).normalized() * redPointMaxDistance);
        pointOperate->Confirm(true);
    } else {
        marker->SetPosition(world);
        pointOperate->Confirm(true);
    }
}

void PointBGCtl::OnDrag(engine::ui::PointerEventData& eventData) {
    engine::ui::RectTransform* marker = pointOperate ? pointOperate->rect_redPoint.Get() : nullptr;
    if (!marker) return;
    // The marker moves by the drag's delta and does not jump to the pointer: 50 units dragged move
    // it 0.5.
    marker->SetPosition(marker->position() +
                        Vector3(eventData.delta.x * kDragScale, eventData.delta.y * kDragScale, 0));
    KeepMarkerInside();
    pointOperate->Confirm(true);
}

void PointBGCtl::OnEndDrag(engine::ui::PointerEventData&) {
    isDrag = false;
    if (pointOperate) pointOperate->Confirm(true);
}

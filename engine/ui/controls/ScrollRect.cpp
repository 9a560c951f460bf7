/*
 * Moves a content rectangle under a view by drag, wheel, scrollbars, inertia and an elastic
 * spring, and reports where it ended up as a normalized position. Measuring happens in the view's
 * local space: UpdateBounds refreshes viewBounds_ and contentBounds_, and CalculateOffset reads
 * those cached boxes, so a refresh has to come first. The input handlers move the content at once,
 * while LateUpdate runs spring and inertia, derives the velocity during a drag, and compares with
 * the stored previous data before it updates the scrollbars and raises onValueChanged. Scrollbar
 * events come back through SetNormalizedPositionOnAxis, unless updatingScrollbars_ is set.
 */
#include "engine/ui/controls/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Scrollbar.h"

namespace engine::ui {
namespace {

// How far an overstretched content moves for a pull of `overStretching`: less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // A view without size would divide by zero below. The result grows towards viewSize without
    // passing it: in a view of 200, a pull of 100 gives (1 - 1 / 1.275) * 200, about 43.
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           Mathf::Sign(overStretching);
}

// A content smaller than the view counts as the view's size, placed by its pivot.
void AdjustBounds(const Bounds& view, const Vector2& pivot, Vector3& size, Vector3& position) {
    // The box grows around the pivot. With pivot.x 0, a width of 100 in a view of 200 moves the
    // centre by +50, so the left edge stays where it was. CalculateOffset can then line a small
    // content up with the view instead of letting it float inside.
    Vector3 excess = view.size() - size;
    if (excess.x > 0) {
        position.x -= excess.x * (pivot.x - 0.5f);
        size.x = view.size().x;
    }
    if (excess.y > 0) {
        position.y -= excess.y * (pivot.y - 0.5f);
        size.y = view.size().y;
    }
}

}  // namespace

// Copies the settings only. Drag state, velocity, previous data and the hooked scrollbars start
// fresh, so the copy connects its own listeners under keys that hold its own address.
ScrollRect::ScrollRect(const ScrollRect& other)
    : UIBehaviour(other),
      content(other.content),
      viewport(other.viewport),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      elasticity(other.elasticity),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate),
      scrollSensitivity(other.scrollSensitivity),
      horizontalScrollbar(other.horizontalScrollbar),
      verticalScrollbar(other.verticalScrollbar),
      onValueChanged(other.onValueChanged) {}

RectTransform* ScrollRect::viewRect() const {
    if (viewport) return viewport.Get();
    return rectTransform();
}

Bounds ScrollRect::GetBounds() const {
    RectTransform* c = content.Get();
    RectTransform* view = viewRect();
    if (!c || !view) return {};
    // Going through the transformed corners gives an axis-aligned box that encloses the content
    // even when it is rotated or scaled against the view.
    auto corners = c->GetWorldCorners();
    Matrix4x4 toView = view->worldToLocalMatrix();
    Vector3 vMin = toView.MultiplyPoint3x4(corners[0]);
    Vector3 vMax = vMin;
    for (const Vector3& corner : corners) {
        Vector3 p = toView.MultiplyPoint3x4(corner);
        vMin = Vector3::Min(vMin, p);
        vMax = Vector3::Max(vMax, p);
    }
    Bounds b;
    b.SetMinMax(vMin, vMax);
    return b;
}

// Without a view both boxes keep their last values; without content, contentBounds_ becomes the
// default box and the pivot adjustment is skipped.
void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    if (!view) return;
    Rect r = view->rect();
    viewBounds_ = Bounds({r.center().x, r.center().y, 0}, {r.width, r.height, 0});
    contentBounds_ = GetBounds();
    if (!content) return;
    Vector3 size = contentBounds_.size();
    Vector3 position = contentBounds_.center;
    AdjustBounds(viewBounds_, content->pivot(), size, position);
    contentBounds_.SetSize(size);
    contentBounds_.center = position;
}

// Unrestricted movement and disabled axes give 0. For a view from 0 to 100 and a content from 10
// to 310, minOffset is -10, which pulls the content back to the left edge. As UpdateBounds makes
// the content at least as large as the view, a real gap can open on only one side of an axis. The
// 0.001 tolerance keeps rounding noise from counting as a gap.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 cMin{contentBounds_.min().x, contentBounds_.min().y};
    Vector2 cMax{contentBounds_.max().x, contentBounds_.max().y};
    Vector2 vMin{viewBounds_.min().x, viewBounds_.min().y};
    Vector2 vMax{viewBounds_.max().x, viewBounds_.max().y};
    if (horizontal) {
        cMin.x += delta.x;
        cMax.x += delta.x;
        float minOffset = vMin.x - cMin.x;
        float maxOffset = vMax.x - cMax.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        cMin.y += delta.y;
        cMax.y += delta.y;
        float maxOffset = vMax.y - cMax.y;
        float minOffset = vMin.y - cMin.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

// A disabled axis keeps its present coordinate, so callers may compute both. The bounds are
// measured again after a move because later CalculateOffset calls depend on them.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position.x != current.x || position.y != current.y) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // Stops a gliding content before any drag has begun.
    velocity_ = Vector2::zero;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActive() || !content) return;
    UpdateBounds();
    // The cursor and the content position are both recorded at the start, and OnDrag adds the
    // whole pointer travel to that start. Corrections at an edge therefore do not add up, and the
    // content returns with the pointer.
    pointerStartLocalCursor_ = Vector2::zero;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(
        viewRect(), eventData.position, eventData.pressEventCamera(), pointerStartLocalCursor_);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != InputButton::Left || !IsActive() || !content) return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                  eventData.pressEventCamera(), localCursor))
        return;
    UpdateBounds();
    Vector2 pointerDelta = localCursor - pointerStartLocalCursor_;
    Vector2 position = contentStartPosition_ + pointerDelta;
    // The bounds were measured at the current position, so the delta has to be relative to that
    // position and not to the start of the drag.
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    // The offset has just put the content back at the edge; the elastic mode now returns a damped
    // part of the overshoot. In a view 200 wide, an offset.x of -100 leaves the content about 43
    // past the edge instead of 100.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // velocity_ is left as it is, so LateUpdate carries the movement on after the release.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive() || !content) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    // Wheel down scrolls the content up.
    delta.y *= -1;
    // With one enabled axis, the stronger wheel direction drives it. A delta of (5, 2) on a
    // vertical view becomes (0, 5), so a sideways wheel still scrolls.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Stays set until the end of the next LateUpdate, where it makes the spring back three times
    // slower.
    if (eventData.IsScrolling()) scrolling_ = true;
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Only Clamped is corrected here. An elastic overshoot stays and is pulled back by LateUpdate.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    // The scrollbar fields are public and can be reassigned at any time, so the connections are
    // checked on each pass.
    bool scrollbarsChanged = HookScrollbars();
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero);
    // A zero time step would divide by zero in the drag velocity below.
    if (dt > 0) {
        // While dragged, the content belongs to OnDrag; spring and inertia would pull it away from
        // the pointer.
        if (!dragging_ && (!(offset == Vector2::zero) || !(velocity_ == Vector2::zero))) {
            Vector2 position = content->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                // SmoothDamp takes the speed from velocity_ and hands it back, so a fast release
                // runs smoothly into the spring. With elasticity 0.1 the smooth time is 0.1, or
                // 0.3 after a wheel event.
                if (movementType == MovementType::Elastic && offset[axis] != 0) {
                    float speed = velocity_[axis];
                    float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
                    position[axis] = Mathf::SmoothDamp(content->anchoredPosition()[axis],
                                                       content->anchoredPosition()[axis] + offset[axis],
                                                       speed, smoothTime, Mathf::Infinity, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    velocity_[axis] = speed;
                } else if (inertia) {
                    // Raising the rate to dt makes the slowdown independent of the frame rate: at
                    // 0.135, a speed of 1000 falls to 135 after one second. Speeds under 1 drop to
                    // 0 so that the glide comes to an end.
                    velocity_[axis] *= std::pow(decelerationRate, dt);
                    if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                    position[axis] += velocity_[axis] * dt;
                } else {
                    velocity_[axis] = 0;
                }
            }
            // Inertia may have carried the content past an edge in this step, so the new position
            // is corrected before it is applied.
            if (movementType == MovementType::Clamped) {
                offset = CalculateOffset(position - content->anchoredPosition());
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia) {
            // prevPosition_ is where the content stood at the end of the last LateUpdate, since a
            // difference there triggers UpdatePrevData below. The blend smooths jerky input: with
            // dt 0.02 the velocity moves 20 percent of the way to the new value.
            Vector2 newVelocity = (content->anchoredPosition() - prevPosition_) / dt;
            velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
        }
    }
    // The first pass only sets the scrollbars and stores the data; with nothing to compare
    // against, no event is raised. The scrollbars are updated before the event, so listeners find
    // them current.
    if (!hasPrevData_ || scrollbarsChanged || !(viewBounds_ == prevViewBounds_) ||
        !(contentBounds_ == prevContentBounds_) || !(content->anchoredPosition() == prevPosition_)) {
        UpdateScrollbars(offset);
        if (hasPrevData_) onValueChanged.Invoke(normalizedPosition());
        UpdatePrevData();
    }
    scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content ? content->anchoredPosition() : Vector2::zero;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrevData_ = true;
}

void ScrollRect::UpdateScrollbars(const Vector2& offset) {
    // While this is set, the listeners from HookScrollbars ignore value changes, so showing a
    // position cannot move the content.
    updatingScrollbars_ = true;
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        // The handle shows the visible fraction and shrinks on overshoot: a view of 200 over a
        // content of 400 gives 0.5, but 0.375 when the content is 50 past the edge.
        float size =
            contentBounds_.size().x > 0
                ? Mathf::Clamp01((viewBounds_.size().x - std::fabs(offset.x)) / contentBounds_.size().x)
                : 1.0f;
        h->SetSize(size);
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar.Get()) {
        float size =
            contentBounds_.size().y > 0
                ? Mathf::Clamp01((viewBounds_.size().y - std::fabs(offset.y)) / contentBounds_.size().y)
                : 1.0f;
        v->SetSize(size);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
    updatingScrollbars_ = false;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    // Measures again so that a caller between frames gets the present layout; this changes only
    // the cached boxes.
    const_cast<ScrollRect*>(this)->UpdateBounds();
    float contentSize = contentBounds_.size()[axis];
    float viewSize = viewBounds_.size()[axis];
    float contentMin = contentBounds_.min()[axis];
    float viewMin = viewBounds_.min()[axis];
    // A content that fits has no scroll range to divide by, so the answer is one of the two ends.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
        return viewMin > contentMin ? 1.0f : 0.0f;
    // For a view from 0 to 100 and a content from -50 to 250 this is 50 / 200 = 0.25. During an
    // overshoot the result can lie below 0 or above 1.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOnAxis(0);
}

float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOnAxis(1);
}

Vector2 ScrollRect::normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

// Inverts NormalizedOnAxis: with a view from 0 to 100 and a content 300 long, 0.25 puts the
// content's lower edge at 0 - 0.25 * 200 = -50. The value is not clamped, and horizontal and
// vertical are not consulted. No event is raised here; LateUpdate notices the move.
void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float hiddenLength = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    float contentMinPosition = viewBounds_.min()[axis] - value * hiddenLength;
    float newLocal = c->localPosition()[axis] + contentMinPosition - contentBounds_.min()[axis];
    Vector3 local = c->localPosition();
    // Tiny differences are skipped, which also leaves a running glide alone. A real jump clears
    // the velocity on this axis so that inertia does not carry on from the new place.
    if (std::fabs(local[axis] - newLocal) > 0.01f) {
        local[axis] = newLocal;
        c->SetLocalPosition(local);
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPositionOnAxis(value, 0);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPositionOnAxis(value, 1);
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

// The hooked references remember which bar holds the listener, since the public field may already
// name another one. The old bar is released before its key is overwritten, and the two names keep
// the listeners apart when both fields hold the same bar.
bool ScrollRect::HookScrollbars() {
    bool changed = false;
    if (hookedHorizontal_.Get() != horizontalScrollbar.Get()) {
        changed = true;
        if (Scrollbar* old = hookedHorizontal_.Get()) old->onValueChanged.RemoveListener(horizontalKey_);
        hookedHorizontal_ = horizontalScrollbar;
        horizontalKey_ = {this, "horizontalScrollbar"};
        if (Scrollbar* s = hookedHorizontal_.Get())
            s->onValueChanged.AddListener(
                horizontalKey_,
                [this](float v) {
                    if (!updatingScrollbars_) SetHorizontalNormalizedPosition(v);
                },
                Life());
    }
    if (hookedVertical_.Get() != verticalScrollbar.Get()) {
        changed = true;
        if (Scrollbar* old = hookedVertical_.Get()) old->onValueChanged.RemoveListener(verticalKey_);
        hookedVertical_ = verticalScrollbar;
        verticalKey_ = {this, "verticalScrollbar"};
        if (Scrollbar* s = hookedVertical_.Get())
            s->onValueChanged.AddListener(
                verticalKey_,
                [this](float v) {
                    if (!updatingScrollbars_) SetVerticalNormalizedPosition(v);
                },
                Life());
    }
    return changed;
}

void ScrollRect::OnEnable() {
    UIBehaviour::OnEnable();
    HookScrollbars();
}

void ScrollRect::OnDisable() {
    UIBehaviour::OnDisable();
    // A disabled view must not be moved by its scrollbars. Clearing the hooked references makes
    // the next OnEnable connect them again.
    if (Scrollbar* h = hookedHorizontal_.Get()) h->onValueChanged.RemoveListener(horizontalKey_);
    if (Scrollbar* v = hookedVertical_.Get()) v->onValueChanged.RemoveListener(verticalKey_);
    hookedHorizontal_.Reset();
    hookedVertical_.Reset();
    // A drag cut off here does not resume, because OnDrag ignores events until a new OnBeginDrag.
    dragging_ = false;
    scrolling_ = false;
    velocity_ = Vector2::zero;
}

}  // namespace engine::ui

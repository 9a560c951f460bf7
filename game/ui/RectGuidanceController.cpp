/*
 * Shades the screen around a target rectangle with four bands and lets clicks through only at the
 * target. SetTarget measures the target in canvas units, starts with a hole that reaches past the
 * canvas's edges and then closes it in, through Update's damping or, when pausing, through a
 * coroutine on unscaled time. Both paths end in LayOutBands, which works from the stored centre
 * and half sizes. The click filter is given the same target but tests its rectangle directly, so
 * clicks reach it even while the hole is still closing.
 */
#include "ui/RectGuidanceController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIObject.h"

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using engine::ui::RectTransform;

namespace {

// The bands' darkness: the screen behind stays readable.
const engine::Color kShade{0, 0, 0, 0.72f};

}  // namespace

// True means the mask takes the click. Inside the target it answers false, so the click goes on to
// what lies beneath; with no target it is false everywhere and the mask blocks nothing.
bool GuidanceEventPenetrate::IsRaycastLocationValid(const Vector2& screenPoint, engine::Camera* eventCamera) {
    if (!mTagrget) return false;
    return !engine::RectTransformUtility::RectangleContainsScreenPoint(mTagrget.Get(), screenPoint,
                                                                       eventCamera);
}

RectGuidanceController* RectGuidanceController::Create(engine::Transform* parent) {
    engine::GameObject* go = engine::ui::CreateStretchedUIObject("HightLight", parent);
    // Clear itself: it only catches clicks; the bands do the darkening and catch nothing.
    go->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0, 0, 0, 0));
    go->AddComponent<GuidanceEventPenetrate>();
    auto* controller = go->AddComponent<RectGuidanceController>();
    // The order is fixed: LayOutBands addresses the bands by index as top, bottom, left, right.
    static constexpr const char* kNames[] = {"BandTop", "BandBottom", "BandLeft", "BandRight"};
    for (size_t i = 0; i < controller->bands.size(); ++i) {
        engine::GameObject* band = engine::ui::CreateUIObject(kNames[i], go->transform());
        auto* image = band->AddComponent<engine::ui::Image>();
        image->SetColor(kShade);
        image->raycastTarget = false;
        controller->bands[i] = image;
    }
    return controller;
}

Vector2 RectGuidanceController::ScreenSize() const {
    if (auto* rect = dynamic_cast<RectTransform*>(canvas ? canvas->transform() : nullptr)) {
        const engine::Rect r = rect->rect();
        // A rectangle without size would give a closed hole and a fully shaded screen, so the
        // screen's pixel size is used instead.
        if (r.width > 0 && r.height > 0) return {r.width, r.height};
    }
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

Vector2 RectGuidanceController::WorldToCanvasPos(const engine::ui::Canvas* canvas, const Vector3& world) {
    if (!canvas) return {world.x, world.y};
    const Vector3 local = canvas->transform()->InverseTransformPoint(world);
    return {local.x, local.y};
}

void RectGuidanceController::Start() {
    if (!_eventPenetrate) _eventPenetrate = GetComponent<GuidanceEventPenetrate>();
    if (engine::GameObject* root = engine::GameObject::Find("Canvas"))
        canvas = root->GetComponent<engine::ui::Canvas>();
    started_ = true;
    if (Target) return;  // a target set before the first frame keeps its hole
    const Vector2 screen = ScreenSize();
    // The full width and height serve as half sizes, so the hole is twice the canvas and no shade
    // shows. On a 1920 wide canvas it spans -1920 to 1920, and the bands are clamped away at 960.
    SetHole({}, screen.x, screen.y);
}

void RectGuidanceController::SetTarget(RectTransform* target, bool pause, float time) {
    if (!target) return;
    // SetTarget may be called before Start has run, so it looks up the canvas and the click filter
    // itself.
    if (!canvas)
        if (engine::GameObject* root = engine::GameObject::Find("Canvas"))
            canvas = root->GetComponent<engine::ui::Canvas>();
    if (!_eventPenetrate) _eventPenetrate = GetComponent<GuidanceEventPenetrate>();
    Target = target;
    isPauseGame = pause;
    _shrinkTime = time;
    if (_eventPenetrate) _eventPenetrate->SetTarget(target);

    const auto corners = target->GetWorldCorners();  // bottom left, top left, top right, bottom right
    std::array<Vector2, 4> points;
    for (size_t i = 0; i < 4; ++i)
        points[i] = WorldToCanvasPos(canvas.Get(), corners[i]);
    // Half the bottom edge and half the left edge: a target from x 100 to x 300 gives a half width
    // of 100.
    _targetOffsetX = Vector2::Distance(points[0], points[3]) / 2;
    _targetOffsetY = Vector2::Distance(points[0], points[1]) / 2;
    // Taken from the corners and not from the target's position, which would depend on its pivot.
    // The sum assumes edges parallel to the world's axes.
    const Vector3 centreWorld{corners[0].x + (corners[3].x - corners[0].x) / 2,
                              corners[0].y + (corners[1].y - corners[0].y) / 2, corners[0].z};
    const Vector2 centre = WorldToCanvasPos(canvas.Get(), centreWorld);

    if (canvas) {
        if (auto* canvasRect = dynamic_cast<RectTransform*>(canvas->transform())) {
            const auto canvasCorners = canvasRect->GetWorldCorners();
            for (size_t i = 0; i < 4; ++i) {
                const float distance =
                    Vector2::Distance(centre, WorldToCanvasPos(canvas.Get(), canvasCorners[i]));
                // Each pair of opposite corners covers both sides of its axis, so the larger
                // distance always reaches past the farther edge. With the target at the centre of
                // a 1920 by 1080 canvas each distance is about 1101, beyond the edges at 960 and
                // 540.
                float& offset = (i == 0 || i == 2) ? _currentOffsetX : _currentOffsetY;
                // The offset can only grow here: a larger value left from an earlier target is
                // kept as the starting size.
                offset = std::max(offset, distance);
            }
        }
    }
    SetHole({centre.x, centre.y, 0, 0}, _currentOffsetX, _currentOffsetY);
    // A close-in still running for the former target would go on writing its half sizes over the
    // new hole, so it is stopped before another starts.
    if (shrink_.IsValid()) StopCoroutine(shrink_);
    shrink_ = {};
    // Without a pause no coroutine is needed, as Update does the closing in.
    if (isPauseGame) shrink_ = StartCoroutine(Shrink());
}

// Opens the hole over the whole screen and stops both ways of closing in: the flag and the null
// target hold Update back, and the coroutine is stopped.
void RectGuidanceController::ClearTaget() {
    isPauseGame = true;
    Target = nullptr;
    if (_eventPenetrate) _eventPenetrate->SetTarget(nullptr);
    if (shrink_.IsValid()) StopCoroutine(shrink_);
    shrink_ = {};
    const Vector2 screen = ScreenSize();
    SetHole({}, screen.x, screen.y);
}

void RectGuidanceController::Update() {
    if (isPauseGame || !Target) return;
    const float dt = engine::Time::deltaTime();
    // The velocity members carry the damping from frame to frame. The step uses scaled time, so it
    // would stand still at a time scale of 0, which is why the paused case has its own coroutine.
    const float x = engine::Mathf::SmoothDamp(_currentOffsetX, _targetOffsetX, _shrinkVelocityX, _shrinkTime,
                                              engine::Mathf::Infinity, dt);
    const float y = engine::Mathf::SmoothDamp(_currentOffsetY, _targetOffsetY, _shrinkVelocityY, _shrinkTime,
                                              engine::Mathf::Infinity, dt);
    // Steps too small to count are dropped, so the bands are not laid out again once the hole has
    // settled.
    const bool movedX = !engine::Mathf::Approximately(x, _currentOffsetX);
    const bool movedY = !engine::Mathf::Approximately(y, _currentOffsetY);
    if (movedX) _currentOffsetX = x;
    if (movedY) _currentOffsetY = y;
    // One layout of the bands per frame, for both half sizes.
    if (movedX || movedY) SetSliders(movedX ? x : sliderX_, movedY ? y : sliderY_);
}

// The paused game's close-in: linear over _shrinkTime on unscaled time; the current offsets stay.
engine::Routine RectGuidanceController::Shrink() {
    const float dx = _currentOffsetX - _targetOffsetX;
    const float dy = _currentOffsetY - _targetOffsetY;
    float timer = 0;
    // A _shrinkTime of 0 skips the loop, and with it the division, and goes straight to the final
    // size. With 0.5 s, a start of 1100 and a target of 100, the half width after 0.25 s is 600.
    while (timer < _shrinkTime) {
        const float t = std::min(timer / _shrinkTime, 1.0f);
        SetSliders(_currentOffsetX - dx * t, _currentOffsetY - dy * t);
        co_await engine::NextFrame{};
        timer += engine::Time::unscaledDeltaTime();
    }
    // The loop ends before the fraction reaches 1, so the exact target size is set here.
    SetSliders(_targetOffsetX, _targetOffsetY);
}

// Centre and half sizes together: one layout of the bands.
void RectGuidanceController::SetHole(const Vector4& center, float x, float y) {
    center_ = center;
    sliderX_ = x;
    sliderY_ = y;
    LayOutBands();
}

void RectGuidanceController::SetSliders(float x, float y) {
    sliderX_ = x;
    sliderY_ = y;
    LayOutBands();
}

// The bands fill the mask's rectangle outside the hole (centre and half sizes in the mask's own
// units, which are the canvas's: the mask is stretched over it).
void RectGuidanceController::LayOutBands() {
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (!self) return;
    const engine::Rect r = self->rect();
    const float left = r.x, right = r.x + r.width, bottom = r.y, top = r.y + r.height;
    // Clamping to the mask keeps each band inside it: a hole that reaches past an edge leaves a
    // band of zero size there.
    const float holeLeft = std::clamp(center_.x - sliderX_, left, right);
    const float holeRight = std::clamp(center_.x + sliderX_, left, right);
    const float holeBottom = std::clamp(center_.y - sliderY_, bottom, top);
    const float holeTop = std::clamp(center_.y + sliderY_, bottom, top);
    // One change per band; a band already where it belongs is left alone.
    auto place = [](const engine::Ref<engine::ui::Image>& band, float x0, float y0, float x1, float y1) {
        if (!band) return;
        auto* rect = dynamic_cast<RectTransform*>(band->transform());
        if (!rect) return;
        // With both anchors at one point, the size given is the band's own size and does not
        // depend on the mask's.
        rect->SetAnchorsAndSize({0.5f, 0.5f}, {0.5f, 0.5f}, rect->pivot(),
                                {std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)},
                                {(x0 + x1) / 2, (y0 + y1) / 2});
    };
    // The top and bottom bands take the full width, the side bands only the hole's height, so the
    // translucent bands never overlap and darken a spot twice. For a centred 200 by 200 hole in
    // 1920 by 1080, the top band is 1920 by 440 and the left one 860 by 200.
    place(bands[0], left, holeTop, right, top);
    place(bands[1], left, bottom, right, holeBottom);
    place(bands[2], left, holeBottom, holeLeft, holeTop);
    place(bands[3], holeRight, holeBottom, right, holeTop);
}

/*
 * Sizes and places root canvases from the screen or a camera, and lets nested canvases answer from
 * their root. Most setters store the value and call UpdateRootTransform, which reaches PlaceRoot
 * for an active root canvas. PlaceRoot compares a snapshot of its inputs with the last one and, on
 * a difference, runs the scaler, works out the rectangle and writes it to the transform. Enabling
 * registers the canvas with the UIRegistry and places it; disabling takes it out again.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"

namespace engine::ui {
namespace {

// Asked several times a frame for each canvas and its parents: read in place.
Canvas* EnabledCanvasOn(const GameObject* object) {
    // Tests enabled() rather than isActiveAndEnabled(), so whether the object itself is active
    // plays no part here.
    for (const auto& component : object->components())
        if (auto* c = ComponentCast<Canvas>(component.get()); c && !c->destroying() && c->enabled()) return c;
    return nullptr;
}

// Starts at the parent transform, so a second canvas on the same object does not count as a
// parent.
Canvas* ParentCanvas(const Canvas* canvas) {
    for (Transform* t = canvas->transform()->parent(); t; t = t->parent())
        if (Canvas* c = EnabledCanvasOn(t->gameObject())) return c;
    return nullptr;
}

// Compares with ==, so 0 and -0 are equal, while a NaN differs even from itself and makes
// PlaceRoot write the value again.
bool SameBits(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

// Unlike ParentCanvas, this begins at the object itself. A null object gives null.
Canvas* FindCanvasOf(const GameObject* object) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (Canvas* c = EnabledCanvasOn(t->gameObject())) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas(this) == nullptr;
}

// A disabled canvas in between is passed over. If the topmost canvas is disabled, the next enabled
// one below it becomes the root.
Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (const Canvas* p = ParentCanvas(c))
        c = p;
    return const_cast<Canvas*>(c);
}

RenderMode Canvas::renderMode() const {
    const Canvas* root = rootCanvas();
    // The recursion ends after one step, because the root's own rootCanvas() is itself.
    return root == this ? renderMode_ : root->renderMode();
}

void Canvas::SetRenderMode(RenderMode mode) {
    // On a nested canvas the mode is stored but has no effect until that canvas becomes a root.
    renderMode_ = mode;
    UpdateRootTransform();
}

Camera* Canvas::worldCamera() const {
    const Canvas* root = rootCanvas();
    return root == this ? worldCamera_.Get() : root->worldCamera();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    UpdateRootTransform();
}

void Canvas::SetPlaneDistance(float distance) {
    planeDistance_ = distance;
    UpdateRootTransform();
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root == this ? scaleFactor_ : root->scaleFactor();
}

void Canvas::SetScaleFactor(float factor) {
    // The negated test also rejects NaN. PlaceRoot divides by this factor, so zero must not get
    // in.
    if (!(factor > 0) || !std::isfinite(factor)) return;
    scaleFactor_ = factor;
    UpdateRootTransform();
}

void Canvas::SetScaleFromScaler(float scaleFactor, float referencePixelsPerUnit) {
    // Each value is checked by itself, so a bad one leaves the previous value in force. PlaceRoot
    // calls this midway, and placing from here would re-enter it.
    if (scaleFactor > 0 && std::isfinite(scaleFactor)) scaleFactor_ = scaleFactor;
    if (referencePixelsPerUnit > 0) referencePixelsPerUnit_ = referencePixelsPerUnit;
}

float Canvas::referencePixelsPerUnit() const {
    const Canvas* root = rootCanvas();
    return root == this ? referencePixelsPerUnit_ : root->referencePixelsPerUnit();
}

int Canvas::effectiveSortingOrder() const {
    // With a root at 5 and a nested canvas overriding to 10, a canvas below that one without an
    // override gets 10. ParentCanvas cannot be null past this test.
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    return ParentCanvas(this)->effectiveSortingOrder();
}

int Canvas::renderOrder() const {
    const Canvas* root = rootCanvas();
    auto roots = UIRegistry::Current().RootCanvases();
    // Stable, so canvases with equal sorting orders keep the registry's order.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    auto it = std::find(roots.begin(), roots.end(), root);
    // A root that is not in the registry's list, such as an inactive one, gets 0, the same as the
    // first canvas.
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

Camera* Canvas::eventCamera() const {
    if (renderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* camera = worldCamera();
    if (renderMode() == RenderMode::ScreenSpaceCamera && camera && !camera->isActiveAndEnabled())
        return nullptr;
    // A world-space canvas without a camera of its own is seen through the main camera.
    if (renderMode() == RenderMode::WorldSpace && !camera) return Camera::main();
    // Also null for a camera canvas that has no camera set.
    return camera;
}

RectTransform* Canvas::rectTransform() const {
    return ComponentCast<RectTransform>(transform());
}

CanvasScaler* Canvas::OwnScaler() {
    ScalerFound& f = scalerFound_;
    const std::uint64_t structure = GameObject::StructureVersion();
    const bool stale = f.structure != structure || (f.scaler && f.scaler->destroying()) ||
                       (f.firstCanvas && f.firstCanvas->destroying());
    if (stale) {
        // What GetComponent finds: the first of each kind not being destroyed.
        Canvas* first = gameObject()->GetComponent<Canvas>();
        f.firstCanvas = first;
        // A second canvas on the object stores null and keeps its own scale factor. That null is a
        // cached answer too and holds until the entry goes stale.
        f.scaler = first == this ? gameObject()->GetComponent<CanvasScaler>() : nullptr;
        f.structure = structure;
    }
    return f.scaler.Get();
}

void Canvas::UpdateRootTransform() {
    if (isActiveAndEnabled() && isRootCanvas()) PlaceRoot();
}

Canvas::Placed Canvas::PlacementInputs(RectTransform* rt, const CanvasScaler* scaler, Camera* camera) const {
    // Comparing bits lets a NaN match itself; as floats, one NaN input would force a new placing
    // at every ask.
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    Placed in;
    in.valid = true;
    in.screen = Screen::version();
    in.mode = renderMode_;
    in.own = {bits(planeDistance_), bits(scaleFactor_), bits(referencePixelsPerUnit_)};
    in.scaler = scaler;
    // Without a scaler the array stays zero; the pointer above tells that apart from a scaler
    // whose settings are all zero.
    if (scaler) {
        in.scalerInputs = {static_cast<std::uint32_t>(scaler->uiScaleMode),
                           bits(scaler->referenceResolution.x),
                           bits(scaler->referenceResolution.y),
                           static_cast<std::uint32_t>(scaler->screenMatchMode),
                           bits(scaler->matchWidthOrHeight),
                           bits(scaler->scaleFactor),
                           bits(scaler->referencePixelsPerUnit),
                           bits(scaler->fallbackScreenDPI)};
    }
    in.camera = camera;
    if (camera) {
        const RenderTexture* texture = camera->targetTexture.get();
        in.texture = texture;
        in.cameraStamp = camera->transform()->worldStamp();
        // The pixel rectangle follows from the screen, the viewport and the texture, and the aspect
        // from it unless one is set.
        in.cameraInputs = {bits(camera->rect.x),
                           bits(camera->rect.y),
                           bits(camera->rect.width),
                           bits(camera->rect.height),
                           texture ? static_cast<std::uint32_t>(texture->width()) : 0u,
                           texture ? static_cast<std::uint32_t>(texture->height()) : 0u,
                           bits(camera->nearClipPlane),
                           bits(camera->farClipPlane),
                           bits(camera->fieldOfView),
                           camera->orthographic ? 1u : 0u,
                           bits(camera->orthographicSize),
                           bits(camera->aspectOverride())};
    }
    in.rect = rt;
    // The root's own state counts as an input, so when something else moves or resizes it, the
    // snapshot differs and PlaceRoot puts it back.
    in.rectStamp = rt->worldStamp();
    in.rectValues = {bits(rt->anchorMin().x), bits(rt->anchorMin().y), bits(rt->anchorMax().x),
                     bits(rt->anchorMax().y), bits(rt->pivot().x),     bits(rt->pivot().y),
                     bits(rt->sizeDelta().x), bits(rt->sizeDelta().y)};
    return in;
}

// Reads renderMode_ and worldCamera_ directly instead of through the getters, which is right only
// for a root canvas. A world-space canvas returns before its scaler is looked at.
void Canvas::PlaceRoot() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    RenderMode mode = renderMode_;
    if (mode == RenderMode::WorldSpace) return;
    CanvasScaler* scaler = OwnScaler();
    // A disabled scaler counts as none, and the scale factor it last stored stays in use.
    if (scaler && !scaler->isActiveAndEnabled()) scaler = nullptr;
    Camera* camera = mode == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
    // Nothing it is placed from changed, and the root still holds what placing gave it.
    if (placed_.valid && placed_ == PlacementInputs(rt, scaler, camera)) return;

    // What CanvasScaler::Handle does for the first canvas of its object, which this root one is.
    if (scaler) SetScaleFromScaler(scaler->ComputeScaleFactor(), scaler->referencePixelsPerUnit);
    // The inputs as placing found them (the root's part is taken again once it is placed).
    Placed placed = PlacementInputs(rt, scaler, camera);
    if (!camera) mode = RenderMode::ScreenSpaceOverlay;

    float s = scaleFactor_;
    Rect pixels(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (camera) pixels = camera->pixelRect();
    // A 1920 x 1080 screen with s = 1.5 gives a canvas of 1280 x 720 units.
    Vector2 size{pixels.width / s, pixels.height / s};

    // The overlay case: world units are pixels, so that screen's canvas is centred on (960, 540)
    // and scaled by 1.5 to cover it.
    Vector3 position{pixels.x + pixels.width / 2, pixels.y + pixels.height / 2, 0};
    Quaternion rotation = Quaternion::identity;
    float worldScale = s;
    if (camera) {
        // Clamped between the clip planes, since a canvas outside them would not be drawn.
        float distance = Mathf::Clamp(planeDistance_, camera->nearClipPlane, camera->farClipPlane);
        Vector3 center = camera->ViewportToWorldPoint({0.5f, 0.5f, distance});
        Vector3 top = camera->ViewportToWorldPoint({0.5f, 1.0f, distance});
        // Centre to top edge is half of the visible height at that distance, for perspective and
        // orthographic cameras alike. A height of 7.2 world units over 720 canvas units gives a
        // scale of 0.01.
        float worldHeight = 2 * Vector3::Distance(center, top);
        position = center;
        rotation = camera->transform()->rotation();
        // With no pixel height, size.y is 0 and the division has no usable result.
        worldScale = pixels.height > 0 ? worldHeight / size.y : 1.0f;
    }

    // Each write below is made only on a difference, so matching values call no setter. Position
    // comes last, so that the changes to anchors, scale and rotation cannot leave the root
    // displaced.
    if (!(rt->anchorMin() == Vector2::zero) || !(rt->anchorMax() == Vector2::zero) ||
        !(rt->pivot() == Vector2(0.5f, 0.5f)) ||
        !(rt->sizeDelta().x == size.x && rt->sizeDelta().y == size.y)) {
        rt->SetAnchorsAndSize(Vector2::zero, Vector2::zero, {0.5f, 0.5f}, size, rt->anchoredPosition());
    }
    Vector3 scale{worldScale, worldScale, worldScale};
    if (!SameBits(rt->localScale(), scale)) rt->SetLocalScale(scale);
    // A quaternion and its negation are the same rotation, hence the absolute value. The limit
    // leaves differences below roughly 0.05 degrees alone.
    if (!(std::fabs(Quaternion::Dot(rt->rotation(), rotation)) > 0.9999999f)) rt->SetRotation(rotation);
    if (!SameBits(rt->position(), position)) rt->SetPosition(position);

    // Kept only when the placing was left as it was made: a change from one of the calls above
    // (a listener of the new size, say) is placed again at the next ask.
    const Placed after = PlacementInputs(rt, scaler, camera);
    placed.rectStamp = after.rectStamp;
    placed.rectValues = after.rectValues;
    // An empty Placed is not valid, so the next PlaceRoot runs in full. This assignment also
    // replaces any snapshot stored by a nested PlaceRoot during the writes above.
    placed_ = after == placed ? placed : Placed{};
}

void Canvas::ForceUpdateCanvases() {
    if (!Runtime::HasCurrent()) return;
    auto& registry = UIRegistry::Current();
    // Canvases go first, because layout works from the root sizes; the other way round it would
    // use the old ones.
    registry.UpdateCanvases();
    registry.RebuildLayoutIfDirty();
}

void Canvas::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    // Registered before placing, so that code run by the placing already finds this canvas in the
    // registry.
    UIRegistry::Current().AddCanvas(this);
    UpdateRootTransform();
}

void Canvas::OnDisable() {
    // The transform and placed_ are left as they are, so enabling the canvas again with unchanged
    // inputs writes nothing.
    UIRegistry::Current().RemoveCanvas(this);
}

}  // namespace engine::ui

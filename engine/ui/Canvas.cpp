#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
    for (const auto& component : object->components())
        if (auto* c = ComponentCast<Canvas>(component.get()); c && !c->destroying() && c->enabled()) return c;
    return nullptr;
}

Canvas* ParentCanvas(const Canvas* canvas) {
    for (Transform* t = canvas->transform()->parent(); t; t = t->parent())
        if (Canvas* c = EnabledCanvasOn(t->gameObject())) return c;
    return nullptr;
}

bool SameBits(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

Canvas* FindCanvasOf(const GameObject* object) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (Canvas* c = EnabledCanvasOn(t->gameObject())) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas(this) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (const Canvas* p = ParentCanvas(c))
        c = p;
    return const_cast<Canvas*>(c);
}

RenderMode Canvas::renderMode() const {
    const Canvas* root = rootCanvas();
    return root == this ? renderMode_ : root->renderMode();
}

void Canvas::SetRenderMode(RenderMode mode) {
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
    if (!(factor > 0) || !std::isfinite(factor)) return;
    scaleFactor_ = factor;
    UpdateRootTransform();
}

void Canvas::SetScaleFromScaler(float scaleFactor, float referencePixelsPerUnit) {
    if (scaleFactor > 0 && std::isfinite(scaleFactor)) scaleFactor_ = scaleFactor;
    if (referencePixelsPerUnit > 0) referencePixelsPerUnit_ = referencePixelsPerUnit;
}

float Canvas::referencePixelsPerUnit() const {
    const Canvas* root = rootCanvas();
    return root == this ? referencePixelsPerUnit_ : root->referencePixelsPerUnit();
}

int Canvas::effectiveSortingOrder() const {
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    return ParentCanvas(this)->effectiveSortingOrder();
}

int Canvas::renderOrder() const {
    const Canvas* root = rootCanvas();
    auto roots = UIRegistry::Current().RootCanvases();
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    auto it = std::find(roots.begin(), roots.end(), root);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

Camera* Canvas::eventCamera() const {
    if (renderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* camera = worldCamera();
    if (renderMode() == RenderMode::ScreenSpaceCamera && camera && !camera->isActiveAndEnabled())
        return nullptr;
    // A world-space canvas without a camera of its own is seen through the main camera.
    if (renderMode() == RenderMode::WorldSpace && !camera) return Camera::main();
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
        f.scaler = first == this ? gameObject()->GetComponent<CanvasScaler>() : nullptr;
        f.structure = structure;
    }
    return f.scaler.Get();
}

void Canvas::UpdateRootTransform() {
    if (isActiveAndEnabled() && isRootCanvas()) PlaceRoot();
}

void Canvas::PlaceRoot() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    RenderMode mode = renderMode_;
    if (mode == RenderMode::WorldSpace) return;
    // What CanvasScaler::Handle does for the first canvas of its object, which this root one is.
    if (CanvasScaler* scaler = OwnScaler(); scaler && scaler->isActiveAndEnabled())
        SetScaleFromScaler(scaler->ComputeScaleFactor(), scaler->referencePixelsPerUnit);
    Camera* camera = worldCamera_.Get();
    if (mode == RenderMode::ScreenSpaceCamera && !camera) mode = RenderMode::ScreenSpaceOverlay;

    float s = scaleFactor_;
    Rect pixels(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (mode == RenderMode::ScreenSpaceCamera) pixels = camera->pixelRect();
    Vector2 size{pixels.width / s, pixels.height / s};

    Vector3 position{pixels.x + pixels.width / 2, pixels.y + pixels.height / 2, 0};
    Quaternion rotation = Quaternion::identity;
    float worldScale = s;
    if (mode == RenderMode::ScreenSpaceCamera) {
        // Worked out again only when a value it comes from changed (compared bit for bit).
        const Vector3 cameraPosition = camera->transform()->position();
        const Quaternion cameraRotation = camera->transform()->rotation();
        const CameraPlacement::Inputs from{s,
                                           pixels.x,
                                           pixels.y,
                                           pixels.width,
                                           pixels.height,
                                           planeDistance_,
                                           camera->nearClipPlane,
                                           camera->farClipPlane,
                                           camera->fieldOfView,
                                           camera->orthographic ? 1.0f : 0.0f,
                                           camera->orthographicSize,
                                           camera->aspect(),
                                           cameraPosition.x,
                                           cameraPosition.y,
                                           cameraPosition.z,
                                           cameraRotation.x,
                                           cameraRotation.y,
                                           cameraRotation.z,
                                           cameraRotation.w};
        CameraPlacement& p = cameraPlacement_;
        if (!p.valid || std::memcmp(p.from.data(), from.data(), sizeof from) != 0) {
            float distance = Mathf::Clamp(planeDistance_, camera->nearClipPlane, camera->farClipPlane);
            Vector3 center = camera->ViewportToWorldPoint({0.5f, 0.5f, distance});
            Vector3 top = camera->ViewportToWorldPoint({0.5f, 1.0f, distance});
            float worldHeight = 2 * Vector3::Distance(center, top);
            p.position = center;
            p.scale = pixels.height > 0 ? worldHeight / size.y : 1.0f;
            p.from = from;
            p.valid = true;
        }
        position = p.position;
        rotation = cameraRotation;
        worldScale = p.scale;
    }

    if (!(rt->anchorMin() == Vector2::zero) || !(rt->anchorMax() == Vector2::zero) ||
        !(rt->pivot() == Vector2(0.5f, 0.5f)) ||
        !(rt->sizeDelta().x == size.x && rt->sizeDelta().y == size.y)) {
        rt->SetAnchorsAndSize(Vector2::zero, Vector2::zero, {0.5f, 0.5f}, size, rt->anchoredPosition());
    }
    Vector3 scale{worldScale, worldScale, worldScale};
    if (!SameBits(rt->localScale(), scale)) rt->SetLocalScale(scale);
    if (!(std::fabs(Quaternion::Dot(rt->rotation(), rotation)) > 0.9999999f)) rt->SetRotation(rotation);
    if (!SameBits(rt->position(), position)) rt->SetPosition(position);
}

void Canvas::ForceUpdateCanvases() {
    if (!Runtime::HasCurrent()) return;
    auto& registry = UIRegistry::Current();
    registry.UpdateCanvases();
    registry.RebuildLayoutIfDirty();
}

void Canvas::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    UIRegistry::Current().AddCanvas(this);
    UpdateRootTransform();
}

void Canvas::OnDisable() {
    UIRegistry::Current().RemoveCanvas(this);
}

}  // namespace engine::ui

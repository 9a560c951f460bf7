/*
 * Maps points between world, viewport and screen space, and keeps a list of enabled cameras for
 * each runtime. Screen conversions pass through viewport space, and both directions share the same
 * aspect and field-of-view tangent, so they undo each other except at depths near zero. Nothing is
 * cached: transform, lens fields and target size are read on each call. Enabling adds a camera to
 * the list, disabling removes it, and the static lookups come back empty without a current
 * runtime.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RuntimeLocal.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

struct CameraRegistry {
    explicit CameraRegistry(Runtime&) {}
    std::vector<Ref<Camera>> cameras;

    // Drops references to destroyed cameras before taking pointers, so callers need no null
    // checks; the order of enabling is kept.
    std::vector<Camera*> Live() {
        std::erase_if(cameras, [](const Ref<Camera>& c) { return !c; });
        std::vector<Camera*> out;
        for (auto& c : cameras)
            out.push_back(c.Get());
        return out;
    }
};

float TanHalfFov(float fov) {
    // Half the view's height at depth 1: 60 degrees gives tan 30, about 0.577.
    return std::tan(fov * 0.5f * Mathf::Deg2Rad);
}

// Keeps a division by a depth away from zero.
float SafeDepth(float z) {
    constexpr float kMin = 1e-7f;
    if (std::fabs(z) >= kMin) return z;
    // The sign is kept so that points just behind the camera stay behind; exactly zero counts as
    // in front.
    return z < 0 ? -kMin : kMin;
}

}  // namespace

Camera* Camera::main() {
    if (!Runtime::HasCurrent()) return nullptr;
    for (Camera* c : RuntimeLocal<CameraRegistry>::Get().Live())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    if (!Runtime::HasCurrent()) return {};
    return RuntimeLocal<CameraRegistry>::Get().Live();
}

int Camera::allCamerasCount() {
    return static_cast<int>(allCameras().size());
}

void Camera::OnEnable() {
    RuntimeLocal<CameraRegistry>::Get().cameras.emplace_back(this);
}

void Camera::OnDisable() {
    auto& cameras = RuntimeLocal<CameraRegistry>::Get().cameras;
    std::erase_if(cameras, [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
    float h = static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
    // The edges are clamped, not the size: a rect from -0.5 to 0.5 on an 800 pixel wide screen
    // covers pixels 0 to 400.
    float x0 = Mathf::Clamp01(rect.xMin());
    float y0 = Mathf::Clamp01(rect.yMin());
    float x1 = Mathf::Clamp01(rect.xMax());
    float y1 = Mathf::Clamp01(rect.yMax());
    return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}

int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // The flip is applied first, turning a camera-space point at z = -5 into one 5 units ahead
    // along the engine's forward axis. The object's own scale is left out, as in the point
    // conversions.
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one) *
           Matrix4x4::Scale({1, 1, -1});
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return cameraToWorldMatrix().inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic) {
        float h = orthographicSize;
        return Matrix4x4::Ortho(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    Vector3 local = Quaternion::Inverse(transform()->rotation()) * (position - transform()->position());
    float a = aspect();
    if (orthographic) {
        float h = orthographicSize;
        return {0.5f + local.x / (2 * h * a), 0.5f + local.y / (2 * h), local.z};
    }
    float t = TanHalfFov(fieldOfView);
    float z = SafeDepth(local.z);
    // The guarded depth is only for dividing; the true one is returned, so a negative z tells that
    // the point is behind the camera. With a 90 degree view and aspect 1, local (1, 0, 2) lands at
    // x = 0.75.
    return {0.5f + local.x / (z * t * a) * 0.5f, 0.5f + local.y / (z * t) * 0.5f, local.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
    Rect r = pixelRect();
    return {r.x + position.x * r.width, r.y + position.y * r.height, position.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
    Rect r = pixelRect();
    // An empty rectangle divides by 1 instead of 0.
    float w = r.width > 0 ? r.width : 1.0f;
    float h = r.height > 0 ? r.height : 1.0f;
    return {(position.x - r.x) / w, (position.y - r.y) / h, position.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ViewportToLocal(const Vector3& viewport) const {
    float a = aspect();
    float nx = viewport.x * 2 - 1;
    float ny = viewport.y * 2 - 1;
    if (orthographic) return {nx * orthographicSize * a, ny * orthographicSize, viewport.z};
    float t = TanHalfFov(fieldOfView);
    // In perspective the offsets grow with z, so a point given with z = 0 lands on the camera
    // itself whatever its x and y.
    return {nx * viewport.z * t * a, ny * viewport.z * t, viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    return transform()->position() + transform()->rotation() * ViewportToLocal(position);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
    Vector3 nearPoint = ViewportToWorldPoint({position.x, position.y, nearClipPlane});
    // Orthographic rays are parallel. Perspective rays fan out from the camera, so the near plane
    // must not be at distance 0 or the direction vanishes.
    if (orthographic) return Ray(nearPoint, transform()->forward());
    return Ray(nearPoint, nearPoint - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

}  // namespace engine

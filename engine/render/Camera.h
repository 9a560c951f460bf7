#pragma once
// A camera: how the world maps to the screen. Nothing is drawn headless; the desktop renderer
// draws what the enabled cameras describe, in order of depth.
//
// Screen points are pixels from the bottom left of the screen, with z the distance in world units
// in front of the camera (along its forward axis). Viewport points run from (0, 0) to (1, 1) over
// the camera's own rectangle on the screen.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/math/Math.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
  public:
    Camera() = default;
    Camera(const Camera& other) = default;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras in the order they were enabled.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // drawn in order of depth; higher draws on top
    int cullingMask = -1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    Rect rect{0, 0, 1, 1};  // viewport on the screen (or on the target texture), normalized
    // Drawn into this texture instead of the screen when set; its pixel rectangle is then the
    // texture's.
    std::shared_ptr<RenderTexture> targetTexture;

    // Width over height of the pixel rectangle, unless set.
    float aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_ = 0; }
    // The aspect set with SetAspect, 0 when none.
    float aspectOverride() const { return aspectOverride_; }

    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // World to camera space (OpenGL convention: the camera looks down -z), its inverse, and the
    // projection to clip space; for the renderer.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;
    // From the near plane through the point.
    Ray ScreenPointToRay(const Vector3& position) const;
    Ray ViewportPointToRay(const Vector3& position) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    // Point in the camera's own axes (x right, y up, z forward) from a viewport point.
    Vector3 ViewportToLocal(const Vector3& viewport) const;

    float aspectOverride_ = 0;
};

}  // namespace engine

#pragma once
// The root of a UI tree. A root canvas sizes and places its own rect transform from the screen:
// - ScreenSpaceOverlay: one canvas unit per screen pixel divided by scaleFactor; world space is
//   screen pixels (x right, y up), the canvas drawn over everything;
// - ScreenSpaceCamera: the same rectangle, placed planeDistance in front of worldCamera and scaled
//   to fill its view (without a camera it acts as an overlay);
// - WorldSpace: the canvas is placed by its transform like any object.
// A canvas below another canvas is a nested canvas: it takes its root's mode, camera and scale and
// may set its own sorting order (overrideSorting).
//
// Root canvases follow the screen in the Input and Render phases of every frame and on
// ForceUpdateCanvases, which also runs a pending layout rebuild.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/render/Camera.h"

namespace engine::ui {

class CanvasScaler;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
  public:
    Canvas() = default;
    Canvas(const Canvas& other) = default;

    RenderMode renderMode() const;
    void SetRenderMode(RenderMode mode);
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance);
    // Canvas units to screen pixels (set by a CanvasScaler on the root canvas).
    float scaleFactor() const;
    void SetScaleFactor(float factor);
    float referencePixelsPerUnit() const;
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }
    // For CanvasScaler: stores its results without placing the canvas again.
    void SetScaleFromScaler(float scaleFactor, float referencePixelsPerUnit);

    int sortingOrder = 0;
    bool overrideSorting = false;
    bool pixelPerfect = false;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The sorting order in effect (a nested canvas without overrideSorting uses its parent's).
    int effectiveSortingOrder() const;
    // Drawing order of root overlay canvases: higher draws later (on top).
    int renderOrder() const;
    // The camera that raycasts against this canvas: null for an overlay canvas (or a camera canvas
    // without an enabled camera), the main camera for a world-space canvas without its own.
    Camera* eventCamera() const;
    RectTransform* rectTransform() const;

    // Places every root canvas for the current screen and runs a pending layout rebuild.
    static void ForceUpdateCanvases();
    // Places this canvas (if it is a root canvas) for the current screen.
    void UpdateRootTransform();
    // The same for a canvas already known to be an enabled root canvas.
    void PlaceRoot();

    // A canvas needs a rect transform: one replaces a plain transform.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    // What the last placing was worked out from (screen, scaler, camera and this canvas's own
    // settings) and the root's stamp and rectangle right after it. Placing is asked twice a frame:
    // while all of it holds, placing again would write nothing, so only this is compared.
    struct Placed {
        bool valid = false;
        std::uint64_t screen = 0;
        RenderMode mode = RenderMode::ScreenSpaceOverlay;
        // Float values as their bits: compared bit for bit.
        std::array<std::uint32_t, 3> own{};
        const CanvasScaler* scaler = nullptr;
        std::array<std::uint32_t, 8> scalerInputs{};
        const Camera* camera = nullptr;
        const RenderTexture* texture = nullptr;
        std::uint64_t cameraStamp = 0;
        std::array<std::uint32_t, 12> cameraInputs{};
        const RectTransform* rect = nullptr;
        std::uint64_t rectStamp = 0;
        std::array<std::uint32_t, 8> rectValues{};
        bool operator==(const Placed&) const = default;
    };
    // The inputs as they are now (the root's stamp and rectangle as well).
    Placed PlacementInputs(RectTransform* rt, const CanvasScaler* scaler, Camera* camera) const;
    Placed placed_;
    // The scaler that sizes this canvas (the first on its object, while this is the object's first
    // canvas), asked twice a frame: found again after a list of components or an activity changed
    // anywhere, or when a component it was found from is being destroyed.
    CanvasScaler* OwnScaler();
    struct ScalerFound {
        ScalerFound() = default;
        // A copied canvas finds its own.
        ScalerFound(const ScalerFound&) {}
        ScalerFound& operator=(const ScalerFound&) { return *this = ScalerFound(); }
        ScalerFound& operator=(ScalerFound&&) = default;
        Ref<CanvasScaler> scaler;
        Ref<Canvas> firstCanvas;
        std::uint64_t structure = 0;
    };
    ScalerFound scalerFound_;
};

// The nearest enabled canvas on the object or above it (null when none).
Canvas* FindCanvasOf(const GameObject* object);

}  // namespace engine::ui

#pragma once
// Sets the scale factor of the root canvas on its object from the screen size:
// - ConstantPixelSize: scaleFactor as given;
// - ScaleWithScreenSize: the screen against referenceResolution, by screenMatchMode
//   (MatchWidthOrHeight blends width and height logarithmically by matchWidthOrHeight: 0 width,
//   1 height; Expand takes the smaller ratio, Shrink the larger);
// - ConstantPhysicalSize: the screen's dpi against 96 dots per inch.
// The canvas applies it whenever it places itself (every frame).
#include <array>

#include "engine/core/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class CanvasScaler : public UIBehaviour {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler& other) = default;

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;
    float referencePixelsPerUnit = 100.0f;
    float fallbackScreenDPI = 96.0f;

    // The factor for the current screen.
    float ComputeScaleFactor() const;
    // Gives the canvas on this object its scale factor.
    void Handle();

    void OnEnable() override;

  private:
    // The last width-or-height blend and the ratios and weight it was worked out from.
    struct Blend {
        std::array<float, 3> from{};
        bool valid = false;
        float factor = 1.0f;
    };
    mutable Blend blend_;
};

}  // namespace engine::ui

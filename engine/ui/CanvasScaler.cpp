/*
 * Works out one scale factor from the screen's size or dpi and passes it to the root canvas on the
 * same object. Handle is the step that delivers it; ComputeScaleFactor only picks the value by
 * mode and changes nothing but its own cached blend. Enabling the scaler sets no factor itself but
 * has the canvas update its root transform.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

float CanvasScaler::ComputeScaleFactor() const {
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor;
        case ScaleMode::ConstantPhysicalSize: {
            float dpi = Screen::dpi() > 0 ? Screen::dpi() : fallbackScreenDPI;
            return dpi / 96.0f;
        }
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    // Written as a negated test so that a NaN resolution also ends here, before the divisions.
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0)) return 1.0f;
    float rx = w / referenceResolution.x;
    float ry = h / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return Mathf::Min(rx, ry);
        case ScreenMatchMode::Shrink:
            return Mathf::Max(rx, ry);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Asked twice a frame for the same screen: the blend is worked out again only for new ratios.
    const std::array<float, 3> from{rx, ry, matchWidthOrHeight};
    if (!blend_.valid || std::memcmp(blend_.from.data(), from.data(), sizeof from) != 0) {
        float logW = std::log2(rx);
        float logH = std::log2(ry);
        // Averaging logarithms treats doubling and halving as equal steps: ratios 2 and 0.5 at
        // weight 0.5 give logs 1 and -1, so factor 1, where a plain average gives 1.25.
        blend_.factor = std::pow(2.0f, Mathf::Lerp(logW, logH, Mathf::Clamp01(matchWidthOrHeight)));
        blend_.from = from;
        blend_.valid = true;
    }
    return blend_.factor;
}

void CanvasScaler::Handle() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas() || canvas->renderMode() == RenderMode::WorldSpace) return;
    canvas->SetScaleFromScaler(ComputeScaleFactor(), referencePixelsPerUnit);
}

void CanvasScaler::OnEnable() {
    UIBehaviour::OnEnable();
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->UpdateRootTransform();
}

}  // namespace engine::ui

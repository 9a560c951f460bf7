/*
 * Sets the bar's anchored position and size from the screen's proportions each time it is enabled.
 */
#include "ui/widgets/LiuHaiPingAdapt.h"

#include "engine/render/Screen.h"

// A 1080 x 2400 screen (2.22) is tall; 1080 x 2160, exactly 2, is not.
bool LiuHaiPingAdapt::IsTall(int width, int height) {
    return width > 0 && static_cast<float>(height) / static_cast<float>(width) > kTallRatio;
}

void LiuHaiPingAdapt::OnEnable() {
    if (!rect) return;
    if (IsTall(engine::Screen::width(), engine::Screen::height())) {
        // With a centred pivot, the top edge drops by 90 and the bottom edge stays.
        rect->SetAnchoredPosition({0, -kNotch / 2});
        rect->SetSizeDelta({0, -kNotch});
    } else {
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({0, 0});
    }
}

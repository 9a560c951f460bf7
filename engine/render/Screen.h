#pragma once
// The screen (the game window, or the phone's display in tests): its size in pixels, density and
// safe area. Headless runs start at 1080 x 1920; the desktop front end and tests set other sizes
// (1080 x 2340 for a tall phone). The values belong to the current Runtime.
#include <cstdint>

#include "engine/core/math/Rect.h"

namespace engine {

class Screen {
  public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 440.0f;

    static int width();
    static int height();
    static float dpi();
    // The part not covered by notches and rounded corners; the whole screen unless set.
    static Rect safeArea();

    // A new size also resets the safe area to the whole screen.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(const Rect& area);

    // Bumped on every change, so that dependants (canvases) can notice.
    static std::uint64_t version();
};

}  // namespace engine

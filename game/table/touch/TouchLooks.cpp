/*
 * Computes the roller's texture pixel by pixel: a cosine across the width makes the ridges, half a
 * sine wave over the height darkens the edges, and their product blends between the two colours.
 */
#include "table/touch/TouchLooks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/math/Math.h"

namespace TouchLooks {

std::shared_ptr<engine::Texture> Ridges(const std::string& name, int width, int height) {
    constexpr int kRidges = 8;
    const engine::Color dark{0.11f, 0.16f, 0.26f, 1};
    const engine::Color light{0.55f, 0.62f, 0.74f, 1};
    auto texture = std::make_shared<engine::Texture>();
    texture->name = name;
    texture->width = width;
    texture->height = height;
    texture->pixels.resize(static_cast<size_t>(width) * height * 4);
    // Clamping comes before the conversion, so a value outside 0 to 1 cannot wrap round in the
    // byte.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (int y = 0; y < height; ++y) {
        // Darker towards the top and bottom edge, like a wheel seen from the front.
        const float shade = std::sin(engine::Mathf::PI * (y + 0.5f) / height);
        for (int x = 0; x < width; ++x) {
            // Eight whole waves fit the width, which is what lets the edges join. At width 256 a
            // ridge takes 32 pixels: brightest at x = 0, darkest at 16, brightest again at 32.
            const float ridge = std::cos(2 * engine::Mathf::PI * kRidges * x / width) * 0.5f + 0.5f;
            const engine::Color c = engine::Color::Lerp(dark, light, ridge * shade);
            uint8_t* p = &texture->pixels[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            p[3] = 255;
        }
    }
    return texture;
}

}  // namespace TouchLooks

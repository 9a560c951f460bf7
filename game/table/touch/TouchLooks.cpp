#include "table/touch/TouchLooks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace TouchLooks {
namespace {

std::shared_ptr<engine::Texture> Blank(const std::string& name, int width, int height) {
    auto texture = std::make_shared<engine::Texture>();
    texture->name = name;
    texture->width = width;
    texture->height = height;
    texture->pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    return texture;
}

void Put(engine::Texture& texture, int x, int y, const engine::Color& color) {
    uint8_t* p = &texture.pixels[(static_cast<size_t>(y) * texture.width + x) * 4];
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    p[0] = byte(color.r);
    p[1] = byte(color.g);
    p[2] = byte(color.b);
    p[3] = byte(color.a);
}

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// 1 inside an edge at distance `edge`, 0 outside, a pixel of blend between.
float Coverage(float distance, float edge) {
    return std::clamp(edge - distance + 0.5f, 0.0f, 1.0f);
}

}  // namespace

std::shared_ptr<engine::Texture> Disc(const std::string& name, int size, const engine::Color& fill,
                                      const engine::Color& border, int borderWidth, bool shaded) {
    auto texture = Blank(name, size, size);
    const float c = (size - 1) * 0.5f;
    const float r = size * 0.5f - 1;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x - c, dy = y - c;
            const float d = std::sqrt(dx * dx + dy * dy);
            engine::Color color = fill;
            if (shaded) {
                // Light from the upper left (rows run from the top), darker towards the rim.
                const float lx = (dx + r * 0.35f) / r, ly = (dy + r * 0.35f) / r;
                const float light = std::clamp(1.0f - std::sqrt(lx * lx + ly * ly) * 0.45f, 0.55f, 1.0f);
                color = {fill.r * light, fill.g * light, fill.b * light, fill.a};
            }
            color = Mix(color, border, Coverage(r - borderWidth, d) * (borderWidth > 0 ? 1.0f : 0.0f));
            color.a *= Coverage(d, r);
            Put(*texture, x, y, color);
        }
    }
    return texture;
}

std::shared_ptr<engine::Texture> Lock(const std::string& name, int size, const engine::Color& color) {
    auto texture = Blank(name, size, size);
    const float s = static_cast<float>(size);
    // The body: the lower 55 %, inset 18 % at the sides; the shackle: a ring above it.
    const float bodyTop = s * 0.45f, bodyLeft = s * 0.18f, bodyRight = s * 0.82f, bodyBottom = s * 0.95f;
    const float ringX = s * 0.5f, ringY = s * 0.45f, ringOuter = s * 0.26f, ringInner = s * 0.15f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            float a = 0;
            if (fx >= bodyLeft && fx <= bodyRight && fy >= bodyTop && fy <= bodyBottom) a = 1;
            const float dx = fx - ringX, dy = fy - ringY;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (fy <= ringY) a = std::max(a, std::min(Coverage(d, ringOuter), 1.0f - Coverage(d, ringInner)));
            // The keyhole.
            const float kx = fx - s * 0.5f, ky = fy - s * 0.66f;
            if (kx * kx + ky * ky < s * s * 0.004f ||
                (std::fabs(kx) < s * 0.025f && ky > 0 && ky < s * 0.14f))
                a = 0;
            engine::Color c = color;
            c.a *= a;
            Put(*texture, x, y, c);
        }
    }
    return texture;
}

std::shared_ptr<engine::Texture> Ridges(const std::string& name, int width, int height) {
    auto texture = Blank(name, width, height);
    const engine::Color dark{0.11f, 0.16f, 0.26f, 1};
    const engine::Color light{0.55f, 0.62f, 0.74f, 1};
    constexpr int kRidges = 8;
    for (int y = 0; y < height; ++y) {
        // Darker towards the top and bottom edge, like a wheel seen from the front.
        const float v = std::sin(3.14159265f * (y + 0.5f) / height);
        for (int x = 0; x < width; ++x) {
            const float phase = std::cos(2 * 3.14159265f * kRidges * x / width) * 0.5f + 0.5f;
            engine::Color c = Mix(dark, light, phase * v);
            Put(*texture, x, y, c);
        }
    }
    return texture;
}

}  // namespace TouchLooks

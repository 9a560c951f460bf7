/*
 * Holds a texture's size, raised to at least 1 x 1, and checks each read-back area against it
 * before the frame reader is called.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {}

std::optional<RgbPicture> RenderTexture::ReadPixels(const Area& area) const {
    if (area.x < 0 || area.y < 0 || area.width <= 0 || area.height <= 0 || area.x + area.width > width_ ||
        area.y + area.height > height_) {
        Log::Errorf("RenderTexture: the area {},{} {}x{} is not inside the {}x{} texture", area.x, area.y,
                    area.width, area.height, width_, height_);
        return std::nullopt;
    }
    // A texture without a frame gives no picture silently; a bad area is logged even then.
    if (!reader_) return std::nullopt;
    return reader_(area);
}

}  // namespace engine

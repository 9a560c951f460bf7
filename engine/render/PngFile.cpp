/*
 * Checks a picture's size against its pixel data, writes it as a PNG and counts the successful
 * writes.
 */
#include "engine/render/PngFile.h"

#include <stb_image_write.h>

#include <atomic>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::atomic<std::uint64_t> writes{0};

}  // namespace

std::uint64_t PictureFilesVersion() {
    return writes.load();
}

bool WritePng(const std::filesystem::path& file, const RgbPicture& picture) {
    // Three bytes a pixel with no padding between rows: a 4 x 2 picture must hold exactly 24
    // bytes.
    const size_t bytes = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3;
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != bytes) {
        Log::Errorf("PNG: no picture to write to {}", file.string());
        return false;
    }
    if (!stbi_write_png(file.c_str(), picture.width, picture.height, 3, picture.pixels.data(),
                        picture.width * 3)) {
        Log::Errorf("PNG: {} cannot be written", file.string());
        return false;
    }
    // Counted only once the file is written, so a failed write leaves the version alone.
    ++writes;
    return true;
}

}  // namespace engine

#pragma once
// Pictures written as PNG files.
#include <cstdint>
#include <filesystem>

#include "engine/render/RenderTexture.h"

namespace engine {

// An RGB PNG, 8 bits a channel, replacing any file of that name; false (logged) when the picture is
// empty or the file cannot be written.
bool WritePng(const std::filesystem::path& file, const RgbPicture& picture);

// Goes up with every picture file WritePng writes: the renderer then looks again at the picture
// files it holds and reads the ones that changed (or appeared) anew.
std::uint64_t PictureFilesVersion();

}  // namespace engine

#pragma once
// A sprite resource: a ".png" (only its size is read) and/or a ".sprite.json" descriptor
//   {"name":"Ball","width":64,"height":64,"pivotX":0.5,"pivotY":0.5,"pixelsPerUnit":100}
// whose members override what the picture gives. A descriptor alone makes a sprite without a
// picture (a name and a size). The desktop renderer draws a sprite without a picture as a generated
// one: a rounded panel in a colour from its name, labelled with the name's last part.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/res/ResourcePath.h"

namespace engine {

struct Sprite {
    std::string name;
    int width = 0;  // pixels
    int height = 0;
    float pivotX = 0.5f;  // normalised, from the left
    float pivotY = 0.5f;  // normalised, from the bottom
    float pixelsPerUnit = 100.0f;
    std::string picturePath;  // the picture file; empty when the sprite has none
    // Alpha per pixel, row by row from the top (width * height bytes) for hit tests; empty when unknown.
    std::vector<std::uint8_t> alpha;

    bool HasPicture() const { return !picturePath.empty(); }

    static std::shared_ptr<Sprite> LoadFrom(const ResourcePath& path);
    // A sprite without a picture, named `name` (drawn as its generated picture).
    static std::shared_ptr<Sprite> Generated(std::string name, int width = 256, int height = 256);
    // The sprite resource at path when it has a picture or a descriptor under the resource root;
    // null, without a log line, when it has neither (art that may be missing).
    static std::shared_ptr<Sprite> LoadIfPresent(std::string_view path);
    // A sprite over a PNG file anywhere on disk (a picture the game wrote), sized by the file's
    // header at once; null, without a log line, when there is no such file or it is not a PNG.
    static std::shared_ptr<Sprite> FromPngFile(const std::string& file);

    struct PngSize {
        int width;
        int height;
    };
    // The size in a PNG file's header; nullopt when the bytes are not a PNG.
    static std::optional<PngSize> ReadPngSize(std::string_view bytes);
};

}  // namespace engine

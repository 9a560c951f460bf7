/*
 * Builds sprites from the size in a PNG header, from a JSON descriptor, or from both, without
 * decoding any pixels. ReadHeader fetches the first bytes and ReadPngSize checks them and extracts
 * the size, for FromPngFile and LoadFrom alike. LoadFrom applies the picture first and the
 * descriptor second, so the descriptor's members win. LoadIfPresent looks for the files itself and
 * goes through Resources only when one exists.
 */
#include "engine/res/Sprite.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/json/JsonSerialize.h"
#include "engine/res/Resources.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

// Each member is optional so that an absent one leaves the sprite's value alone: {"width":64}
// changes the width and keeps the height from the picture.
struct SpriteDescriptor {
    std::optional<std::string> name;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<float> pivotX;
    std::optional<float> pivotY;
    std::optional<float> pixelsPerUnit;
    ENGINE_JSON_RECORD(SpriteDescriptor, name, width, height, pivotX, pivotY, pixelsPerUnit)
};

// The first bytes of a file, enough for a PNG header.
std::string ReadHeader(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string header(24, '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    // Cuts the buffer to what was read: a 10-byte file gives 10 characters and an unopenable one
    // gives none, which ReadPngSize then rejects by length.
    header.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    return header;
}

// The caller guarantees four bytes from `at`. Going through unsigned char keeps bytes of 0x80 and
// above from sign-extending; 00 00 01 40 gives 320.
std::uint32_t BigEndian(std::string_view bytes, size_t at) {
    auto b = [&](size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

}  // namespace

std::optional<Sprite::PngSize> Sprite::ReadPngSize(std::string_view bytes) {
    constexpr std::string_view signature = "\x89PNG\r\n\x1a\n";
    // The 24 bytes cover the signature (0-7), the chunk length (8-11), "IHDR" (12-15), the width
    // (16-19) and the height (20-23), so both reads below stay in bounds.
    if (bytes.size() < 24 || bytes.substr(0, 8) != signature || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    std::uint32_t width = BigEndian(bytes, 16);
    std::uint32_t height = BigEndian(bytes, 20);
    // Checked while still unsigned, so the casts to int cannot turn negative.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return std::nullopt;
    return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

std::shared_ptr<Sprite> Sprite::Generated(std::string name, int width, int height) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->width = std::max(0, width);
    sprite->height = std::max(0, height);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromPngFile(const std::string& file) {
    std::error_code error;
    // The error_code overload reports a bad path as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    auto size = ReadPngSize(ReadHeader(file));
    if (!size) return nullptr;
    auto sprite = Generated(std::filesystem::path(file).stem().string(), size->width, size->height);
    sprite->picturePath = file;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadFrom(const ResourcePath& path) {
    auto png = path.FindFile({".png"});
    auto descriptorFile = path.FindFile({".sprite.json"});
    if (!png && !descriptorFile) return nullptr;

    auto sprite = std::make_shared<Sprite>();
    sprite->name = path.Name();
    if (png) {
        if (auto size = ReadPngSize(ReadHeader(png->string()))) {
            sprite->width = size->width;
            sprite->height = size->height;
            sprite->picturePath = png->string();
        } else {
            Log::Warningf("Sprite {}: {} is not a PNG picture", path.Path(), png->string());
        }
    }
    if (descriptorFile) {
        auto text = Files::ReadAllText(*descriptorFile);
        auto descriptor = FromJson<SpriteDescriptor>(text ? *text : "");
        if (!descriptor) {
            Log::Warningf("Sprite {}: the descriptor {} is unreadable", path.Path(),
                          descriptorFile->string());
            // A bad descriptor is fatal only when no valid picture was found; otherwise the sprite
            // keeps the picture's values.
            if (!sprite->HasPicture()) return nullptr;
        } else {
            if (descriptor->name) sprite->name = *descriptor->name;
            if (descriptor->width) sprite->width = *descriptor->width;
            if (descriptor->height) sprite->height = *descriptor->height;
            if (descriptor->pivotX) sprite->pivotX = *descriptor->pivotX;
            if (descriptor->pivotY) sprite->pivotY = *descriptor->pivotY;
            if (descriptor->pixelsPerUnit) sprite->pixelsPerUnit = *descriptor->pixelsPerUnit;
        }
    }
    // Header sizes are at least 1, so a negative size can only come from the descriptor. Zero is
    // accepted.
    if (sprite->width < 0 || sprite->height < 0) {
        Log::Warningf("Sprite {}: negative size {}x{}", path.Path(), sprite->width, sprite->height);
        return nullptr;
    }
    return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadIfPresent(std::string_view path) {
    auto checked = ResourcePath::Make(path, Resources::Root());
    if (!checked || !checked->FindFile({".png", ".sprite.json"})) return nullptr;
    return Resources::Load<Sprite>(checked->Path());
}

}  // namespace engine

/*
 * Turns pictures into OpenGL textures and keeps them, so that a repeated request costs a lookup
 * and not an upload. A request goes to pixels in memory first, then to a picture file, and ends at
 * a picture generated from the name when neither can be used. Generated pictures go back through
 * the in-memory path, so their handles belong to memory_ even where files_ holds a copy. The
 * calls, the destructor's included, need the GL context current.
 */
#include "engine/render/gl/GlTextures.h"

#include <stb_image.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GeneratedPicture.h"
#include "engine/render/PngFile.h"
#include "engine/res/Sprite.h"

namespace engine::gl {
namespace {

// Leaves the new texture bound, which White and FromFile rely on when they fill it straight away.
// With smooth the minifying filter reads mipmaps, so the caller must build them or the texture is
// incomplete; pictures from memory get none and pass false.
GLuint NewTexture(bool smooth) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}

// Rows [begin, end) of a top-first picture, bottom row first.
std::vector<std::uint8_t> FlippedRows(const std::uint8_t* pixels, int width, int bytesPerPixel, int height,
                                      int begin, int end) {
    const size_t row = static_cast<size_t>(width) * bytesPerPixel;
    std::vector<std::uint8_t> out(row * static_cast<size_t>(end - begin));
    // Row y lands at end - 1 - y: for rows 10 to 30, row 29 comes first and row 10 last, as GL
    // counts rows from the bottom.
    for (int y = begin; y < end; ++y)
        std::copy_n(pixels + row * static_cast<size_t>(y), row,
                    out.begin() + static_cast<long>(row) * (end - 1 - y));
    (void)height;
    return out;
}

}  // namespace

GlTextures::~GlTextures() {
    for (auto& [texture, slot] : memory_)
        glDeleteTextures(1, &slot.texture.id);
    for (auto& [path, file] : files_)
        if (!file.generated) glDeleteTextures(1, &file.texture.id);
    if (white_.id) glDeleteTextures(1, &white_.id);
}

GlTexture GlTextures::White() {
    if (!white_.id) {
        white_.id = NewTexture(false);
        const std::uint8_t pixel[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    return white_;
}

// Gives untextured triangles an opaque texel and writes its position to uv. With an atlas they use
// the same texture as the text, so both can stay in one batch.
GlTexture GlTextures::Plain(Vector2& uv) {
    if (atlas_) {
        uv = atlasWhiteUv_;
        return Of(*atlas_);
    }
    uv = {0.5f, 0.5f};
    return White();
}

void GlTextures::Upload(Uploaded& slot, Texture& texture) {
    const bool alpha = texture.format == TextureFormat::Alpha8;
    const int bytes = alpha ? 1 : 4;
    const GLenum format = alpha ? GL_RED : GL_RGBA;
    if (!slot.texture.id) {
        slot.texture.id = NewTexture(false);
        slot.texture.alphaOnly = alpha;
    }
    glBindTexture(GL_TEXTURE_2D, slot.texture.id);
    // Alpha8 rows are one byte per pixel and packed, so a width of 5 would be read skewed under
    // the default alignment of 4, which is put back below.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A new version with an empty row range says nothing about what changed, so everything is
    // sent; so does a change of size, which needs new storage.
    const bool whole = slot.width != texture.width || slot.height != texture.height ||
                       texture.changedRowsBegin >= texture.changedRowsEnd;
    if (whole) {
        auto rows =
            FlippedRows(texture.pixels.data(), texture.width, bytes, texture.height, 0, texture.height);
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, texture.width, texture.height, 0, format,
                     GL_UNSIGNED_BYTE, rows.data());
    } else {
        const int begin = std::clamp(texture.changedRowsBegin, 0, texture.height);
        const int end = std::clamp(texture.changedRowsEnd, begin, texture.height);
        auto rows = FlippedRows(texture.pixels.data(), texture.width, bytes, texture.height, begin, end);
        // The changed rows count from the top and the GL offset from the bottom: with height 100
        // and rows 10 to 30, 20 rows go in at offset 70.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, texture.height - end, texture.width, end - begin, format,
                        GL_UNSIGNED_BYTE, rows.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Emptied so that the next change starts its own range; the version stored next stops Of from
    // uploading again until it differs.
    texture.changedRowsBegin = texture.changedRowsEnd = 0;
    slot.version = texture.version;
    slot.width = texture.width;
    slot.height = texture.height;
}

GlTexture GlTextures::Of(const Texture& texture) {
    if (!texture.pixels.empty()) {
        const size_t needed = static_cast<size_t>(texture.width) * texture.height *
                              (texture.format == TextureFormat::Alpha8 ? 1 : 4);
        // Too few bytes for the stated size would make the upload read past the buffer: 64 x 64
        // needs 16384 bytes as RGBA, 4096 as Alpha8.
        if (texture.width <= 0 || texture.height <= 0 || texture.pixels.size() < needed) {
            return Generated(texture.name, texture.width, texture.height);
        }
        Uploaded& slot = memory_[&texture];
        if (!slot.texture.id || slot.version != texture.version)
            Upload(slot, const_cast<Texture&>(texture));  // only the upload bookkeeping changes
        return slot.texture;
    }
    if (!texture.picturePath.empty())
        return FromFile(texture.picturePath, texture.name, texture.width, texture.height);
    return Generated(texture.name, texture.width, texture.height);
}

GlTexture GlTextures::OfSprite(const Sprite& sprite) {
    if (sprite.HasPicture()) return FromFile(sprite.picturePath, sprite.name, sprite.width, sprite.height);
    return Generated(sprite.name, sprite.width, sprite.height);
}

GlTexture GlTextures::FromFile(const std::string& path, const std::string& name, int width, int height) {
    const std::uint64_t written = PictureFilesVersion();
    std::error_code error;
    if (auto it = files_.find(path); it != files_.end()) {
        File& file = it->second;
        // While the version stands still the file system is not asked at all; after a change each
        // path is checked once, at its next request.
        if (file.version == written) return file.texture;
        file.version = written;
        const auto time = std::filesystem::last_write_time(path, error);
        if (error || (!file.generated && time == file.time)) return file.texture;
        // Written again, or there at last.
        if (!file.generated) glDeleteTextures(1, &file.texture.id);
        files_.erase(it);
    }
    // The time is taken before the pixels are read, so a write during the load still shows as a
    // different time later. An error here is left to the load below.
    File file{{}, false, std::filesystem::last_write_time(path, error), written};
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Warningf("Renderer: the picture {} cannot be read ({}); a generated one stands in", path,
                      stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        // The failure is remembered as well, so the load and its warning are not repeated on each
        // request.
        file.texture = Generated(name, width, height);
        file.generated = true;
        files_.emplace(path, file);
        return file.texture;
    }
    GlTexture texture{NewTexture(true), false};
    auto rows = FlippedRows(pixels, w, 4, h, 0, h);
    stbi_image_free(pixels);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    file.texture = texture;
    files_.emplace(path, file);
    return texture;
}

GlTexture GlTextures::Generated(const std::string& name, int width, int height) {
    // One picture per name; its shape follows the asset's size where it has one.
    auto it = generated_.find(name);
    // The first request for a name settles the size; later ones get the same picture whatever size
    // they pass.
    if (it == generated_.end()) {
        int w = width > 0 ? width : 256, h = height > 0 ? height : 256;
        // The longer side becomes 256 and the other follows, but not below 16: 512 x 128 gives 256
        // x 64, and 1000 x 20 gives 256 x 16.
        const float fit = 256.0f / static_cast<float>(std::max(w, h));
        w = std::max(16, static_cast<int>(static_cast<float>(w) * fit));
        h = std::max(16, static_cast<int>(static_cast<float>(h) * fit));
        it = generated_.emplace(name, RenderGeneratedPicture(name, w, h, font_)).first;
    }
    return Of(*it->second);
}

}  // namespace engine::gl

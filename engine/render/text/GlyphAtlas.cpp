/*
 * Packs rendered glyphs into one Alpha8 texture and remembers where each went. Raster looks a
 * glyph up, and on a miss renders it, finds room with Place, copies its coverage and marks the
 * rows for upload. When there is no room, Clear empties the texture and cache and raises
 * generation_, so positions handed out earlier no longer hold.
 */
#include "engine/render/text/GlyphAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The opaque block plain rectangles sample, in the top left corner.
constexpr int kWhiteBlock = 4;

// Bit 0 is the weight, bits 1 to 11 the size and the rest the codepoint, so sizes up to 2047 stay
// distinct. Bold 'A' at 32 is 65 * 4096 + 64 + 1 = 266305.
std::uint64_t Key(char32_t codepoint, int pixelSize, bool bold) {
    return static_cast<std::uint64_t>(codepoint) << 12 | static_cast<std::uint64_t>(pixelSize & 0x7FF) << 1 |
           (bold ? 1 : 0);
}

}  // namespace

GlyphAtlas::GlyphAtlas(std::unique_ptr<FontFace> font) : font_(std::move(font)) {
    texture_.name = "Glyph Atlas";
    texture_.width = kSize;
    texture_.height = kSize;
    texture_.format = TextureFormat::Alpha8;
    Clear();
    generation_ = 1;
}

std::shared_ptr<GlyphAtlas> GlyphAtlas::CreateDefault() {
    auto font = FontFace::OpenDefault();
    // Callers must accept null: UiDrawer then leaves out the labels of generated pictures.
    if (!font) {
        Log::Warning("Font: no font with Chinese glyphs is installed (fonts-wqy-microhei); texts stay blank");
        return nullptr;
    }
    Log::Infof("Font: {}", font->file().string());
    return std::make_shared<GlyphAtlas>(std::move(font));
}

void GlyphAtlas::Clear() {
    texture_.pixels.assign(static_cast<size_t>(kSize) * kSize, 0);
    for (int y = 0; y < kWhiteBlock; ++y)
        std::fill_n(texture_.pixels.begin() + y * kSize, kWhiteBlock, std::uint8_t{255});
    texture_.MarkRowsChanged(0, kSize);
    glyphs_.clear();
    // Packing resumes beside the white block, one texel clear of it, on a first shelf as tall as
    // the block.
    shelfX_ = kWhiteBlock + 1;
    shelfY_ = 0;
    shelfHeight_ = kWhiteBlock;
    ++generation_;
}

Vector2 GlyphAtlas::whiteUv() const {
    // Pictures are uploaded bottom row first: the top rows of the atlas are at v near 1.
    const float half = static_cast<float>(kWhiteBlock) / 2 / kSize;
    return {half, 1.0f - half};
}

// Fills shelves from left to right. After Clear a 20 by 30 glyph lands at (5, 0) and moves shelfX_
// to 26; the next shelf then starts at y = 31. The gap keeps neighbours from bleeding into each
// other.
bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    constexpr int kGap = 1;
    if (width + kGap > kSize || height + kGap > kSize) return false;
    if (shelfX_ + width + kGap > kSize) {
        shelfY_ += shelfHeight_ + kGap;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + kGap > kSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kGap;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

ui::GlyphBitmap GlyphAtlas::Raster(char32_t codepoint, int pixelSize, bool bold) {
    // Clamped before the key is made, so 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const std::uint64_t key = Key(codepoint, pixelSize, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    GlyphImage image = font_->Render(codepoint, pixelSize, bold);
    ui::GlyphBitmap glyph;
    if (image.width > 0 && image.rows > 0) {
        int x = 0, y = 0;
        if (!Place(image.width, image.rows, x, y)) {
            // Full: start again. Texts built before this notice the new generation and rebuild.
            Clear();
            if (!Place(image.width, image.rows, x, y)) return glyph;
        }
        for (int row = 0; row < image.rows; ++row)
            std::copy_n(image.coverage.begin() + row * image.width, image.width,
                        texture_.pixels.begin() + (y + row) * kSize + x);
        texture_.MarkRowsChanged(y, y + image.rows);
        const float size = static_cast<float>(kSize);
        glyph.blank = false;
        // The box is relative to the pen on the baseline: top 20 with 24 rows puts its bottom at
        // -4.
        glyph.box = Rect(static_cast<float>(image.left), static_cast<float>(image.top - image.rows),
                         static_cast<float>(image.width), static_cast<float>(image.rows));
        // Bottom row first on the GPU: row r of the picture is at v = 1 - r / size.
        glyph.uv =
            Rect::MinMaxRect(static_cast<float>(x) / size, 1.0f - static_cast<float>(y + image.rows) / size,
                             static_cast<float>(x + image.width) / size, 1.0f - static_cast<float>(y) / size);
    }
    // Glyphs without pixels, such as a space, are cached too, so they are not rendered again.
    glyphs_.emplace(key, glyph);
    return glyph;
}

}  // namespace engine

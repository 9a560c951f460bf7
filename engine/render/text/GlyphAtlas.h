#pragma once
// The glyph source of the desktop window: glyphs of one font rastered on first use into one
// alpha texture (2048 x 2048), packed in shelves. When the texture is full it is cleared and its
// generation goes up, so every text rebuilds its mesh with the glyphs it still needs.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Texture.h"
#include "engine/render/text/FontFace.h"
#include "engine/ui/graphics/GlyphSource.h"

namespace engine {

class GlyphAtlas final : public ui::GlyphSource {
  public:
    static constexpr int kSize = 2048;

    explicit GlyphAtlas(std::unique_ptr<FontFace> font);

    // The atlas over the default font; null (logged once) when no font is installed.
    static std::shared_ptr<GlyphAtlas> CreateDefault();

    float ascender() const override { return font_->ascender(); }
    float descender() const override { return font_->descender(); }
    float lineHeight() const override { return font_->lineHeight(); }
    float Advance(char32_t codepoint, bool bold) override { return font_->Advance(codepoint, bold); }
    ui::GlyphBitmap Raster(char32_t codepoint, int pixelSize, bool bold) override;
    const Texture* atlas() const override { return &texture_; }
    Vector2 whiteUv() const override;
    std::uint64_t generation() const override { return generation_; }

    FontFace& font() { return *font_; }
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }

  private:
    void Clear();
    // A free spot of the size (with a pixel of gap), or false when the atlas is full.
    bool Place(int width, int height, int& x, int& y);

    std::unique_ptr<FontFace> font_;
    Texture texture_;
    std::unordered_map<std::uint64_t, ui::GlyphBitmap> glyphs_;
    std::uint64_t generation_ = 1;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
};

}  // namespace engine

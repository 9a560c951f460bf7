#pragma once
// Where Text gets its glyphs: a font's metrics and a glyph atlas. Headless runs have none (texts
// estimate their sizes and draw nothing); the desktop front end installs one over FreeType, and
// from then on texts lay out with the font's advances and build meshes of glyph quads.
#include <cstdint>
#include <memory>

#include "engine/core/math/Math.h"

namespace engine {
struct Texture;
}

namespace engine::ui {

// A glyph drawn at one pixel size: its box from the pen position on the baseline (pixels, y up)
// and its part of the atlas (uv, v up). Blank glyphs (spaces) have an empty box.
struct GlyphBitmap {
    Rect box;
    Rect uv;
    bool blank = true;
};

class GlyphSource {
  public:
    virtual ~GlyphSource() = default;

    // Metrics in ems (multiply by the font size): the ascender above the baseline, the descender
    // below it (negative) and the distance between baselines.
    virtual float ascender() const = 0;
    virtual float descender() const = 0;
    virtual float lineHeight() const = 0;
    // The advance of a character in ems.
    virtual float Advance(char32_t codepoint, bool bold) = 0;
    // The glyph at `pixelSize`, put into the atlas on first use.
    virtual GlyphBitmap Raster(char32_t codepoint, int pixelSize, bool bold) = 0;
    // The atlas (alpha only) and the centre of a block of opaque texels in it, so that plain
    // rectangles draw in the same batch as text.
    virtual const Texture* atlas() const = 0;
    virtual Vector2 whiteUv() const = 0;
    // Goes up when the atlas was cleared: every glyph must be rastered again.
    virtual std::uint64_t generation() const = 0;

    // Window pixels per screen pixel: glyphs are rastered at the size they appear in the window.
    float rasterScale = 1.0f;
};

// The glyph source texts use (null: none, headless). The front end installs it at start.
GlyphSource* CurrentGlyphSource();
void SetGlyphSource(std::shared_ptr<GlyphSource> source);

}  // namespace engine::ui

#pragma once
// Lays text runs out with a font's metrics: lines wrapped at spaces and between CJK characters,
// aligned in a rectangle, cut to its height (Truncate) and, with best fit, at the largest size
// between a minimum and a maximum that fits. Text builds its glyph mesh from this, and the renderer
// labels generated pictures with it.
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/ui/graphics/GlyphSource.h"
#include "engine/ui/graphics/Text.h"

namespace engine::ui {

struct TextSettings {
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    int fontSize = 14;
    bool bestFit = false;
    int bestFitMin = 10;
    int bestFitMax = 40;
};

// One drawn glyph: its quad in the element's local space (unsheared), its atlas part and colour.
struct PlacedGlyph {
    char32_t codepoint = 0;
    Rect box;
    Rect uv;
    Color32 color;
    bool italic = false;
    float baseline = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    // One box per laid-out character (its advance by its line's height), spaces included.
    std::vector<Rect> characters;
    float fontScale = 1.0f;  // best fit: the chosen size over the font size
};

// Lays `runs` out in `rect`; rasters the visible glyphs at `pixelScale` window pixels per unit.
TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const Rect& rect, const TextSettings& settings,
                            GlyphSource& source, float pixelScale);

// The size of the runs' block: its widest line and its height, wrapped at maxWidth (<= 0: only at
// line breaks).
Vector2 MeasureText(const std::vector<TextRun>& runs, float maxWidth, float lineSpacing, GlyphSource& source);

}  // namespace engine::ui

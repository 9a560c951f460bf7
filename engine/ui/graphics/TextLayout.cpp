/*
 * Turns styled text runs into positioned glyph quads and per-character boxes, or only into a block
 * size. The runs are flattened into measured code points, which are then split into lines stored
 * as index ranges, so a set of lines is valid only with the items it was built from. Measuring
 * stops there. Layout may repeat both steps to search for a size, then cuts lines that run too
 * low, aligns the block and walks it from the top down, with y growing upwards.
 */
#include "engine/ui/graphics/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

struct Item {
    char32_t codepoint;
    size_t run;
    float advance;
};

struct Line {
    size_t begin = 0;
    size_t end = 0;
    float width = 0;  // without trailing spaces
    float size = 0;   // the largest font size on the line
};

bool IsBreakableWide(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x3000 && cp <= 0x303F);
}

// Carriage returns are dropped, so a CRLF pair counts as one line break. Newlines stay as items of
// zero width because BreakLines splits on them.
std::vector<Item> Items(const std::vector<TextRun>& runs, float scale, GlyphSource& source) {
    std::vector<Item> items;
    for (size_t r = 0; r < runs.size(); ++r) {
        const float size = static_cast<float>(runs[r].fontSize) * scale;
        for (char32_t cp : DecodeUtf8(runs[r].text)) {
            if (cp == U'\r') continue;
            float advance = cp == U'\n' ? 0.0f : source.Advance(cp, runs[r].bold) * size;
            items.push_back({cp, r, advance});
        }
    }
    return items;
}

// Trailing spaces and the closing newline are left out, so centred and right-aligned lines are
// placed by their visible text.
float LineWidth(const std::vector<Item>& items, size_t begin, size_t end) {
    while (end > begin && (items[end - 1].codepoint == U' ' || items[end - 1].codepoint == U'\n'))
        --end;
    float w = 0;
    for (size_t i = begin; i < end; ++i)
        w += items[i].advance;
    return w;
}

// Greedy wrapping into half-open ranges. With maxWidth 50 and every advance 10, "abc defg"
// overflows at "e" (50 + 10); the last opportunity is item 4, so the first line is [0, 4) with
// width 30, and "d" is carried over to start the second line at x = 10.
std::vector<Line> BreakLines(const std::vector<Item>& items, const std::vector<TextRun>& runs, float scale,
                             float maxWidth, float baseSize) {
    std::vector<Line> lines;
    Line line;
    float x = 0;
    size_t breakAt = 0;  // first item of the next line when breaking at the last opportunity
    auto close = [&](size_t end) {
        line.end = end;
        line.width = LineWidth(items, line.begin, line.end);
        line.size = 0;
        for (size_t i = line.begin; i < line.end; ++i)
            line.size = std::max(line.size, static_cast<float>(runs[items[i].run].fontSize) * scale);
        // A line without items, as after a final newline, still needs a height.
        if (line.size == 0) line.size = baseSize;
        lines.push_back(line);
        line = Line{};
        line.begin = end;
        x = 0;
        breakAt = 0;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.codepoint == U'\n') {
            close(i + 1);
            continue;
        }
        // x > 0 lets an item wider than the whole line stay at its start instead of closing an
        // empty line. A space never wraps: it hangs past the edge, where LineWidth ignores it.
        if (maxWidth > 0 && x > 0 && x + item.advance > maxWidth + 0.01f && item.codepoint != U' ') {
            // Without an opportunity on this line the word itself is split before item i. The 0
            // that close leaves in breakAt means "none yet".
            size_t end = breakAt > line.begin ? breakAt : i;
            close(end);
            // The items after the break now belong to the new line, so their advances are summed
            // again.
            for (size_t k = end; k < i; ++k)
                x += items[k].advance;
        }
        x += item.advance;
        if (item.codepoint == U' ' || IsBreakableWide(item.codepoint)) breakAt = i + 1;
        // A wide character can also be broken before, even when a Latin letter precedes it.
        if (i + 1 < items.size() && IsBreakableWide(items[i + 1].codepoint)) breakAt = i + 1;
    }
    // Runs even for empty input, so the result holds at least one line.
    close(items.size());
    return lines;
}

// Spacing applies between lines, not below the last: two lines of size 10 with lineHeight 1.2 and
// spacing 1.5 give 18 + 12 = 30.
float Height(const std::vector<Line>& lines, float lineHeight, float spacing) {
    float h = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        h += lines[i].size * lineHeight * (i + 1 < lines.size() ? spacing : 1.0f);
    return h;
}

// Relies on anchors numbered in rows of three from the upper left: value 5 gives column 2 (right)
// and row 1 (middle).
int Horizontal(TextAnchor a) {
    return static_cast<int>(a) % 3;
}

int Vertical(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

bool Fits(const std::vector<Line>& lines, const Rect& rect, const TextSettings& settings, float lineHeight) {
    if (Height(lines, lineHeight, settings.lineSpacing) > rect.height + 0.5f) return false;
    for (const Line& line : lines)
        if (line.width > rect.width + 0.5f) return false;
    return true;
}

}  // namespace

Vector2 MeasureText(const std::vector<TextRun>& runs, float maxWidth, float lineSpacing,
                    GlyphSource& source) {
    auto items = Items(runs, 1.0f, source);
    float base = runs.empty() ? 14.0f : static_cast<float>(runs.front().fontSize);
    auto lines = BreakLines(items, runs, 1.0f, maxWidth, base);
    float width = 0;
    for (const Line& line : lines)
        width = std::max(width, line.width);
    return {width, Height(lines, source.lineHeight(), lineSpacing)};
}

TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const Rect& rect, const TextSettings& settings,
                            GlyphSource& source, float pixelScale) {
    TextLayoutResult result;
    // A positive font size is also needed because base is a divisor below.
    if (runs.empty() || settings.fontSize <= 0) return result;
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float lineHeight = source.lineHeight();
    const float base = static_cast<float>(settings.fontSize);

    float scale = 1.0f;
    std::vector<Item> items;
    std::vector<Line> lines;
    auto layout = [&](float s) {
        items = Items(runs, s, source);
        lines = BreakLines(items, runs, s, wrap ? rect.width : 0, base * s);
    };
    if (settings.bestFit && settings.bestFitMax > 0) {
        int lo = std::max(1, settings.bestFitMin), hi = std::max(lo, settings.bestFitMax);
        int best = lo;
        // Binary search over whole sizes, assuming that a size fits whenever a larger one does. If
        // none fits, best remains the minimum. Other run sizes scale in proportion: base 20 and
        // best 30 turn a run of 10 into 15.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            layout(static_cast<float>(mid) / base);
            if (Fits(lines, rect, settings, lineHeight)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        scale = static_cast<float>(best) / base;
    }
    // The last size probed may not be the one chosen, so items and lines are rebuilt at the final
    // scale.
    layout(scale);
    result.fontScale = scale;

    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        // Lines that do not fit the height go; the first line always stays, so a tight box still
        // shows something.
        float h = 0;
        size_t keep = 0;
        for (; keep < lines.size(); ++keep) {
            // The candidate is tested without spacing below it, as Height does for a last line. In
            // a height of 30, lines of 12 with spacing 1.5 end at 12, 30 and 48, so two are kept.
            float next = h + lines[keep].size * lineHeight;
            if (keep > 0 && next > rect.height + 0.5f) break;
            h += lines[keep].size * lineHeight * settings.lineSpacing;
        }
        lines.resize(std::max<size_t>(keep, 1));
    }

    // Measured after the cut, so the remaining lines are what gets aligned.
    const float blockHeight = Height(lines, lineHeight, settings.lineSpacing);
    float top = rect.yMax();
    if (Vertical(settings.alignment) == 1) top = rect.center().y + blockHeight / 2;
    if (Vertical(settings.alignment) == 2) top = rect.yMin() + blockHeight;

    for (const Line& line : lines) {
        const float height = line.size * lineHeight;
        // The line's largest size sets the baseline, so runs of different sizes share it.
        const float baseline = top - line.size * source.ascender();
        float x = rect.xMin();
        if (Horizontal(settings.alignment) == 1) x = rect.center().x - line.width / 2;
        if (Horizontal(settings.alignment) == 2) x = rect.xMax() - line.width;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items[i];
            if (item.codepoint == U'\n') continue;
            const TextRun& run = runs[item.run];
            // Newlines and carriage returns get no box, so an index here can differ from the
            // position in the decoded text.
            result.characters.push_back(Rect(x, top - height, item.advance, height));
            if (item.codepoint != U' ') {
                const float size = static_cast<float>(run.fontSize) * scale;
                // Rasters at the nearest whole pixel size, at least 1. Size 13 at pixelScale 1.25
                // is 16.25, drawn at 16; k then becomes 13 / 16 = 0.8125 units per bitmap pixel.
                const int pixels = std::max(1, static_cast<int>(std::lround(size * pixelScale)));
                GlyphBitmap bitmap = source.Raster(item.codepoint, pixels, run.bold);
                if (!bitmap.blank) {
                    // The bitmap was drawn at a whole pixel size: scale it to the exact size.
                    const float k = size / (static_cast<float>(pixels) / pixelScale) / pixelScale;
                    PlacedGlyph g;
                    g.codepoint = item.codepoint;
                    g.box = Rect(x + bitmap.box.x * k, baseline + bitmap.box.y * k, bitmap.box.width * k,
                                 bitmap.box.height * k);
                    g.uv = bitmap.uv;
                    g.color = run.color;
                    g.italic = run.italic;
                    g.baseline = baseline;
                    result.glyphs.push_back(g);
                }
            }
            x += item.advance;
        }
        top -= height * settings.lineSpacing;
    }
    return result;
}

}  // namespace engine::ui

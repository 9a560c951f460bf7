/*
 * Parses markup into styled runs, measures them and builds one quad per glyph. Tokenize finds and
 * pairs tags, ParseRichText turns the pairs into runs, and both measuring and drawing start from
 * Runs(). With a glyph source installed, sizes come from MeasureText and the mesh from LayoutText;
 * without one, Lines estimates sizes and the mesh stays empty. The generation and pixel scale
 * stored by OnPopulateMesh let MeshOutOfDate tell when glyphs must be laid out again.
 */
#include "engine/ui/graphics/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/math/ColorUtility.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/graphics/TextLayout.h"

namespace engine::ui {
namespace {

// Height of an estimated line as a multiple of the font size: 14 gives 16.1.
constexpr float kLineHeight = 1.15f;

// Covers CJK, Hangul and fullwidth ranges, and everything from U+1F300 up, emoji included. The
// result sets the advance and also allows a line break after the character.
bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || cp >= 0x1F300;
}

// At size 20 a letter advances 11 (11.55 in bold), a space 5.6 and a wide character 20.
float Advance(char32_t cp, const TextRun& run) {
    float em = cp == U' ' ? 0.28f : IsWide(cp) ? 1.0f : 0.55f;
    return em * static_cast<float>(run.fontSize) * (run.bold ? 1.05f : 1.0f);
}

// The raw spelling is kept so that a tag without a partner can be put back as text.
struct Token {
    enum Kind { Plain, Open, Close } kind = Plain;
    std::string name;
    std::string value;
    std::string raw;
    bool matched = false;
};

std::string_view Unquote(std::string_view v) {
    // The length test keeps a lone quote mark from counting as both its own opening and closing
    // quote.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Accepts only exact lower-case names without spaces. The token is filled in only on success; on
// false the caller treats the '<' as ordinary text.
bool ParseTag(std::string_view body, Token& token) {
    if (body.empty()) return false;
    if (body.front() == '/') {
        std::string_view name = body.substr(1);
        if (name != "color" && name != "size" && name != "b" && name != "i") return false;
        token.kind = Token::Close;
        token.name = std::string(name);
        return true;
    }
    if (body == "b" || body == "i") {
        token.kind = Token::Open;
        token.name = std::string(body);
        return true;
    }
    auto eq = body.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view name = body.substr(0, eq);
    std::string_view value = Unquote(body.substr(eq + 1));
    if (name == "color") {
        // The colour is parsed here just to check it; ParseRichText parses the stored value again
        // when it applies the style.
        Color c;
        if (!ColorUtility::TryParseHtmlString(value, c)) return false;
    } else if (name == "size") {
        int size = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The whole value must be a positive int, so "12px", "0" and an overflowing number are
        // refused. The later std::stoi relies on this check to not throw.
        if (ec != std::errc() || ptr != value.data() + value.size() || size <= 0) return false;
    } else {
        return false;
    }
    token.kind = Token::Open;
    token.name = std::string(name);
    token.value = std::string(value);
    return true;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            auto close = text.find('>', i + 1);
            Token tag;
            if (close != std::string_view::npos && ParseTag(text.substr(i + 1, close - i - 1), tag)) {
                tag.raw = std::string(text.substr(i, close - i + 1));
                tokens.push_back(std::move(tag));
                i = close + 1;
                continue;
            }
        }
        // Only the '<' of a failed tag is consumed, so the search resumes right after it: in "a <
        // <b>x</b>" the first '<' is text and <b> is still found. Neighbouring text gathers in one
        // token.
        if (tokens.empty() || tokens.back().kind != Token::Plain) tokens.push_back({});
        tokens.back().raw += text[i];
        ++i;
    }
    // An opening tag counts only with its closing tag (innermost first).
    std::vector<size_t> open;
    // Only the innermost open tag can be closed. In "<b><i>x</b></i>" the </b> meets <i> and stays
    // text, </i> then matches, and <b> is left unmatched, so the output is "<b>" followed by an
    // italic "x</b>".
    for (size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind == Token::Open) {
            open.push_back(k);
        } else if (tokens[k].kind == Token::Close && !open.empty() &&
                   tokens[open.back()].name == tokens[k].name) {
            tokens[open.back()].matched = true;
            tokens[k].matched = true;
            open.pop_back();
        }
    }
    return tokens;
}

}  // namespace

std::vector<TextRun> Text::ParseRichText(std::string_view text, const Color& color, int fontSize, bool bold,
                                         bool italic) {
    std::vector<TextRun> runs;
    // The bottom entry is the component's own style. It is never popped, so styles.back() is valid
    // throughout.
    std::vector<TextRun> styles{{{}, color, fontSize, bold, italic}};
    auto append = [&](const std::string& s) {
        const TextRun& style = styles.back();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            // Equal neighbours are merged, so an unmatched tag kept as text does not split a run:
            // "a<b>c" gives one run.
            if (last.color == style.color && last.color.a == style.color.a &&
                last.fontSize == style.fontSize && last.bold == style.bold && last.italic == style.italic) {
                last.text += s;
                return;
            }
        }
        TextRun run = style;
        run.text = s;
        runs.push_back(std::move(run));
    };
    for (const Token& token : Tokenize(text)) {
        if (token.kind == Token::Plain || !token.matched) {
            append(token.raw);
        } else if (token.kind == Token::Open) {
            // Starts from the enclosing style, so nested tags add up and a closing tag only has to
            // pop.
            TextRun style = styles.back();
            if (token.name == "color") {
                ColorUtility::TryParseHtmlString(token.value, style.color);
            } else if (token.name == "size") {
                style.fontSize = std::stoi(token.value);
            } else if (token.name == "b") {
                style.bold = true;
            } else {
                style.italic = true;
            }
            styles.push_back(style);
        } else if (styles.size() > 1) {
            styles.pop_back();
        }
    }
    return runs;
}

std::vector<TextRun> Text::Runs() const {
    bool bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    bool italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    // An empty string gives one empty run here, but no runs at all from ParseRichText.
    if (!supportRichText_) return {{text_, color(), fontSize_, bold, italic}};
    return ParseRichText(text_, color(), fontSize_, bold, italic);
}

std::string Text::PlainText() const {
    std::string out;
    for (const TextRun& run : Runs())
        out += run.text;
    return out;
}

namespace {

struct LineMetrics {
    float width = 0;
    float height = 0;
};

// Lines of the runs, wrapped at `maxWidth` (<= 0: no wrapping), preferring breaks after spaces.
std::vector<LineMetrics> Lines(const std::vector<TextRun>& runs, float maxWidth, int baseSize) {
    // One line exists from the start, so empty text still measures one line high.
    std::vector<LineMetrics> lines(1);
    // Width of the current line up to its last break opportunity, or -1 when it has none.
    float widthAtBreak = -1;
    for (const TextRun& run : runs) {
        float height = static_cast<float>(run.fontSize) * kLineHeight;
        for (char32_t cp : DecodeUtf8(run.text)) {
            if (cp == U'\n') {
                // A blank line gets the height of the run holding its newline.
                if (lines.back().height == 0) lines.back().height = height;
                lines.push_back({});
                widthAtBreak = -1;
                continue;
            }
            float advance = Advance(cp, run);
            LineMetrics& line = lines.back();
            // The first character of a line is placed even if it is too wide, and a space never
            // starts a wrap. With a limit of 45 at size 20, "ab cd" reaches 38.6 after the c; d
            // would make 49.6, so the line is cut to 27.6 and the c's 11 moves down, giving a
            // second line of 22.
            if (maxWidth > 0 && line.width > 0 && line.width + advance > maxWidth && cp != U' ') {
                float carried = widthAtBreak > 0 ? line.width - widthAtBreak : 0;
                if (widthAtBreak > 0) line.width = widthAtBreak;
                lines.push_back({carried, height});
                widthAtBreak = -1;
            }
            // Looked up again because the push_back above may have invalidated `line`.
            lines.back().width += advance;
            lines.back().height = std::max(lines.back().height, height);
            if (cp == U' ' || IsWide(cp)) widthAtBreak = lines.back().width;
        }
    }
    for (auto& line : lines)
        if (line.height == 0) line.height = static_cast<float>(baseSize) * kLineHeight;
    return lines;
}

}  // namespace

float Text::EstimateWidth(const std::vector<TextRun>& runs) {
    float widest = 0;
    // A limit of 0 turns wrapping off; the 14 affects heights only, which are ignored here.
    for (const LineMetrics& line : Lines(runs, 0, 14))
        widest = std::max(widest, line.width);
    return widest;
}

float Text::preferredWidth() const {
    if (GlyphSource* source = CurrentGlyphSource()) return MeasureText(Runs(), 0, lineSpacing_, *source).x;
    return EstimateWidth(Runs());
}

float Text::preferredHeight() const {
    float maxWidth = 0;
    if (horizontalOverflow_ == HorizontalWrapMode::Wrap) {
        RectTransform* rt = rectTransform();
        // The wrapped height depends on the rectangle's current width, so the width has to be
        // settled before this is asked. Without a RectTransform the limit stays 0.
        maxWidth = rt ? rt->rect().width : 0;
    }
    if (GlyphSource* source = CurrentGlyphSource())
        return MeasureText(Runs(), maxWidth, lineSpacing_, *source).y;
    float height = 0;
    for (const LineMetrics& line : Lines(Runs(), maxWidth, fontSize_))
        height += line.height * lineSpacing_;
    return height;
}

const Texture* Text::mainTexture() const {
    GlyphSource* source = CurrentGlyphSource();
    return source ? source->atlas() : nullptr;
}

float Text::PixelScale() const {
    GlyphSource* source = CurrentGlyphSource();
    Canvas* c = canvas();
    float scale = c ? c->scaleFactor() : 1.0f;
    // The floor keeps the scale above zero even when the canvas or the source reports 0.
    return std::max(0.01f, scale * (source ? source->rasterScale : 1.0f));
}

bool Text::MeshOutOfDate() const {
    GlyphSource* source = CurrentGlyphSource();
    // 0 stands for a mesh built without a source, so once a source is removed, a mesh that used it
    // needs a rebuild.
    if (!source) return builtGeneration_ != 0;
    return source->generation() != builtGeneration_ || PixelScale() != builtPixelScale_;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    // Cleared before the early return, so no boxes from an earlier mesh survive without a source.
    characters_.clear();
    GlyphSource* source = CurrentGlyphSource();
    if (!source) {
        builtGeneration_ = 0;
        return;
    }
    // Recorded before the layout runs: should the layout itself raise the generation,
    // MeshOutOfDate reports this mesh as stale.
    builtGeneration_ = source->generation();
    builtPixelScale_ = PixelScale();
    TextSettings settings;
    settings.alignment = alignment_;
    settings.horizontalOverflow = horizontalOverflow_;
    settings.verticalOverflow = verticalOverflow_;
    settings.lineSpacing = lineSpacing_;
    settings.fontSize = fontSize_;
    settings.bestFit = resizeTextForBestFit;
    settings.bestFitMin = resizeTextMinSize;
    settings.bestFitMax = resizeTextMaxSize;
    TextLayoutResult layout = LayoutText(Runs(), GetPixelAdjustedRect(), settings, *source, builtPixelScale_);
    characters_ = std::move(layout.characters);
    constexpr float kItalicSlant = 0.2f;
    for (const PlacedGlyph& g : layout.glyphs) {
        const Rect& b = g.box;
        const Rect& uv = g.uv;
        // Shifts a corner by a fifth of its height over the baseline: 10 above moves 2 right,
        // while parts below it move left.
        auto slant = [&](float y) { return g.italic ? (y - g.baseline) * kItalicSlant : 0.0f; };
        int start = vh.currentVertCount();
        vh.AddVert({b.xMin() + slant(b.yMin()), b.yMin(), 0}, g.color, {uv.xMin(), uv.yMin()});
        vh.AddVert({b.xMin() + slant(b.yMax()), b.yMax(), 0}, g.color, {uv.xMin(), uv.yMax()});
        vh.AddVert({b.xMax() + slant(b.yMax()), b.yMax(), 0}, g.color, {uv.xMax(), uv.yMax()});
        vh.AddVert({b.xMax() + slant(b.yMin()), b.yMin(), 0}, g.color, {uv.xMax(), uv.yMin()});
        // Corners were added lower left, upper left, upper right, lower right; the two triangles
        // share the diagonal from the first to the third.
        vh.AddTriangle(start, start + 1, start + 2);
        vh.AddTriangle(start + 2, start + 3, start);
    }
}

// For changes that can affect the measured size as well as the glyphs, so layout is marked along
// with the mesh.
void Text::Changed() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetText(std::string value) {
    // Setting the same string again costs no rebuild or layout pass.
    if (text_ == value) return;
    text_ = std::move(value);
    Changed();
}

void Text::SetFontSize(int size) {
    if (fontSize_ == size) return;
    fontSize_ = std::max(0, size);
    Changed();
}

void Text::SetFont(std::string name) {
    font_ = std::move(name);
    Changed();
}

void Text::SetFontStyle(FontStyle style) {
    fontStyle_ = style;
    Changed();
}

void Text::SetAlignment(TextAnchor anchor) {
    alignment_ = anchor;
    // Alignment plays no part in the preferred sizes, so the layout is left alone.
    SetVerticesDirty();
}

void Text::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    Changed();
}

void Text::SetSupportRichText(bool support) {
    supportRichText_ = support;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    horizontalOverflow_ = mode;
    // Wrapping decides the width limit used by preferredHeight, so layout has to be redone too.
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    verticalOverflow_ = mode;
    Changed();
}

}  // namespace engine::ui

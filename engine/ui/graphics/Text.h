#pragma once
// A string on the canvas. With supportRichText, the simple markup
//   <color=#RRGGBB> or <color=#RRGGBBAA> (or a colour name) ... </color>, <size=N> ... </size>,
//   <b> ... </b>, <i> ... </i>
// splits it into runs of their own colour, size and style; a tag it does not know, or one that is
// not closed properly, stays as text. Headless there is no font: sizes are estimated (see
// EstimateWidth) so that layouts and preferredWidth behave sensibly; the renderer draws Runs().
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphics/MaskableGraphic.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace engine::ui {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextRun {
    std::string text;
    Color color;
    int fontSize = 14;
    bool bold = false;
    bool italic = false;
};

class Text : public MaskableGraphic, public ILayoutElement {
  public:
    Text() = default;
    Text(const Text& other) = default;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    const std::string& font() const { return font_; }
    void SetFont(std::string name);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool supportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool support);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);

    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool alignByGeometry = false;

    // The string split by its markup (one run without markup or with rich text off).
    std::vector<TextRun> Runs() const;
    // The string without markup.
    std::string PlainText() const;
    static std::vector<TextRun> ParseRichText(std::string_view text, const Color& color, int fontSize,
                                              bool bold, bool italic);
    // Estimated advance of the runs' widest line (narrow Latin letters, square CJK glyphs).
    static float EstimateWidth(const std::vector<TextRun>& runs);

    // The atlas of the installed glyph source (none headless).
    const Texture* mainTexture() const override;
    // One box per character of the last mesh (spaces included), in local space; empty headless.
    const std::vector<Rect>& characterBoxes() const { return characters_; }

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

  protected:
    // No font headless: the text leaves the mesh empty; with a glyph source, one quad a glyph.
    void OnPopulateMesh(VertexHelper& vh) override;
    bool MeshOutOfDate() const override;

  private:
    void Changed();
    // Window pixels per local unit: the canvas's scale times the window's.
    float PixelScale() const;

    std::string text_;
    int fontSize_ = 14;
    std::string font_ = "Arial";
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1.0f;
    bool supportRichText_ = true;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    std::vector<Rect> characters_;
    std::uint64_t builtGeneration_ = 0;
    float builtPixelScale_ = 0;
};

}  // namespace engine::ui

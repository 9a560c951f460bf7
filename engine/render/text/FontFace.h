#pragma once
// A font file opened with FreeType: metrics, advances and glyph bitmaps at any pixel size. The
// glyph atlas and the generated pictures draw their glyphs through it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// One glyph rendered at a pixel size: coverage per pixel (rows from the top), its offset from the
// pen on the baseline (left, top: pixels up from the baseline) and its advance in pixels.
struct GlyphImage {
    int width = 0;
    int rows = 0;
    int left = 0;
    int top = 0;
    float advance = 0;
    std::vector<std::uint8_t> coverage;
};

class FontFace {
  public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Opens the file; null (logged) when FreeType cannot read it.
    static std::unique_ptr<FontFace> Open(const std::filesystem::path& file);
    // The font the game draws with: the file named by BILLIARDS_FONT, else (also when that file is no
    // font FreeType reads, logged) the first CJK-capable font of the Debian font packages that is
    // installed; null when there is none.
    static std::unique_ptr<FontFace> OpenDefault();

    const std::filesystem::path& file() const { return file_; }
    // In ems.
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }
    float lineHeight() const { return lineHeight_; }
    float Advance(char32_t codepoint, bool bold);
    bool HasGlyph(char32_t codepoint) const;
    // The glyph at `pixelSize` (a font without it draws its missing-glyph box).
    GlyphImage Render(char32_t codepoint, int pixelSize, bool bold);

  private:
    FontFace() = default;

    std::filesystem::path file_;
    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
    float ascender_ = 0.8f;
    float descender_ = -0.2f;
    float lineHeight_ = 1.2f;
    std::unordered_map<std::uint64_t, float> advances_;
};

}  // namespace engine

/*
 * Wraps one FreeType library and one face. OpenDefault picks a file and Open loads it, storing
 * vertical metrics in ems. Advance answers from a cache in ems, whatever the pixel size, while
 * Render changes the face's pixel size and glyph slot on each call. Both work through the same
 * face, so they share its current glyph and calls on one object must not overlap.
 */
#include "engine/render/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The files of the Debian packages fonts-wqy-microhei, fonts-noto-cjk, fonts-wqy-zenhei and
// fonts-droid-fallback: fonts with both Chinese and Latin glyphs.
constexpr const char* kPackagedFonts[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
};

FT_Face Face(void* face) {
    return static_cast<FT_Face>(face);
}

// Emboldening strength in 26.6 pixels for a pixel size.
FT_Pos BoldStrength(int pixelSize) {
    return std::max<FT_Pos>(32, pixelSize * 64 / 28);
}

}  // namespace

// The face goes first because closing the library also frees the faces it still holds. Either
// handle may be null when Open gave up halfway.
FontFace::~FontFace() {
    if (face_) FT_Done_Face(Face(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

std::unique_ptr<FontFace> FontFace::OpenDefault() {
    std::error_code error;
    // An empty variable counts as unset. A file that is missing or cannot be opened is logged and
    // falls through to the packaged list, whose order is the order of preference.
    if (const char* chosen = std::getenv("BILLIARDS_FONT"); chosen && *chosen) {
        if (!std::filesystem::is_regular_file(chosen, error)) {
            Log::Warningf("Font: BILLIARDS_FONT names {}, which is not a file; the packaged font is used",
                          chosen);
        } else if (auto font = Open(chosen)) {
            return font;
        } else {
            Log::Warningf("Font: BILLIARDS_FONT names {}, which is not a font; the packaged font is used",
                          chosen);
        }
    }
    for (const char* file : kPackagedFonts)
        if (std::filesystem::is_regular_file(file, error)) return Open(file);
    return nullptr;
}

std::unique_ptr<FontFace> FontFace::Open(const std::filesystem::path& file) {
    // The object takes each handle as soon as it exists, so an early return releases what was
    // opened so far.
    std::unique_ptr<FontFace> font(new FontFace());
    font->file_ = file;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        Log::Error("Font: FreeType does not start");
        return nullptr;
    }
    font->library_ = library;
    FT_Face face = nullptr;
    // Face 0 is the first font of a collection, which the .ttc files are.
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
        Log::Errorf("Font: {} cannot be read", file.string());
        return nullptr;
    }
    font->face_ = face;
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    const float units = face->units_per_EM > 0 ? static_cast<float>(face->units_per_EM) : 1000.0f;
    font->ascender_ = static_cast<float>(face->ascender) / units;
    font->descender_ = static_cast<float>(face->descender) / units;
    // The descender is negative below the baseline, so subtracting adds it: 0.9 and -0.2 need at
    // least 1.1 ems, even if the font states a smaller height.
    font->lineHeight_ =
        std::max(static_cast<float>(face->height) / units, font->ascender_ - font->descender_);
    return font;
}

bool FontFace::HasGlyph(char32_t codepoint) const {
    // FreeType keeps index 0 for the missing glyph.
    return FT_Get_Char_Index(Face(face_), codepoint) != 0;
}

float FontFace::Advance(char32_t codepoint, bool bold) {
    // The low bit holds the weight: 'A' (65) is 130 when regular and 131 when bold.
    const std::uint64_t key = static_cast<std::uint64_t>(codepoint) << 1 | (bold ? 1 : 0);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    FT_Face face = Face(face_);
    // Stays at half an em when the glyph cannot be loaded, and that value is cached like a
    // measured one.
    float em = 0.5f;
    if (FT_Load_Char(face, codepoint, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
        const float units = face->units_per_EM > 0 ? static_cast<float>(face->units_per_EM) : 1000.0f;
        em = static_cast<float>(face->glyph->advance.x) / units;
    }
    if (bold) em += 1.0f / 28.0f;
    advances_.emplace(key, em);
    return em;
}

// On failure the width and rows stay 0, which GlyphAtlas::Raster takes as nothing to place.
GlyphImage FontFace::Render(char32_t codepoint, int pixelSize, bool bold) {
    GlyphImage image;
    FT_Face face = Face(face_);
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return image;
    if (FT_Load_Char(face, codepoint, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return image;
    FT_GlyphSlot slot = face->glyph;
    if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Pos strength = BoldStrength(pixelSize);
        FT_Outline_EmboldenXY(&slot->outline, strength, strength);
    }
    image.advance = Advance(codepoint, bold) * static_cast<float>(pixelSize);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return image;
    const FT_Bitmap& bitmap = slot->bitmap;
    image.width = static_cast<int>(bitmap.width);
    image.rows = static_cast<int>(bitmap.rows);
    image.left = slot->bitmap_left;
    image.top = slot->bitmap_top;
    image.coverage.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.rows));
    for (int y = 0; y < image.rows; ++y) {
        // Rows are stepped by pitch, since FreeType may pad them beyond the width; the copy is
        // packed tightly.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        std::copy(row, row + image.width,
                  image.coverage.begin() + static_cast<std::ptrdiff_t>(y) * image.width);
    }
    return image;
}

}  // namespace engine

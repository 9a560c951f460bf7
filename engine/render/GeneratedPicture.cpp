/*
 * Paints textures on the CPU: labelled rounded tiles, a soft white disc and a grid of the numbers
 * 0 to 15. A tile's colours and label depend only on its name, through GeneratedLookOf; border,
 * fill and label are then blended in that order, each over the last. All pictures start as zeroed
 * buffers from NewPicture, with text laid out so that rows run downwards. The font may be null,
 * which leaves tiles without labels and the number grid blank.
 */
#include "engine/render/GeneratedPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/render/text/FontFace.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// Mid-dark shades a white label reads on: navy, teal, rust, violet, crimson, green, slate, plum.
constexpr std::array<std::uint32_t, 8> kPalette = {0x1D3557, 0x1F7A70, 0xB4532A, 0x5E3C99,
                                                   0xA4161A, 0x2B7A3B, 0x3D5A80, 0x7B2D5B};
// Counted in code points, not bytes, and including the ellipsis of a shortened label.
constexpr size_t kMaxLabel = 14;

// Gives the same value on every run and platform, which std::hash does not promise, so a name
// keeps its colour. The unsigned char matters: a signed one would extend bytes from 0x80 up and
// change the hash. The multiplication is meant to wrap at 32 bits.
std::uint32_t Fnv1a(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

Color FromHex(std::uint32_t rgb) {
    return {static_cast<float>(rgb >> 16 & 0xFF) / 255.0f, static_cast<float>(rgb >> 8 & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

// Coverage of a rounded rectangle [0, w] x [0, h] with corner radius r at a pixel centre.
float RoundedCoverage(float x, float y, float w, float h, float r) {
    // dx and dy are zero except within r of an edge, so d is the distance past the rounded
    // outline, negative inside. The clamp makes a ramp one pixel wide: with r = 10, halfway down
    // the left side, x = 0.5 gives d = -0.5 and full coverage, x = 0 gives a half and x = -0.5
    // nothing.
    float dx = std::max({r - x, x - (w - r), 0.0f});
    float dy = std::max({r - y, y - (h - r), 0.0f});
    float d = std::sqrt(dx * dx + dy * dy) - r;
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

void Blend(std::uint8_t* pixel, const Color& c, float alpha) {
    alpha = std::clamp(alpha * c.a, 0.0f, 1.0f);
    const float dstA = static_cast<float>(pixel[3]) / 255.0f;
    const float outA = alpha + dstA * (1 - alpha);
    const float rgb[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        const float dst = static_cast<float>(pixel[i]) / 255.0f;
        // Stored colours are not premultiplied by alpha, hence the division by the resulting
        // alpha. Half-covered white over an empty pixel stays 255 in colour with alpha 128, not
        // grey. When both are transparent the test avoids 0 / 0.
        const float v = outA > 0 ? (rgb[i] * alpha + dst * dstA * (1 - alpha)) / outA : 0.0f;
        pixel[i] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    }
    pixel[3] = static_cast<std::uint8_t>(std::lround(outA * 255));
}

// Draws `text` centred at (cx, baseline) into an RGBA picture, with a dark outline.
void DrawLabel(Texture& picture, FontFace& font, std::string_view text, int pixelSize, float cx,
               float baseline) {
    std::u32string codepoints = ui::DecodeUtf8(text);
    std::vector<GlyphImage> glyphs;
    float width = 0;
    for (char32_t cp : codepoints) {
        glyphs.push_back(font.Render(cp, pixelSize, true));
        // The full width has to be known before drawing, since the text is centred on cx.
        width += glyphs.back().advance;
    }
    const Color outline{0.05f, 0.07f, 0.12f, 0.85f};
    // The outlines of all letters are drawn before any white; in a single pass each letter's
    // outline would darken the one before it.
    for (int pass = 0; pass < 2; ++pass) {
        float pen = cx - width / 2;
        for (const GlyphImage& g : glyphs) {
            for (int y = 0; y < g.rows; ++y) {
                for (int x = 0; x < g.width; ++x) {
                    const float a =
                        static_cast<float>(g.coverage[static_cast<size_t>(y * g.width + x)]) / 255.0f;
                    if (a <= 0) continue;
                    const int px = static_cast<int>(pen) + g.left + x;
                    // g.top counts upwards from the baseline while picture rows run down, so it is
                    // subtracted.
                    const int py = static_cast<int>(baseline) - g.top + y;
                    // In the outline pass each covered pixel is stamped on a 5 x 5 square, and
                    // overlapping stamps build up towards opaque.
                    const int spread = pass == 0 ? 2 : 0;
                    for (int oy = -spread; oy <= spread; ++oy) {
                        for (int ox = -spread; ox <= spread; ++ox) {
                            const int qx = px + ox, qy = py + oy;
                            if (qx < 0 || qy < 0 || qx >= picture.width || qy >= picture.height) continue;
                            std::uint8_t* p =
                                &picture.pixels[static_cast<size_t>(qy * picture.width + qx) * 4];
                            Blend(p, pass == 0 ? outline : Color::white, a);
                        }
                    }
                }
            }
            pen += g.advance;
        }
    }
}

std::shared_ptr<Texture> NewPicture(std::string name, int width, int height, TextureFormat format) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = width;
    t->height = height;
    t->format = format;
    // Four bytes per pixel for RGBA32, otherwise one. The zeros mean fully transparent, which
    // Blend relies on for its first layer.
    t->pixels.assign(static_cast<size_t>(width) * height * (format == TextureFormat::RGBA32 ? 4 : 1), 0);
    t->version = 1;
    return t;
}

}  // namespace

GeneratedLook GeneratedLookOf(std::string_view name) {
    GeneratedLook look;
    // The colour comes from the whole path but the label from its last part, so "a/ball" and
    // "b/ball" read the same and may differ in colour.
    look.fill = FromHex(kPalette[Fnv1a(name) % kPalette.size()]);
    look.border = Color::Lerp(look.fill, Color::white, 0.35f);
    std::string_view last = name;
    // "icons/big_ball" is labelled "big ball"; a name ending in a slash gets an empty label, for
    // which no text is drawn.
    if (auto slash = last.find_last_of('/'); slash != std::string_view::npos) last = last.substr(slash + 1);
    std::string label(last);
    std::replace(label.begin(), label.end(), '_', ' ');
    std::u32string cps = ui::DecodeUtf8(label);
    // Cutting by code points never splits a multi-byte character. A label of 20 becomes its first
    // 13 and the ellipsis.
    if (cps.size() > kMaxLabel) label = ui::EncodeUtf8(cps.substr(0, kMaxLabel - 1)) + "…";
    look.label = label;
    return look;
}

std::shared_ptr<Texture> RenderGeneratedPicture(std::string_view name, int width, int height,
                                                FontFace* font) {
    // The result can differ from the requested size: a width of 4 gives a texture 8 wide.
    width = std::clamp(width, 8, 1024);
    height = std::clamp(height, 8, 1024);
    auto picture = NewPicture(std::string(name), width, height, TextureFormat::RGBA32);
    const GeneratedLook look = GeneratedLookOf(name);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float radius = std::min(w, h) * 0.12f;
    const float border = std::max(2.0f, std::min(w, h) * 0.02f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
            std::uint8_t* p = &picture->pixels[static_cast<size_t>(y * width + x) * 4];
            Blend(p, look.border, RoundedCoverage(cx, cy, w, h, radius));
            Blend(p, look.fill,
                  RoundedCoverage(cx - border, cy - border, w - 2 * border, h - 2 * border, radius - border));
        }
    }
    if (font && !look.label.empty()) {
        // The smaller of a height limit and a width limit that shrinks with label length, but at
        // least 8. For 256 x 256 and 8 characters these are 56.3 and 51.2, so 51 is used.
        int size = std::max(
            8, static_cast<int>(std::min(
                   h * 0.22f,
                   w * 1.6f / static_cast<float>(std::max<size_t>(ui::DecodeUtf8(look.label).size(), 1)))));
        DrawLabel(*picture, *font, look.label, size, w / 2, h / 2 + static_cast<float>(size) * 0.35f);
    }
    return picture;
}

std::shared_ptr<Texture> RenderSoftDisc(int size) {
    auto disc = NewPicture("Soft Disc", size, size, TextureFormat::RGBA32);
    const float half = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            std::uint8_t* p = &disc->pixels[static_cast<size_t>(y * size + x) * 4];
            // White even where fully transparent, so that filtering at the rim does not mix in
            // black.
            p[0] = p[1] = p[2] = 255;
            // Squaring softens the falloff: halfway out a is 0.5 and the stored alpha 64. The
            // corners lie beyond distance 1 and stay at 0.
            p[3] = static_cast<std::uint8_t>(std::lround(a * a * 255));
        }
    }
    return disc;
}

std::shared_ptr<Texture> RenderNumberAtlas(FontFace* font) {
    constexpr int kCell = 64;
    auto atlas = NewPicture("Ball Numbers", kCell * 4, kCell * 4, TextureFormat::Alpha8);
    if (!font) return atlas;
    for (int n = 0; n < 16; ++n) {
        const std::string text = std::to_string(n);
        // Two digits need a smaller size to fit side by side in a cell.
        const int size = n >= 10 ? 38 : 44;
        std::vector<GlyphImage> glyphs;
        float width = 0;
        for (char c : text) {
            glyphs.push_back(font->Render(static_cast<char32_t>(c), size, true));
            width += glyphs.back().advance;
        }
        // Cells fill row by row from the top: 13 goes to column 1, row 3, at pixel (64, 192).
        const int cellX = (n % 4) * kCell, cellY = (n / 4) * kCell;
        float pen = static_cast<float>(cellX) + (kCell - width) / 2;
        const float baseline = static_cast<float>(cellY) + kCell / 2.0f + static_cast<float>(size) * 0.36f;
        for (const GlyphImage& g : glyphs) {
            for (int y = 0; y < g.rows; ++y) {
                for (int x = 0; x < g.width; ++x) {
                    const int px = static_cast<int>(pen) + g.left + x;
                    const int py = static_cast<int>(baseline) - g.top + y;
                    // Clipping to the cell, not just the picture, keeps a wide glyph out of its
                    // neighbour's number.
                    if (px < cellX || py < cellY || px >= cellX + kCell || py >= cellY + kCell) continue;
                    auto& dst = atlas->pixels[static_cast<size_t>(py * atlas->width + px)];
                    // The larger coverage wins, so the empty margin of one digit's box cannot
                    // erase the digit beside it, and nothing overflows a byte.
                    dst = std::max(dst, g.coverage[static_cast<size_t>(y * g.width + x)]);
                }
            }
            pen += g.advance;
        }
    }
    return atlas;
}

}  // namespace engine

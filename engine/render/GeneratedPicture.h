#pragma once
// Pictures for art that has no file: a sprite or texture without a picture is drawn as a rounded
// panel in a colour taken from a stable hash of its name, labelled with the name's last part.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class FontFace;

struct GeneratedLook {
    Color fill;
    Color border;  // a lighter shade of the fill
    std::string label;
};

// The panel colour and label of a name (the same name always gives the same look).
GeneratedLook GeneratedLookOf(std::string_view name);

// An RGBA picture of the look (transparent outside the rounded panel); the label is left out
// without a font.
std::shared_ptr<Texture> RenderGeneratedPicture(std::string_view name, int width, int height, FontFace* font);

// A soft round spot (white, alpha falling to the edge) for particles without a texture.
std::shared_ptr<Texture> RenderSoftDisc(int size);

// The numbers 0 to 15 in a 4 x 4 grid of 64-pixel cells (alpha), for the number discs of balls;
// empty cells without a font.
std::shared_ptr<Texture> RenderNumberAtlas(FontFace* font);

}  // namespace engine

#pragma once
// The eight textures of the object-ball line, one per ball colour (index = ball number modulo 8:
// 0 black, 1 yellow ... 7 maroon): coloured stripes made in code, named "LineTexture_<index>", each
// with its stripe colour for a renderer that draws them without a picture.
#include <memory>
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/render/Texture.h"

class LineTextures {
  public:
    static constexpr int kCount = 8;

    static std::vector<std::shared_ptr<engine::Texture>> Make();
    static engine::Color Color(int index);
};

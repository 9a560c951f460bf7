/*
 * Makes kCount named textures of 64 x 8 and picks a ball colour by remainder.
 */
#include "table/cue/LineTextures.h"

#include <string>

#include "table/templates/TableLook.h"

std::vector<std::shared_ptr<engine::Texture>> LineTextures::Make() {
    std::vector<std::shared_ptr<engine::Texture>> textures;
    for (int i = 0; i < kCount; ++i) {
        auto texture = std::make_shared<engine::Texture>();
        texture->name = "LineTexture_" + std::to_string(i);
        texture->width = 64;
        texture->height = 8;
        textures.push_back(texture);
    }
    return textures;
}

engine::Color LineTextures::Color(int index) {
    // Indexes 0 and 8 both give ball 8, while 9 gives ball 1.
    return TableLook::BallColor(index % kCount == 0 ? 8 : index % kCount);
}

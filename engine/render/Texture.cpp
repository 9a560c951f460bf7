/*
 * Finds the PNG of a resource path and makes a texture from its header alone, leaving the pixels
 * in the file.
 */
#include "engine/render/Texture.h"

#include <fstream>

#include "engine/res/Sprite.h"

namespace engine {

std::shared_ptr<Texture> Texture::LoadFrom(const ResourcePath& path) {
    auto png = path.FindFile({".png"});
    if (!png) return nullptr;
    std::ifstream in(*png, std::ios::binary);
    // 24 bytes reach to the end of the width and height in a PNG's first chunk.
    std::string header(24, '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    header.resize(static_cast<size_t>(in.gcount()));
    auto size = Sprite::ReadPngSize(header);
    if (!size) return nullptr;
    auto texture = std::make_shared<Texture>(path.Name(), size->width, size->height);
    texture->SetPicturePath(png->string());
    return texture;
}

}  // namespace engine

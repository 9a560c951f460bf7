/*
 * Turns resource paths into textures and materials for Resources; a texture gets its size and
 * picture path here, but no pixels are decoded.
 */
#include "engine/render/AssetLoaders.h"

#include <fstream>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"

namespace engine {
namespace {

// "<path>.png": only the size is read from the header.
std::shared_ptr<Texture> LoadTexture(const ResourcePath& path) {
    auto png = path.FindFile({".png"});
    if (!png) return nullptr;
    std::ifstream in(*png, std::ios::binary);
    // A PNG's signature (8 bytes), first chunk's length and type (8), width and height (8) make
    // 24.
    std::string header(24, '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    // Cut to the bytes really read, so a short or unopened file is not parsed as zeros.
    header.resize(static_cast<size_t>(in.gcount()));
    auto size = Sprite::ReadPngSize(header);
    if (!size) return nullptr;
    auto texture = std::make_shared<Texture>();
    texture->name = path.Name();
    texture->width = size->width;
    texture->height = size->height;
    texture->picturePath = png->string();
    return texture;
}

}  // namespace

void RegisterRenderAssetLoaders() {
    Resources::RegisterLoader<Texture>(&LoadTexture);
    Resources::RegisterLoader<Material>(&Material::LoadFrom);
}

}  // namespace engine

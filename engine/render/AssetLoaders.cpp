#include "engine/render/AssetLoaders.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/res/Resources.h"

namespace engine {

void RegisterRenderAssetLoaders() {
    Resources::RegisterLoader<Texture>(&Texture::LoadFrom);
    Resources::RegisterLoader<Material>(&Material::LoadFrom);
}

}  // namespace engine

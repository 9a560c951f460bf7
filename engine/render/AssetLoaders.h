#pragma once
// Registers the Resources loaders of textures ("<path>.png") and materials ("<path>.mat.json").
// Idempotent; the program and the tests call it once at start-up.
namespace engine {

void RegisterRenderAssetLoaders();

}  // namespace engine

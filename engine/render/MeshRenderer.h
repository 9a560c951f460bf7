#pragma once
// Draws the mesh of the object's MeshFilter with its materials.
#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
  public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) = default;

    // The mesh's bounds in world space (a point at the object without a mesh).
    Bounds bounds() const override;

    // The shared grey default material ("Default-Material").
    static std::shared_ptr<Material> DefaultMaterial();
};

}  // namespace engine

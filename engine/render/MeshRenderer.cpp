/*
 * Computes mesh bounds in world space and supplies the common default material.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return Renderer::bounds();
    // Reads sharedMesh(), since mesh() could make a copy of the mesh.
    return WorldBounds(filter->sharedMesh()->bounds());
}

std::shared_ptr<Material> MeshRenderer::DefaultMaterial() {
    // Built on the first call, then shared, so changing it affects its other users.
    static auto material = [] {
        auto m = std::make_shared<Material>("Default-Material");
        m->SetColor(Color(0.8f, 0.8f, 0.8f, 1.0f));
        return m;
    }();
    return material;
}

}  // namespace engine

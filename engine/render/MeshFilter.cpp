/*
 * Gives a filter its private mesh on demand and assembles ready-made primitive objects.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    // A mesh given through SetMesh already counts as owned, so it is returned uncopied; a second
    // call returns the first copy.
    if (mesh_ && !owned_) {
        auto copy = std::make_shared<Mesh>(*mesh_);
        copy->SetName(mesh_->name() + " Instance");
        mesh_ = std::move(copy);
        owned_ = true;
    }
    return mesh_;
}

GameObject* CreatePrimitive(PrimitiveType type) {
    auto shared = Mesh::SharedPrimitive(type);
    GameObject* object = GameObject::Create(shared->name());
    object->AddComponent<MeshFilter>()->SetSharedMesh(shared);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(MeshRenderer::DefaultMaterial());
    return object;
}

}  // namespace engine

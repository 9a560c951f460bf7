#pragma once
// The mesh of an object, drawn by its MeshRenderer. sharedMesh() is the mesh as assigned;
// mesh() gives this filter its own copy on first use (named "<name> Instance").
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class GameObject;

class MeshFilter : public Component {
  public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter& other) : Component(other), mesh_(other.mesh_) {}

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        owned_ = false;
    }
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        owned_ = mesh_ != nullptr;
    }

  private:
    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;
};

// An object with a MeshFilter holding the shape's shared mesh and a MeshRenderer with a default
// material, in the active scene (no collider: physics adds those).
GameObject* CreatePrimitive(PrimitiveType type);

}  // namespace engine

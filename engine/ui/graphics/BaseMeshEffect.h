#pragma once
// A component that changes the mesh of the graphic on its object after the graphic built it
// (shadows, outlines).
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/graphics/VertexHelper.h"

namespace engine::ui {

class Graphic;

class BaseMeshEffect : public UIBehaviour {
  public:
    BaseMeshEffect() = default;
    BaseMeshEffect(const BaseMeshEffect& other) = default;

    virtual void ModifyMesh(VertexHelper& vh) = 0;
    Graphic* graphic() const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // Call after changing a setting.
    void SetGraphicDirty();
};

}  // namespace engine::ui

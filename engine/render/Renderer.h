#pragma once
// The base of everything that draws: its materials, sorting and bounds. Headless runs draw nothing;
// the values are kept for the OpenGL back end and for tests.
//
// sharedMaterial() is the material as assigned (possibly shared with other renderers);
// material() gives this renderer its own copy on first use, named "<name> (Instance)", and returns
// that copy from then on. A copied renderer (Instantiate) shares the materials again until its own
// material() call.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/math/Math.h"
#include "engine/render/Material.h"

namespace engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Behaviour {
  public:
    Renderer() = default;
    Renderer(const Renderer& other);

    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own copy of the first material (made on first use); null without materials.
    std::shared_ptr<Material> material();
    // Assigns the first material as this renderer's own (no copy is made).
    void SetMaterial(std::shared_ptr<Material> material);
    // Own copies of every material.
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

    // World-space bounds of what is drawn.
    virtual Bounds bounds() const;
    // Headless: enabled on an active object.
    bool isVisible() const { return isActiveAndEnabled(); }

    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    // Where reflection probes are sampled from (null: the renderer's own position).
    Ref<Transform> probeAnchor;

  protected:
    // Bounds of a local box seen through this object's transform.
    Bounds WorldBounds(const Bounds& local) const;

  private:
    std::shared_ptr<Material> Own(size_t index);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
};

}  // namespace engine

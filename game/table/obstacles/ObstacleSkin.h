#pragma once
// Gives an obstacle the current table's skin: its renderers' copies of the template materials wood,
// metal and taini take the properties of the table model's first wood renderer, first metal renderer
// and cloth; again whenever the player equips another table.
#include <any>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

class ObstacleSkin : public engine::Behaviour {
  public:
    std::shared_ptr<engine::Material> wood;
    std::shared_ptr<engine::Material> metal;
    std::shared_ptr<engine::Material> taini;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateSkin();

  private:
    void OnSetTable(const std::any&) { UpdateSkin(); }
};

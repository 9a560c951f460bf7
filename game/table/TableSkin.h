#pragma once
// The skin of a table model: the cushion wood, the corner metal and the cloth take the materials of
// the player's equipped table ("Material/Table/edge_<n>", "corner_<n>" from the table item's Value)
// and cloth ("Material/Taini/taini<NowTainiID>"); entering a constellation stage shows its own cloth
// once. The cushion rubber follows the cloth in a darker shade.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

class TableSkin : public engine::Behaviour {
  public:
    static constexpr const char* kEdgeFolder = "Material/Table/edge_";
    static constexpr const char* kCornerFolder = "Material/Table/corner_";
    static constexpr const char* kTainiFolder = "Material/Taini/";
    // The game item of table n is item n + 10199.
    static constexpr int kTableItemOffset = 10199;
    // How much darker the cushion rubber is than the cloth.
    static constexpr float kCushionShade = 0.7f;

    std::vector<engine::Ref<engine::MeshRenderer>> wood;
    std::vector<engine::Ref<engine::MeshRenderer>> metal;
    engine::Ref<engine::MeshRenderer> taini;
    std::vector<engine::Ref<engine::MeshRenderer>> cushion;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateSkin();

  private:
    void OnSetTaini(const std::any&) { UpdateSkin(); }
    void SetWood(const std::string& path);
    void SetMetal(const std::string& path);
    void SetCloth(const std::string& path);
};

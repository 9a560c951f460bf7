#pragma once
// Small components of the guide lines: the dash texture tiled along a line, the ghost ball shown
// only over the table, the outline lines of an object and the trajectory preview switch.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

// Keeps the dash pattern of a line's texture the same size whatever the line's length.
class LineMaterialCtl : public engine::Behaviour {
  public:
    static constexpr float kTilesPerUnit = 1.35f;

    engine::Ref<engine::LineRenderer> line;
    std::shared_ptr<engine::Material> material_line;

    void UpdateLine();
};

// On the ghost ball: it and its child show only while the ghost ball stands over the table.
class AimSphere : public engine::Behaviour {
  public:
    engine::Ref<engine::MeshRenderer> mr;
    engine::Ref<engine::GameObject> child;

    void Update() override;
};

// Four lines through pairs of the parent mesh's vertices, each running 10 units past both vertices.
class LinesDislayer : public engine::Behaviour {
  public:
    engine::Ref<engine::LineRenderer> topLine;
    engine::Ref<engine::LineRenderer> rightLine;
    engine::Ref<engine::LineRenderer> downLine;
    engine::Ref<engine::LineRenderer> leftLine;
    std::vector<engine::Vector3> vertices;

    void Start() override;
    void Update() override;
};

// The trajectory preview object "PhysicsSimulate": the cue asks it to preview every aim; it draws
// nothing.
class PhysicsSimulate : public engine::Behaviour {
  public:
    static PhysicsSimulate* Instance() { return instance_.Get(); }
    bool Open = false;

    void Awake() override { instance_ = this; }
    void SimulatePath() {}

  private:
    static inline engine::Ref<PhysicsSimulate> instance_;
};

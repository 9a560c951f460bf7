#pragma once
// Pulses the alpha of every material of its renderer between 0 and 1 at one unit per second.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

class AlphaEffect : public engine::Behaviour {
  public:
    std::vector<std::shared_ptr<engine::Material>> _mat;
    bool fadeIn = true;
    bool fadeOut = false;

    void Start() override;
    void Update() override;
    void FadeIn() { fadeIn = true; }
    void FadeOut() { fadeOut = true; }
};

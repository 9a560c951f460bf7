#pragma once
// Per-frame followers: particles kept in proportion with their scaled element, an element shown as
// time slows down, an object pinned to another, and a button hit only on its opaque pixels.
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

class ParticleAutoScale : public engine::Behaviour {
  public:
    float rate = 1;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;

    void Awake() override;
    void Update() override { Apply(); }
    void OnDisable() override { Apply(); }

  private:
    void Apply();
};

class ImageAlphaCtl : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::CanvasGroup> cg;
    float a = 0;
    float b = 0;
    // A note for whoever sets the element up.
    std::string desc;

    void Update() override;
};

class FollowTransform : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> target;

    void Update() override {
        if (target) transform()->SetPosition(target->position());
    }
};

class IrregulaButton : public engine::Behaviour {
  public:
    float alpahThreshold = 0.5f;

    void Awake() override;
};

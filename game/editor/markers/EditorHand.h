#pragma once
// The stage editor's selection marker, placed under the selected ball or obstacle: a flat halo that
// pulses (its alpha to 0 and back every 0.5 s, forever) and lies flat whatever the object under it
// does.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

class EditorHand : public engine::Behaviour {
  public:
    static constexpr const char* kTemplate = "Prefabs/StageEditor/EditorHand";
    static constexpr float kPulseTime = 0.5f;

    engine::Ref<engine::Renderer> spriteRenderer;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<engine::Material> pulsing_;
};

#pragma once
// A frame animation over the cells of a sprite-sheet texture of u columns and v rows, `interval`
// cells a second, row by row from the top; on its renderer's material or, without a renderer, on
// its raw image. It starts from the first cell each time it is enabled.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/math/Math.h"
#include "engine/render/Renderer.h"
#include "engine/ui/graphics/RawImage.h"

class UVAnimation : public engine::Behaviour {
  public:
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::ui::RawImage> _rawImage;
    // Cells per second.
    float interval = 50;
    int u = 1;
    int v = 1;
    bool loop = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine Step();
    void SetOffset(const engine::Vector2& offset);

    engine::Coroutine stepping;
};

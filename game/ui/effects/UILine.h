#pragma once
// A textured UI line stretched every frame from one UI element to another, its texture scrolling
// along it by one tile per second; the end element turns with the line (an arrow head).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/RawImage.h"

class UILine : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::RectTransform> startPos;
    engine::Ref<engine::ui::RectTransform> endPos;
    engine::Ref<engine::ui::RawImage> rawImage;
    engine::Ref<engine::ui::RectTransform> rect;
    // The line's thickness, also the length of one texture tile.
    float width = 10;

    void Awake() override;
    void Update() override;
};

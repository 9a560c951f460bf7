#pragma once
// A number drawn as digit images: one image per character of text, from the ten digit sprites, side
// by side under the container. A digit sprite that has no picture shows its digit as gold text.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/res/Sprite.h"

class ImgText : public engine::Behaviour {
  public:
    std::string text;
    // Index = digit.
    std::vector<std::shared_ptr<engine::Sprite>> spriteList;
    engine::Ref<engine::Transform> container;

    // Redraws the digits of text (which holds decimal digits only; anything else is skipped, logged).
    void UpdateUI();
    // How many digits are drawn.
    int DigitCount() const;
};

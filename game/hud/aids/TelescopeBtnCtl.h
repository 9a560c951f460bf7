#pragma once
// A telescope button that shows its stock by look: a face per count (0 to 4, and one for 5 and
// more) and a count text coloured from grey through red and yellow to green.
#include <any>
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/res/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

class TelescopeBtnCtl : public engine::Behaviour {
  public:
    // The text colours of counts 0 to 5; above 5 the text keeps its colour.
    static const std::array<engine::Color, 6> kCountColors;

    engine::Ref<engine::ui::Image> img;
    // At least six faces.
    std::vector<std::shared_ptr<engine::Sprite>> spriteList;
    engine::Ref<engine::ui::Text> text_count;

    void OnEnable() override;
    void OnDisable() override;
    void Redraw();

  private:
    void OnAddTelescope(const std::any&) { Redraw(); }
};

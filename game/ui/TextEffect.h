#pragma once
// The floating text that the effect manager places over the table: it pops in, rises, fades and is
// gone after 2.2 s.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/math/Color.h"
#include "engine/ui/graphics/Text.h"

class TextEffect : public engine::Behaviour {
  public:
    static constexpr float kLifetime = 2.2f;

    engine::Ref<engine::ui::Text> text;

    void Init(const std::string& content, const engine::Color& color);

  private:
    engine::Routine Float();
};

#pragma once
// The charge display of the telescope aid: one charge per telescope in stock, appearing 0.2 s apart
// in the colour of the count (red for one, orange, yellow-green, green), the newest blinking, and a
// red light pulsing while one telescope or none is left. Its Icon is a fly target of pocket events.
#include <any>
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/graphics/Graphic.h"

class TelescopeUI : public engine::Behaviour {
  public:
    static constexpr float kChargeInterval = 0.2f;
    static constexpr float kBlinkTime = 0.5f;
    // The colours of counts 1 to 5; larger counts keep the colour they were given last.
    static const std::array<engine::Color, 5> colorList;

    engine::Ref<engine::ui::Graphic> fristImg;
    std::vector<engine::Ref<engine::ui::Graphic>> imgList;
    engine::Ref<engine::ui::Graphic> redLight;
    engine::Ref<engine::Transform> Icon;
    engine::TweenerPtr tw;
    engine::TweenerPtr tw_RedLight;

    void OnEnable() override;
    void OnDisable() override;

    // Restarts the display from the current count.
    void Refresh();

  private:
    void OnAddTelescope(const std::any&) { Refresh(); }
    engine::Routine Charge();

    engine::Coroutine charge;
};

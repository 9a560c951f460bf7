#pragma once
// The flying combo number ("Prefabs/UIeffect/ComboNum") that the effects displayer makes for every
// combo above 1: it shows the number for 2 s, then a spark flies to the match panel's combo frame
// in 1 s and, landing, makes the frame show the new combo. It lives 3 s unless destroyed earlier.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/res/Sprite.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/graphics/Text.h"

class ComboEffect : public engine::Behaviour {
  public:
    static constexpr const char* kFly = "Prefabs/UIeffect/fly";
    static constexpr const char* kLevelEffect = "Prefabs/UIeffect/Level";
    static constexpr const char* kLevelSprite = "Prefabs/UIeffect/level";
    static constexpr const char* kFlyTweenId = "flyCombo";
    static constexpr float kShowTime = 2.0f;
    static constexpr float kFlyTime = 1.0f;

    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::ui::Text> numberText;
    engine::Ref<engine::Transform> comboImage;
    engine::Coroutine co;
    engine::Ref<engine::GameObject> fly;

    void Start() override;
    void OnDestroy() override;

    void Init(int comboLevel);
    void SetText(const std::string& number);
    // The level effect: 2 for combos up to 2, 3, and 4 for 4 and more.
    void CreateEffect(int comboLevel);
    std::shared_ptr<engine::Sprite> CreateComboSprite(int level);
    void SetComboImage(int comboLevel) {}

  private:
    engine::Routine Fly();

    engine::TweenerPtr flight;
};

#pragma once
// The reward slot of result, chest and reward-list windows: an item's icon and count, or a points
// badge. A gold count includes the equipped cue's gold bonus. While enabled, a doubled daily reward
// (GetRewordDouble) pulses the count and doubles it.
#include <any>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/res/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

class GameItemSlot : public engine::Behaviour {
  public:
    static constexpr int kCountFontSize = 42;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseTime = 0.2f;

    engine::Ref<engine::ui::Image> img_icon;
    engine::Ref<engine::ui::Text> text_count;
    engine::Ref<engine::ui::Image> textBG_Image;
    engine::Ref<engine::GameObject> go_hook;
    engine::Ref<engine::GameObject> go_light;
    // The item look, and the two objects of the points badge.
    engine::Ref<engine::GameObject> Color_Object;
    engine::Ref<engine::GameObject> go_image;
    engine::Ref<engine::GameObject> go_redBag;

    void OnEnable() override;
    void OnDisable() override;

    void Init(std::shared_ptr<engine::Sprite> icon, int num);
    // The item's icon and the gold format of count; gold with the equipped cue's bonus.
    void Init(int itemID, int64_t count);
    // Gold without the cue's bonus.
    void Init(int64_t count);
    void InitPoints(int Num);
    void SetCountTransform();
    void SetHook(bool active);
    void Close();

    // count × (1 + the equipped cue's gold bonus), in single precision, truncated toward zero.
    static int64_t GoldWithCueBonus(int64_t count);

  private:
    void OnRewordDouble(const std::any&);
};

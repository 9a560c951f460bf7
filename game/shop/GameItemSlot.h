#pragma once
// The reward slot of result, chest and reward-list windows: an item's icon and count, or a points
// badge. A gold count shows the equipped cue's gold bonus. While enabled, a doubled daily reward
// (GetRewordDouble) doubles the shown count with a short pulse.
#include <any>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/res/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

class GameItemSlot : public engine::Behaviour {
  public:
    static constexpr int kGoldItemID = 100;
    static constexpr int kCountFontSize = 42;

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
    // The item icon "GameItem/<id>" and the gold format of count (gold with the cue's bonus).
    void Init(int itemID, int64_t count);
    // A gold slot without the cue's bonus.
    void Init(int64_t count);
    void InitPoints(int Num);
    void SetCountTransform();
    void SetHook(bool active);
    void Close();

    // The gold a count of gold shows with the equipped cue's bonus.
    static int64_t GoldWithCueBonus(int64_t count);

  private:
    void SetIcon(std::shared_ptr<engine::Sprite> icon);
    void OnRewordDouble(const std::any&);
};

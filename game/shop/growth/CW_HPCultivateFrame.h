#pragma once
// The lives' growth frame: one chalk per life of the full lives, one more blinking while an upgrade
// is left, the level and the price of the next level. Each upgrade also gives a life at once.
#include <any>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/res/Sprite.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"

class CW_HPCultivateFrame : public engine::Behaviour {
  public:
    static constexpr int kTopLevelTest = 4;  // a level above this is the top
    static constexpr float kChalkSize = 60;

    engine::Ref<engine::ui::Text> text_lv;
    std::vector<std::shared_ptr<engine::Sprite>> chalkSpriteList;
    engine::Ref<engine::GameObject> chalkTemplate;
    engine::Ref<engine::Transform> container;
    std::vector<engine::Ref<engine::GameObject>> chalkGoList;
    engine::Ref<engine::GameObject> chalkFrame;
    engine::Ref<engine::GameObject> go_addText;
    engine::Ref<engine::ui::Text> text_needGold;
    engine::Ref<engine::ui::Button> btnLvUp;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Refresh();
    void OnBtn_UpLv();

  private:
    engine::GameObject* AddChalk();
    void OnChanged(const std::any&) { Refresh(); }
};

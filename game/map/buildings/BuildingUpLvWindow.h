#pragma once
// The level-up window of a finished building: this level's icon, level and gold per minute beside
// the next level's, and the gold the level-up costs; at the maximum level only this level shows.
// The opener hears every level-up and, when the window closes, whether one happened.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "ui/GameWindowBase.h"

class BuildingUpLvWindow : public GameWindowBase {
  public:
    static constexpr float kEffectTime = 1.0f;
    static inline const engine::Vector2 kMaxFramePosition{0, -290};
    static inline const std::string kLevelUpEffect = "Prefabs/UIeffect/buildingLvUpUI";

    int buildingID = 0;
    int nowLv = 0;
    std::function<void(int)> onUpLvEvent;
    std::function<void(bool)> onCloseEvent;
    bool isUpLv = false;

    engine::Ref<engine::GameObject> nowFrame;
    engine::Ref<engine::ui::Image> now_icon;
    engine::Ref<engine::ui::Text> now_lv;
    engine::Ref<engine::ui::Text> now_produce;
    engine::Ref<engine::GameObject> nextFrame;
    engine::Ref<engine::ui::Image> next_icon;
    engine::Ref<engine::ui::Text> next_lv;
    engine::Ref<engine::ui::Text> next_produce;
    engine::Ref<engine::ui::Text> text_upLvNeedGold;
    engine::Ref<engine::GameObject> go_max;
    engine::Ref<engine::ui::Button> btnUpLv;
    engine::Ref<engine::ui::Button> btnClose;

    static BuildingUpLvWindow* Create();

    void Awake() override;
    void OnDisable() override;

    void Open(int buildingID, int nowLv, std::function<void(int)> onUpLvEvent,
              std::function<void(bool)> onCloseEvent);
    void UpdateUI();
    void OnBtn_UpLv();
    void OnBtn_Close();

  private:
    void ShowLevel(int level, engine::ui::Image* icon, engine::ui::Text* lv, engine::ui::Text* produce);
    engine::Routine LevelUpEffect();
    bool reported_ = false;
};

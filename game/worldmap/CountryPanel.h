#pragma once
// The cities of one country as pages (CountryPanel) and one city's card (CitySlot): its icon, name,
// stages done, and its padlock, which opens once, the first time the city is drawn unlocked.
// Nothing in the game opens the panel; CountryPanel::Show is its way in.
#include <any>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "map/config/Country.h"
#include "map/scroll/ScrollDrag.h"
#include "ui/PanelBase.h"

class CitySlot : public engine::Behaviour {
  public:
    std::shared_ptr<::City> City;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> text_name;
    engine::Ref<engine::ui::Text> text_progress;
    // The padlock; its animator plays the unlocking.
    engine::Ref<engine::GameObject> go_lock;
    engine::Ref<engine::GameObject> go_lock2;
    engine::Ref<engine::ui::Image> img_medal;

    bool IsNow() const { return isNow_; }

    void OnEnable() override;
    void OnDisable() override;
    void Init(std::shared_ptr<::City> city);
    bool IsUnlock() const;
    void UpdateUI();
    void OnBtn();

  private:
    void OnProgress(const std::any&) { UpdateUI(); }
    bool isNow_ = false;
};

class CountryPanel : public PanelBase {
  public:
    std::shared_ptr<::Country> Country;
    engine::Ref<engine::ui::Text> text_cityName;
    engine::Ref<engine::GameObject> citySlotTemplate;
    engine::Ref<engine::ui::RectTransform> container;
    engine::Ref<ScrollDrag> crollDrag;
    engine::Ref<engine::ui::Image> img_flag;
    engine::Ref<engine::ui::Image> img_bg;
    std::vector<engine::Ref<CitySlot>> slotList;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Show(std::shared_ptr<::Country> country);
    using PanelBase::Show;

    void OnBtn_Return();
    void OnBtn_Cultivate();
    void OnBtn_StageOverview();
    // The name of the city on that page.
    void DragCall(int page);
};

#pragma once
// The rows of the country list (StageOverviewWindow): a country with a medal per city and, for each
// unlocked city, a row of its stages' cups with a button to the city's stage window.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/res/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "map/config/Country.h"
#include "map/popups/StageOverviewWindow.h"

class SOW_MedalSlot : public engine::Behaviour {
  public:
    enum Look { Locked = 0, Unlocked = 1, AllCups = 2 };

    engine::Ref<engine::ui::Text> text_cityName;
    engine::Ref<engine::ui::Image> img;
    // [0] locked, [1] unlocked, [2] every stage has its cup.
    std::vector<std::shared_ptr<engine::Sprite>> spriteList;
    // The drawn medal and its colour per look.
    engine::Ref<engine::ui::Graphic> art;
    std::array<engine::Color, 3> artColors{};
    Look look = Locked;

    void Init(const City& city);
};

class SOW_CupSlot : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> text_stage;
    engine::Ref<engine::GameObject> go_Cup;

    void Init(int stageID);
};

class SOW_CitySlot : public engine::Behaviour {
  public:
    static constexpr float kCupWidth = 134;

    std::shared_ptr<::City> city;
    engine::Ref<engine::ui::Text> text_name;
    engine::Ref<engine::ui::Text> text_cupCount;
    // Shown until every stage has its cup.
    engine::Ref<engine::GameObject> go;
    engine::Ref<engine::GameObject> cupSlotTemplate;
    engine::Ref<engine::ui::RectTransform> container;
    std::vector<engine::Ref<SOW_CupSlot>> slotList;

    void Init(std::shared_ptr<::City> c);
    void OnBtn_Go();
};

class SOW_CountrySlot : public CountrySlotBase {
  public:
    static constexpr float kCityRowHeight = 116;
    static constexpr float kBaseHeight = 160;

    engine::Ref<engine::ui::Image> img_icon;
    engine::Ref<engine::GameObject> medalTemplate;
    engine::Ref<engine::ui::RectTransform> container;
    std::vector<engine::Ref<SOW_MedalSlot>> medalSlotList;
    engine::Ref<engine::GameObject> citySlotTemplate;
    engine::Ref<engine::ui::RectTransform> citySlotContainer;
    std::vector<engine::Ref<SOW_CitySlot>> citySlotList;
    // The country's name beside its icon.
    engine::Ref<engine::ui::Text> text_name;

    void Init(const Country& country) override;
};

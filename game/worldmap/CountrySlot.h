#pragma once
// A country on the world map for one chapter: its name and the stage range of its city of that
// chapter, the padlock while that city is locked, a chest while a stage of the city unlocks a cue or
// a table, the cup once the city is passed; the anchor where the marker and the route lines meet it.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/res/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "map/config/Country.h"

class MapPanel;

class CountrySlot : public engine::Behaviour {
  public:
    static constexpr float kLockTime = 0.3f;
    static constexpr float kCurrentSignScale = 1.5f;
    static constexpr float kOtherIconScale = 0.7f;

    int CountryID = 0;
    engine::Ref<engine::Transform> trans_lock;
    engine::Ref<engine::ui::Text> text_countryName;
    engine::Ref<engine::ui::Text> text_stage;
    // The name, the stage range and the fill bar, shown with the icon.
    engine::Ref<engine::GameObject> labels;
    engine::Ref<engine::Transform> trans_icon;
    engine::Ref<engine::ui::Image> icon;
    // The route drawing that belongs to the country, shown with it.
    engine::Ref<engine::GameObject> line;
    engine::Ref<engine::Transform> sign;
    engine::Ref<engine::ui::Image> img_frame;
    // The frame's picture per chapter.
    std::vector<std::shared_ptr<engine::Sprite>> jtSpriteList;
    // The cup; its animator's "combo" picks the look.
    engine::Ref<engine::GameObject> cupShow;
    engine::Ref<engine::ui::Image> chestImage;
    // [0] a city not yet reached, [1] the current city.
    std::vector<std::shared_ptr<engine::Sprite>> chestSpriteList;
    engine::Ref<MapPanel> panel;

    std::shared_ptr<::Country> Country;
    bool isUnLock = false;
    int cityIndex = 0;
    int chestCue = 0;
    int chestTable = 0;

    // The cup look of a passed country's city: country id mod 5 + 1.
    static int CupLook(int countryID) { return countryID % 5 + 1; }

    // Redraws the slot for that chapter.
    void Init(int chapter);
    // The country's city of the chapter shown, or null.
    std::shared_ptr<City> ShownCity() const;
    void OnBtn();
};

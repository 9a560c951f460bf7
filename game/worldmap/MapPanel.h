#pragma once
// The world map (UIMgr.MapPanel): one chapter at a time, every country as a slot with its stage range,
// lock, chest hint and cup; the marker on the current country, route lines a light travels along when
// the current country changes, and a fill bar per country of the visiting order whose city of the
// chapter is passed. Tapping an unlocked country zooms in and opens its city in the city stage window;
// after a city's last stage, Show(stage) carries the player on to the next country.
//
// Beside the map: the chapter buttons, the growth, cue-and-table, special-stage and replay buttons,
// the two overviews, and the way back to the node map.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/res/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "map/scroll/SignLineCtl.h"
#include "ui/PanelBase.h"
#include "ui/WindowBase.h"
#include "worldmap/CountrySlot.h"
#include "worldmap/MapLineCtl.h"

class MapPanel : public PanelBase {
  public:
    static constexpr int kLastChapter = 4;
    static constexpr float kZoom = 5;
    static constexpr float kZoomTime = 1;
    static constexpr float kMarkerTime = 0.5f;
    static constexpr float kSignTime = 0.2f;
    static constexpr float kBarHeight = 24;
    static constexpr float kFillTime = 0.2f;
    static constexpr float kChapterFadeTime = 0.2f;
    static constexpr float kWindowFadeTime = 0.2f;

    // The world map under the UI root, or null.
    static MapPanel* Current();

    engine::Ref<engine::ui::Image> mapBG;
    std::vector<std::shared_ptr<engine::Sprite>> mapBGSpriteList;
    engine::Ref<MapLineCtl> mapLineCtl;
    std::vector<engine::Ref<CountrySlot>> countrySlotList;
    engine::Ref<engine::ui::Image> img_lv;
    // One picture per chapter.
    std::vector<std::shared_ptr<engine::Sprite>> lvSpriteList;
    // The chapter's title drawn over its picture.
    engine::Ref<engine::ui::Text> text_lv;
    engine::Ref<engine::ui::Button> btn_left;
    engine::Ref<engine::ui::Button> btn_right;
    // The right button's look: grey while the chapter's last stage is not won.
    engine::Ref<engine::ui::Graphic> img_right;
    engine::Color rightColor = engine::Color::white;
    engine::Ref<engine::Transform> nowCountryLightPoint;
    // The frame around the marker; it is the marker's child, so it follows it.
    engine::Ref<SignLineCtl> signLineCtl;
    // One bar per country of the visiting order; a bar's full length is its parent's width.
    std::vector<engine::Ref<engine::ui::RectTransform>> pathFillList;
    // The country list, shown by the "Countries" button.
    engine::Ref<WindowBase> stageOverviewWindow;

    int index = 0;
    bool isFristInto = true;

    void OnEnable() override;
    // Shows the panel after a city's last stage (stageID) and carries the marker on to the country of
    // the following stage; travels there and enters it unless stageID ends the chapter shown.
    void Show(int stageID);
    using PanelBase::Show;

    void UpdateUI();
    void UpdateNowCountryLightPoint(bool move);
    void UpdateLine();
    // Zooms into the slot's country and opens its city of the chapter in the city stage window.
    void EnterCountry(CountrySlot& slot);
    CountrySlot* SlotOf(int countryID) const;
    // Whether the right button may be pressed (the chapter's last stage is won).
    bool CanGoRight() const;

    void OnBtn_Prev();
    void OnBtn_Next();
    void OnBtn_Cultivate();
    void OnBtn_CueTable();
    void OnBtn_SpecialStage();
    void OnBtn_VideoData();
    void OnBtn_StageOverview();
    void OnBtn_Countries();
    // Back to the node map.
    void OnBtn_Return();

  private:
    engine::Routine FillRoutine(int count);
    engine::Routine ArrivalRoutine(int stageID);
    engine::Coroutine fillRoutine_;
};

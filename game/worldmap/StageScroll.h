#pragma once
// The stage overview's drum (OverviewWindow.stageScroll): one row per normal stage, the row at the
// centre full size and opaque, the others smaller and fainter with their distance, rows more than
// four away off; above it the strip of the centred stage's city between its previous and next
// cities, which a vertical swipe moves by a whole city; the centred stage's cup once scrolling stops.
//
// Geometry in the content's units: a row is 140 high; the content is progress x 140 + 1000 high; a
// row's distance from the centre is (row y + content y + 500) / -140; centring a row moves the
// content to |row y + 570|.
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/res/Sprite.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "map/config/Country.h"
#include "map/popups/OverviewWindow.h"
#include "stages/config/StageLoader.h"

class OW_StageScroll;

class OW_StageSlot : public engine::Behaviour {
  public:
    static constexpr float kShrinkPerRow = 0.15f;
    static constexpr float kOffDistance = 4;

    engine::Ref<engine::ui::CanvasGroup> cg;
    engine::Ref<engine::ui::RectTransform> rect;
    engine::Ref<engine::ui::Text> text_name;
    engine::Ref<engine::ui::RectTransform> container;
    engine::Ref<OW_StageScroll> stageScroll;
    engine::Ref<engine::ui::Image> ui_cup;
    // The drawn cup: gold once won, dim before.
    engine::Ref<engine::ui::Graphic> cupArt;
    int StageID = 0;
    // Signed distance from the centre, in rows.
    float index = 0;
    std::shared_ptr<engine::Sprite> noneCupSprite;
    std::vector<std::shared_ptr<engine::Sprite>> cupSpriteList;

    void Init(int stageID, OW_StageScroll& scroll);
    void Show() { gameObject()->SetActive(true); }
    void Hide() { gameObject()->SetActive(false); }
    void OnEnable() override;
    void Update() override;
};

class OW_CityGroup : public engine::Behaviour, public engine::ui::IDragHandler {
  public:
    static constexpr float kMoveTime = 0.5f;

    engine::Ref<OW_StageScroll> stageScroll;
    std::shared_ptr<City> city;
    std::shared_ptr<City> previousCity;
    std::shared_ptr<City> nextCity;
    engine::Ref<engine::ui::Image> img_city;
    engine::Ref<engine::ui::Image> img_previousCity;
    engine::Ref<engine::ui::Image> img_nextCity;
    // The cities' names on their images.
    engine::Ref<engine::ui::Text> text_city;
    engine::Ref<engine::ui::Text> text_previousCity;
    engine::Ref<engine::ui::Text> text_nextCity;
    bool isAnimation = false;
    StageLoader stageLoader;

    void Awake() override;
    void OnEnable() override;
    void SetCity(std::shared_ptr<City> c);
    void OnDrag(engine::ui::PointerEventData& eventData) override { Swipe(eventData.delta.y); }
    // A vertical swipe: up (above 0) moves to the next city, down to the previous.
    void Swipe(float deltaY);
    void Previous();
    void Next();

  private:
    void Draw(bool centre);
    void Animate(float currentY, float sideY, bool forward);
};

class OW_StageScroll : public engine::Behaviour {
  public:
    static constexpr float kRowHeight = 140;
    static constexpr float kCentreOffset = 500;
    static constexpr float kCentreTarget = 570;
    static constexpr float kExtraHeight = 1000;
    static constexpr float kGotoTime = 0.5f;
    static constexpr float kHideCompleteDelay = 0.1f;
    static constexpr int kShownRows = 3;

    // The alpha of a row by its list offset from the centred row, -4 .. +5.
    static float AlphaAt(int offset);

    engine::Ref<OW_CityGroup> cityGroup;
    engine::Ref<engine::GameObject> slotTemplate;
    engine::Ref<engine::ui::RectTransform> container;
    std::vector<engine::Ref<OW_StageSlot>> slotList;
    int index = 0;
    StageLoader loader;
    engine::TweenerPtr tw_Scroll;
    engine::Ref<engine::GameObject> go_cup;
    engine::Ref<engine::Animator> animator_cup;
    float scrollStopInterval = 1;
    bool isPlayerCupAnimation = false;
    float scrollStopTime = 0;
    engine::Ref<OverviewWindow> overviewWindow;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Goto(int stageID);
    void Scroll(engine::Vector2 value);
    void CheckSlot();
    OW_StageSlot* GetSlot(int listIndex) const;
    void HideComplete();

  private:
    engine::Routine HideCompleteLater();
};

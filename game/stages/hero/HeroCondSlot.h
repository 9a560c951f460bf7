#pragma once
// One hero condition row: its state star and its text, in which the condition's ball and pockets
// appear as pictures; a three-star stage's row shows a task text instead. When its condition
// completes through a pocket, a star flies from that pocket to the row.
#include <any>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/res/Sprite.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Image.h"
#include "stages/config/HeroStageCond.h"
#include "stages/config/StageType.h"

class HeroCondSlot : public engine::Behaviour {
  public:
    static constexpr std::string_view kBallMarker = "#BALL";
    static constexpr std::string_view kBagMarker = "#BAG";
    static constexpr std::string_view kStarEffect = "StarEffect";
    static constexpr float kStarFlightTime = 1.5f;
    static constexpr float kStarLinger = 0.5f;

    // The condition shown (a copy: the star flight compares conditions by value).
    std::optional<HeroStageSingleCond> singleCond;
    std::vector<engine::Ref<engine::GameObject>> goList;

    engine::Ref<engine::ui::Image> stateImage;
    // By HeroCondState: normal, complete, fail.
    std::array<std::shared_ptr<engine::Sprite>, 3> stateSprites;
    // Drawn over the state image where the art has no pictures: the star in the state's colour.
    engine::Ref<engine::ui::Graphic> stateShape;
    std::array<engine::Color, 3> stateColors{engine::Color::white, engine::Color::white,
                                             engine::Color::white};
    // By ball number and by BagType.
    std::vector<std::shared_ptr<engine::Sprite>> ballSprites;
    std::vector<std::shared_ptr<engine::Sprite>> bagSprites;
    engine::Ref<engine::GameObject> textItem;
    engine::Ref<engine::GameObject> ballItem;
    engine::Ref<engine::GameObject> bagItem;
    engine::Ref<engine::Transform> itemContainer;

    // One row per condition made from rowTemplate under container, scaled, drawn; the container's
    // layout rebuilt.
    static std::vector<HeroCondSlot*> FillRows(const engine::GameObject* rowTemplate,
                                               engine::Transform* container,
                                               const std::vector<HeroStageSingleCond>& conditions,
                                               float scale = 1);
    // A new row made from rowTemplate under container, scaled; null without either.
    static HeroCondSlot* MakeRow(const engine::GameObject* rowTemplate, engine::Transform* container,
                                 float scale);

    void OnEnable() override;
    void OnDisable() override;

    // Hero: keeps the condition and draws it; NormalThreeStar: draws the task msg; others nothing.
    void Init(StageType type, const HeroStageSingleCond& cond, const std::string& msg);
    void UpdateUI();
    void NormalThreeStarUpdateUI(const std::string& task);

  private:
    void OnHeroCondComplete(const std::any& argument);
    void ClearItems();
    void AddText(const std::string& text);
    engine::GameObject* AddPicture(const engine::GameObject* itemTemplate,
                                   const std::shared_ptr<engine::Sprite>& sprite);
    // An item whose sprite has no picture: its image is hidden for a drawing (true).
    static bool DrawnInstead(engine::GameObject* item);
    void RebuildLayout();
};

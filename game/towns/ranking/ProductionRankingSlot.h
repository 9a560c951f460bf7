#pragma once
// One row of the production ranking: the place (a medal for places 1 to 3), the head picture, the
// name and the gold per second rounded to two decimals; the player's row in its own frame.
#include <memory>
#include <string>
#include <vector>

#include "data/config/RankingConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/res/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Shadow.h"
#include "engine/ui/graphics/Text.h"

class ProductionRankingSlot : public engine::Behaviour {
  public:
    static constexpr int kMedals = 3;

    engine::Ref<engine::ui::Image> img_frame;
    engine::Ref<engine::ui::Image> img_medal;
    engine::Ref<engine::ui::Text> text_ranking;
    engine::Ref<engine::ui::Image> img_icon;
    engine::Ref<engine::ui::Text> text_name;
    engine::Ref<engine::ui::Text> text_value;
    std::vector<std::shared_ptr<engine::Sprite>> medalSpriteList;
    // 0: the player's frame, 1: a top-three frame, 2: a normal frame.
    std::vector<std::shared_ptr<engine::Sprite>> frameSpriteList;
    // The drawn look of the frames without pictures: a colour per frame, in the list's order.
    std::vector<engine::Color> frameColorList;
    engine::Color normalNameColor = engine::Color::white;
    engine::Color normalNameColor_outline = engine::Color::black;
    engine::Color normalProduceColor = engine::Color::white;
    engine::Color normalProduceColor_outline = engine::Color::black;
    engine::Color topColor = engine::Color::white;
    engine::Color topColor_outline = engine::Color::black;

    // The value as shown: rounded to 2 decimals, halves to even ("7.12" for 7.125, "3" for 3).
    static std::string ValueText(float value);

    void Init(int index, const ProductionRanking& data, bool self);

  private:
    void SetFrame(size_t sprite);
    static void Paint(engine::ui::Text* text, const engine::Color& color, const engine::Color& outline);
};

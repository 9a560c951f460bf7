#pragma once
// One day of the seven-day login window: the day, the reward's icon and count, and its look for
// "will get", "claim" and "done" (day 7, wider, carries an extra item and its own frame).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Color.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

enum class ReceiveStateType { ComingSoon = 0, ReceiveAble = 1, Done = 2 };

class SevenLoginSlot : public engine::Behaviour {
  public:
    static constexpr float kTakenAlpha = 0.5f;

    engine::Ref<engine::ui::Text> _txtDay;
    engine::Ref<engine::ui::Image> _imgIcon;
    engine::Ref<engine::ui::Text> _txtCount;
    engine::Ref<engine::ui::Graphic> _imgBg;
    // The background's looks (drawn as colours): ItemType - 1 while claimable, 2 while waiting.
    std::vector<engine::Color> bg_list;
    // 0 "will get", 1 "claim", 2 "done", 3 day 7's extra element.
    std::vector<engine::Ref<engine::GameObject>> receiveStateObjectArr;
    engine::Ref<engine::GameObject> gotten;
    engine::Ref<engine::ui::Graphic> day7Frame;
    engine::Ref<engine::ui::Button> button;
    int day = 0;

    void Awake() override;
    void Init(int slotDay);
    void UpdateUI();
    void SetState(ReceiveStateType state);
    void OnBtn();

  private:
    void SetBackground(size_t index);
};

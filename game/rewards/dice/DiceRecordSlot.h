#pragma once
// One row of the dice record: its number, the three faces and the result.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/graphics/Text.h"
#include "rewards/dice/DiceFace.h"

class DiceRecordSlot : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> text_index;
    std::vector<engine::Ref<DiceFace>> diceIconImg;
    engine::Ref<engine::ui::Text> imgDesc;

    void Init(int index, const std::vector<int>& faces);
};

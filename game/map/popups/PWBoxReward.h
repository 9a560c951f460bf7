#pragma once
// The reward list ("Maps/RewardsWindow"): one slot per item received; it only shows them. Button 0
// runs the caller's action (which closes the list). A banner shows while it is open.
#include <any>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/graphics/Text.h"
#include "ui/PopupWindow.h"

class GameItemSlot;

class PWBoxReward : public PopupWindow {
  public:
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::ui::Text> close_text;
    engine::Ref<engine::GameObject> slotTemplate;

    void OnEnable() override;
    void OnDestroy() override;
    // The argument is a BoxItemBonusList.
    void Init(std::any arg, std::vector<CallBack> callBacks) override;
    // One more slot showing a points amount.
    void InitPoints(int Num);

  private:
    GameItemSlot* AddSlot();
};

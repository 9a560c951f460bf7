#pragma once
// The chest result of a treasure stage ("GameWindow/Box"): the chests reached and their items, which
// are granted as the popup opens. A rewarded ad grants every item twice more, once per popup.
// Buttons: 0 quit, 1 play again.
#include <any>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "ui/PopupWindow.h"

class PWTreasureBox : public PopupWindow {
  public:
    // Chest objects for "copper", "silver", "gold", "platinum", "diamond" and "star" chests.
    std::vector<engine::Ref<engine::GameObject>> _arrBoxes;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> _bonusContainer;
    engine::Ref<engine::ui::Button> _btnTripleReward;
    engine::Ref<engine::ui::Text> open_Text;
    engine::Ref<engine::ui::Text> playagain_text;
    engine::Ref<engine::ui::Text> close_text;
    std::vector<std::pair<int, int>> items;

    void Awake() override;
    // The argument is a TreasureReportInfo.
    void Init(std::any arg, std::vector<CallBack> callBacks) override;
    void OnTripleRewardClicked();
    // The reward list of the doubled grant; closing it leaves the stage.
    void PopupWindow();

  private:
    void OnTripleRewardGranted();
};

#pragma once
// The report of a treasure stage ("GameWindow/TreasureReport"): the stars won and, when new chests
// were reached, the chest popup in its place; otherwise its own buttons. Buttons: 0 quit, 1 play again.
#include <any>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/graphics/Text.h"
#include "ui/PopupWindow.h"

class PWTreasureReport : public PopupWindow {
  public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> btnContainer;
    engine::Ref<engine::Transform> boxContainer;
    engine::Ref<engine::ui::Text> playagain_text;
    engine::Ref<engine::ui::Text> close_text;
    engine::Ref<engine::ui::Text> loseTitle_text;

    // The argument is a TreasureReportInfo.
    void Init(std::any arg, std::vector<CallBack> callBacks) override;
};

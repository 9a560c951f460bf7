#pragma once
// The duel's result window, made by the match when the duel ends: the result animation, the
// analytics of the outcome, the win's points on the backend account, and the way out: Next after a
// loss, Quit (to the scripts' challenge panel) after a win; the star tasks met light its stars. Either hands
// the result to the match's caller and clears the stage.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "ui/GameWindowBase.h"

class AIReporter : public GameWindowBase {
  public:
    static constexpr int kWinPoints = 1500;
    static constexpr int kWin = 3;
    static constexpr int kLoss = 0;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> Quit_Btn;
    engine::Ref<engine::GameObject> Next_Btn;
    // One per star task, lit when the task was met.
    std::vector<engine::Ref<engine::ui::ShapeGraphic>> stars;

    void OnDisable() override;

    // 3 the player won, 0 the player lost.
    void setReport(int reportIndex);
    void OnBtn_Next();
    void OnBtn_Quit();
    void OnBtn_Restart();
    void UpdateUI() {}
    void AddGold(int) {}
    void AddReward() {}
    void OnBtn_DoubleReward() {}

  private:
    void Leave();
};

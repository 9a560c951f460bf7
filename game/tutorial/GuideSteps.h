#pragma once
// The steps the guide templates are made of. Each starts inactive and is shown by its guide; taps
// reach OnBtn through GuideStepBase's tap test, game events through the step's own listeners.
#include <any>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "match/config/GameResult.h"
#include "tutorial/GuideBase.h"

// A step whose Hand appears GuideMgr::ShowHandTime after the step wakes.
namespace engine {
struct Sprite;
}

class GuideHandStep : public GuideStepBase {
  public:
    engine::Ref<engine::GameObject> Hand;

    void Awake() override;
    void OnEnable() override;

  private:
    void ShowHand();
};

// The first-run guide's first step: its button dims, lights up after 1.5 s, and the hand follows.
class IntoStage1_FirstClick : public GuideStepBase {
  public:
    static constexpr float kLightDelay = 1.5f;
    static constexpr float kDimAlpha = 0.5764f;

    engine::Ref<engine::GameObject> Hand;
    engine::Ref<engine::ui::Image> Btn_Image;
    // The lit sprite; without one the button is lit by its colour.
    std::shared_ptr<engine::Sprite> BGImage;

    void Awake() override;
    void OnEnable() override;
    void OnBtn() override;

  private:
    void ShowLight();
    void ShowHand();
};

// The table step of the first-run guide: selects slot 1 of the management scene.
class IntoStage1_ClickFirstTable : public GuideHandStep {
  public:
    void OnBtn() override;
};

// The first-run guide's last step: starts the tutorial's stage 1.
class IntoStage1_ClickInfo : public GuideStepBase {
  public:
    IntoStage1_ClickInfo() {
        guideType = GuideType::Init;
        isLast = true;
    }
    void OnBtn() override;
    // The tutorial stage's result: the notifications of a first three-star result of node "1".
    static void OnResult(const std::shared_ptr<GameResult>& result);

  private:
    void HideAndAdvance();
};

// The aiming step: drag the aim onto targetDire (within hole on x and z); table taps do not aim.
class Stage1_DragLine : public GuideStepBase {
  public:
    engine::Ref<engine::ui::Text> msg;
    engine::Vector3 targetDire{0.96f, 0, -0.293f};
    float hole = 0.01f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBtn() override {}

  private:
    void OnTouchMove(const std::any&);
    void OnTouchClick(const std::any&);
    void OnStageLoadComplete(const std::any&);
    void Next();
    bool done_ = false;
};

// The first guided shot: waits for the released slider, then for the balls to stop.
class Stage1_DragPower : public GuideStepBase {
  public:
    void OnEnable() override;
    void OnDisable() override;
    void OnBtn() override {}

  private:
    void OnPower(const std::any&);
    void OnAllBallStop(const std::any&);
    void Next();
};

// Swings the aim to the ball at index 2 of the match's ball list.
class Stage1_ClickTargetBall : public GuideStepBase {
  public:
    void OnEnable() override;
    void OnBtn() override;
};

// The second guided shot, the control guide's last step.
class Stage1_DragPowerAgain : public GuideStepBase {
  public:
    Stage1_DragPowerAgain() {
        guideType = GuideType::Control;
        isLast = true;
    }
    void OnEnable() override;
    void OnDisable() override;
    void OnBtn() override {}

  private:
    void OnPower(const std::any&);
    bool done_ = false;
};

// The stage-five guide's one step: a tap closes it.
class StageFiveClickClose : public GuideStepBase {
  public:
    StageFiveClickClose() {
        guideType = GuideType::StageFive;
        isLast = true;
    }
    void OnBtn() override;
};

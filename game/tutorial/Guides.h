#pragma once
// The three guide controllers: the first-run guide over the map (Init), the control guide of the
// tutorial's stage 1 (Control) and the guide at the reward after stage 5 (StageFive).
#include "tutorial/GuideBase.h"

// Steps FirstClick, ClickTable, ClickInto; IntoStage1 recorded past the last.
class Guide_IntoStage1 : public GuideBase {
  public:
    ::GuideStep GuideStep() const override { return ::GuideStep::IntoStage1; }
    void OnEnable() override { Check(); }
    void NextStep() override { Advance(2); }
};

// Steps DragLine, DargPower, ClickTargetBall, DargPowerAgain; input blocked for the first
// delayTime seconds of the match; Stage1 recorded past the last.
class Guide_Stage1 : public GuideBase {
  public:
    static constexpr float kDelayTime = 2;
    float delayTime = kDelayTime;

    ::GuideStep GuideStep() const override { return ::GuideStep::Stage1; }
    void OnEnable() override;
    void NextStep() override { Advance(3); }
};

// One step; IntoStage5 recorded when it is passed.
class StageFiveRewardShow : public GuideBase {
  public:
    ::GuideStep GuideStep() const override { return ::GuideStep::IntoStage5; }
    void OnEnable() override { Check(); }
    void NextStep() override { Advance(0); }
};

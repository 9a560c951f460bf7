#pragma once
// A guide panel's controller (GuideBase, at the template's root) and its steps (GuideStepBase, one
// component per step object, each inactive until shown). A step fades in, waits for one tap inside
// its own rectangle (press and release at the same point) or for a game event, and hands over to
// the next step; the last step's fade-out ends the guide with FinishGuide and its kind.
#include <vector>

#include "data/PlayerDataTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "tutorial/GuideTypes.h"

class GuideStepBase;

class GuideBase : public engine::Behaviour {
  public:
    // In step order, set in the template.
    std::vector<engine::Ref<GuideStepBase>> guideStepList;
    // The index of the current step.
    int step = 0;

    // The milestone the guide records when it ends.
    virtual ::GuideStep GuideStep() const = 0;
    // Shows the current step.
    virtual void Check();
    virtual void NextStep() {}

  protected:
    // Past the last step: back to 0 and the milestone recorded; otherwise the next step is shown.
    void Advance(int lastStep);
};

class GuideStepBase : public engine::Behaviour {
  public:
    static constexpr float kFadeTime = 0.25f;
    static constexpr float kTapMask = 0.2f;
    static constexpr float kTapDelay = 0.1f;

    engine::Ref<GuideBase> guideBase;
    engine::Ref<engine::ui::CanvasGroup> cg;
    GuideType guideType = GuideType::None;
    // Finishing this step finishes the guide.
    bool isLast = false;

    void Update() override;
    // The step's action when tapped.
    virtual void OnBtn() = 0;

    void Show(GuideBase* guide);
    void Hide();
    // The guide's NextStep, when it still has one.
    void Advance();

  protected:
    // UIMgr::CreateMask: an input blocker removed after seconds.
    static void Blocker(float seconds);

  private:
    engine::Vector3 pressPosition_;
    bool pressed_ = false;
    // The tap is taken once.
    bool tapped_ = false;
};

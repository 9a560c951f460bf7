#pragma once
// The main scene's guide manager: it decides when guides appear (the first-run guide after the saved
// state is loaded, the control guide when a stage without a numeric node loads, the stage-five guide
// when the daily chest window shows its buttons) and clears a finished guide's panel.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GuideMgr : public engine::Behaviour {
  public:
    static constexpr float kShowHandTime = 0.8f;
    // The first-run guide shows while NormalStageProgress is at most this.
    static constexpr int kInitGuideLastProgress = 1;

    static GuideMgr* Instance() { return instance_.Get(); }

    // Delay before a step's hand appears.
    float ShowHandTime = kShowHandTime;
    bool IsShowMeetingGuide = false;

    void Awake() override { instance_ = this; }
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnPlayerInfoInitFinish(const std::any&);
    void OnStageLoadComplete(const std::any&);
    void OnStageFiveBoxRewardShow(const std::any&);
    void OnFinishGuide(const std::any&);
    void OnGuideSageFiveOpenBox(const std::any&) { IsShowMeetingGuide = true; }

    static inline engine::Ref<GuideMgr> instance_;
};

#pragma once
// The star frame of King of Ring stages: the ring hits so far, shown as one, two or three stars
// 3.5 s after each hit (when its ring effect has played).
#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/FrameBase.h"

class GP_RingFrame : public FrameBase {
  public:
    static constexpr float kStarDelay = 3.5f;

    engine::Ref<engine::GameObject> g1;
    engine::Ref<engine::GameObject> g2;
    engine::Ref<engine::GameObject> g3;
    int starNum = 0;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnRingsBallIntoBag(const std::any& payload);
    void OnClearStage(const std::any&) { HideStars(); }
    void HideStars();
    engine::Routine ShowStar(int hits);
};

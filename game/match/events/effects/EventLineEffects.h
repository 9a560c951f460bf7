#pragma once
// The longer guide lines, which last until the next strike: the object-ball line (the telescope)
// and the cue ball's path.
#include "match/events/effects/EventBase.h"

class EventSetTargetLine : public EventBase {
  public:
    static constexpr float kExtraLength = 5.0f;

    void PlayExcute() override;
    void OnPower(const std::any& payload) override { DestroySelf(); }
    void KillTweens() override;

  private:
    void SetLine();
};

class EventSetMainLine : public EventBase {
  public:
    static constexpr float kBaseLength = 3.0f;

    void PlayExcute() override;
    void OnPower(const std::any& payload) override { DestroySelf(); }
    void KillTweens() override;
};

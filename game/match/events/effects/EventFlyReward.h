#pragma once
// Rewards that fly to their place on the HUD and pay when they land: a life, a regret ball, a free
// ball, five telescopes, five cue-ball telescopes.
#include "match/events/effects/EventBase.h"

class EventFlyReward : public EventBase {
  public:
    void PlayExcute() override;

  protected:
    virtual engine::Vector3 Destination() const = 0;
    virtual void Pay() = 0;

  private:
    void OnEventExcutedAnimCompleted();
};

class EventAddHp : public EventFlyReward {
  protected:
    engine::Vector3 Destination() const override;
    void Pay() override;
};

class EventAddRegret : public EventFlyReward {
  protected:
    engine::Vector3 Destination() const override;
    void Pay() override;
};

class EventAddFreeBall : public EventFlyReward {
  protected:
    engine::Vector3 Destination() const override;
    void Pay() override;
};

class EventAddTelecope : public EventFlyReward {
  protected:
    engine::Vector3 Destination() const override;
    void Pay() override;
};

class EventAddMainTelecope : public EventFlyReward {
  protected:
    engine::Vector3 Destination() const override;
    void Pay() override;
};

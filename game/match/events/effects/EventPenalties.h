#pragma once
// The penalties that show themselves in the table's middle and then fly to where they act: an extra
// ball on a free spot, a blocker on a pocket, a telescope taken back to the HUD. The blocker itself
// (id 3) blocks its pocket for the shot it stands in and never pays.
#include <optional>

#include "match/events/effects/EventBase.h"

class EventStartAnim : public EventBase {
  public:
    void PlayExcute() override;

  protected:
    virtual float ShowScale() const = 0;
    // Where the object flies; none: the penalty is dropped (the object goes).
    virtual std::optional<engine::Vector3> Destination() = 0;
    virtual void Complete() = 0;

  private:
    void StartAnim();
};

class EventPunishBall : public EventStartAnim {
  public:
    static constexpr int kExtraBallNumber = 16;
    // The spot search gives up after this many spots: the table has no room.
    static constexpr int kSpotTries = 1000;

    engine::Vector3 pos;
    float xMin = -14.4f;
    float xMax = 14.4f;
    float zMin = -7.0f;
    float zMax = 7.0f;

    void OnPower(const std::any&) override {}
    std::optional<engine::Vector3> GetRandomPosition() const;
    static bool HasHit(const engine::Vector3& spot);

  protected:
    float ShowScale() const override { return 2.5f; }
    std::optional<engine::Vector3> Destination() override;
    void Complete() override;
};

class EventAddForbidenBag : public EventStartAnim {
  protected:
    float ShowScale() const override { return 4.0f; }
    std::optional<engine::Vector3> Destination() override;
    void Complete() override;
};

class EventPunishTargetLine : public EventStartAnim {
  protected:
    float ShowScale() const override { return 4.0f; }
    std::optional<engine::Vector3> Destination() override;
    void Complete() override;
};

class EventPunishForbidenBag : public EventBase {
  public:
    void PlayPreExecute() override {}
    void PlayExcute() override {}
    void KillTweens() override;

  protected:
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

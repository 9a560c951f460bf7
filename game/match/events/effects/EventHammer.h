#pragma once
// The hammer: knocks a hard-to-pot object ball in for the player. It picks the ball the cue ball or
// the announced pocket cannot reach past an obstacle, else the one farthest from that pocket; the
// ball is reported potted in the left top pocket, whatever pocket the hammer stood on.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "match/events/effects/EventBase.h"

class BallCtlBase;
class TableCtl;

class EventHammer : public EventBase {
  public:
    static constexpr const char* kReportedPocket = "Game/Table/Bags/LeftTop";
    static constexpr float kTurnHeldOpen = 3.0f;

    engine::Ref<engine::GameObject> targetBall;
    engine::Ref<engine::GameObject> fakerBall;

    void PlayPreExecute() override { PlayExcute(); }
    void PlayExcute() override;

    // The ball the hammer knocks in, among the candidates, for the pocket announced next (site).
    static BallCtlBase* ChooseTarget(const std::vector<BallCtlBase*>& candidates, const TableCtl& table,
                                     int site);

  private:
    void MakeFakeBall(const BallCtlBase& target);
    void KnockIn(BallCtlBase& target);
    void MoveDone();
    void Hit();
    void OnEventExcutedAnimCompleted() { DestroySelf(); }
};

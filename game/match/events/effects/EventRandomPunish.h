#pragma once
// The random penalty: a gun rises over the table and fires either an extra ball (2) or a blocked
// pocket (3) onto a random pocket other than the one announced for the next event. The cue and the
// aim line are hidden, and the turn held open, while it plays.
#include "match/events/effects/EventBase.h"

class EventRandomPunish : public EventBase {
  public:
    static constexpr int kExtraBall = 2;
    static constexpr int kBlockedPocket = 3;

    int randomPunish = kExtraBall;

    void PlayPreExecute() override { PlayExcute(); }
    void PlayExcute() override;
    // The turn's hold: 3 s for an extra ball, 4 s for a blocked pocket.
    static float HoldFor(int punish) { return punish == kBlockedPocket ? 4.0f : 3.0f; }

  private:
    void OnMoveDone();
    void DoScript();
    void OnEventExcutedAnimCompleted();
};

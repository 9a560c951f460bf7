#pragma once
// Gold: 100 per combo of the shot, paid when its coins have flown to the gold frame. The turn stays
// open 1.2 s longer while it plays.
#include "match/events/effects/EventBase.h"

class EventAddCoin : public EventBase {
  public:
    static constexpr const char* kCoinTemplate = "Prefabs/UIeffect/coin_fly";
    static constexpr int kGoldPerCombo = 100;
    static constexpr float kTurnHeldOpen = 1.2f;

    void PlayPreExecute() override;
    void PlayExcute() override;
    // Combo / 2 + 3 coins.
    static int CoinCount(int combo) { return combo / 2 + 3; }

  private:
    void CreateFlyCoinDelay();
    void OnEventExcutedAnimCompleted();
    static int LastCombo();
};

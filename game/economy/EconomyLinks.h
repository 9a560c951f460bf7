#pragma once
// What the economy's widgets and windows need of the parts built above them: the match controller
// (the out-of-lives window restarts or leaves the stage and rewinds the last shot) and the map's
// reward popup (the player profile shows what an ad granted). Each link is empty until its owner
// installs it; an action whose link is empty logs that and does nothing. SingletonBaseRegistry::
// ResetAll empties them (tests start afresh).
#include <functional>
#include <utility>

#include "core/SingletonBase.h"

struct EconomyMatchLinks {
    // GameCtl::ResetStage(false): the same stage again, with the same result callback.
    std::function<void()> ResetStage;
    // GameCtl::GameResultCall, then GameCtl::ClearStage.
    std::function<void()> LeaveStage;
    // The number of turn records of the match in play.
    std::function<int()> BoutCount;

    bool Installed() const { return ResetStage && LeaveStage && BoutCount; }
};

class EconomyLinks : public SingletonBase<EconomyLinks> {
  public:
    // The map's reward popup ("Maps/RewardsWindow") with one line, item and amount, whose only
    // button closes it.
    using RewardPopup = std::function<void(int itemID, int amount)>;

    static void SetMatch(EconomyMatchLinks links) { Instance().match_ = std::move(links); }
    static const EconomyMatchLinks& Match() { return Instance().match_; }
    static void SetRewardPopup(RewardPopup popup) { Instance().rewardPopup_ = std::move(popup); }
    static const RewardPopup& GetRewardPopup() { return Instance().rewardPopup_; }

  private:
    EconomyMatchLinks match_;
    RewardPopup rewardPopup_;
};

#pragma once
// The queue of extra online-bonus offers (preference "onlineBonusExtra"): only the head counts
// down, and it is dropped when its time runs out; a claim through an ad grants row "1" of
// "Json/OnlineBonusExtra". Made per use; it loads the queue when made and saves on every change.
#include <optional>
#include <vector>

#include "rewards/online/OnlineBonusExtra.h"

class OnlineBonusExtraService {
  public:
    static constexpr const char* kPrefKey = "onlineBonusExtra";

    OnlineBonusExtraService();

    std::optional<std::vector<OnlineBonusExtra>> Load() const;
    void Save() const;
    int GetCount() const { return static_cast<int>(queue_.size()); }
    bool ExitsBonusExtra() const { return !queue_.empty(); }
    float GetCurrentRemainTime() const { return queue_.empty() ? 0 : queue_.front()._duration; }
    std::optional<OnlineBonusExtra> GetCurrentRewards() const;
    // A new offer at the back (OnlineBonusExtraAdded).
    void AddBonus();
    // The head removed (OnlineBonusExtraExpired); none when the queue is empty.
    std::optional<OnlineBonusExtra> RemoveCurrentBonus();
    // deltaTime off the head; at 0 or below it is removed.
    void UpdateCurrentTime(float deltaTime);
    // Grants row "1"'s rewards (also when the offer expired meanwhile) and raises
    // OnlineBonusExtraClaimed; true when something was granted.
    bool ClaimCurrentBonus();

  private:
    std::vector<OnlineBonusExtra> queue_;
};

class OnlineBonusExtraFactory {
  public:
    static OnlineBonusExtra CreateOnlineBonusExtra();
    // The pairs of row "1" ("itemType" and "itemAmount" position by position).
    static std::vector<WholeDefine::KeyValue> GetRewards();
    // The duration of row "1" in seconds.
    static float GetTime();
};

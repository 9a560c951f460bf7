#pragma once
// The online-time bonuses' table "Json/OnlineBonus/OnlineBonus" (root "root", rows "bonus", key
// "bounusID") and their three saved files. Made per use; every operation reads the file again (the
// running list is taken from memory while its file still shows the stamp of this process's last write
// of it) and every change rewrites it whole. A missing file reads as no entries.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/framework/IOModule.h"
#include "rewards/online/OnlineBonusRecords.h"

class OnlineBonusDAL {
  public:
    static constexpr float kNoEntry = -999;

    std::vector<std::string> GetBonusKeys();
    float GetDuration(const std::string& bonusID);
    int GetItem(const std::string& bonusID);
    int GetItemAmount(const std::string& bonusID);
    int GetAD(const std::string& bonusID);

    std::optional<std::vector<OnlineBonusDurationEntity>> GetOnlineBonusDurationEntity() const;
    std::optional<OnlineBonusDurationEntity> GetOnlineBonusDurationEntity(const std::string& bonusID) const;
    bool Exist() const;
    bool IsFirstDeltaTime(const std::string& bonusID) const;
    void AddOnlineBonusDurationEntity(const std::string& bonusID, float duration) const;
    void UpdateOnlineBonusDurationEntity(const std::string& bonusID, float duration) const;
    void RemoveOnlineBonusDurationEntity(const std::string& bonusID) const;
    void RemoveAllOnlineBonusDurationEntity() const;
    // The running entry's seconds left after deltaTime; at 0 or below it moves to the completed
    // file. kNoEntry when the bonus has no running entry.
    float MinusBonusDurationEntity(const std::string& bonusID, float deltaTime) const;
    // The same for every running entry in one pass (one read, one rewrite); the ids of those that
    // finished, in list order.
    std::vector<std::string> MinusAllBonusDurationEntity(float deltaTime) const;

    std::optional<std::vector<CompletedOnlineBonusEntity>> GetCompletedOnlineBonusEntity() const;
    std::optional<CompletedOnlineBonusEntity> GetCompletedOnlineBonusEntity(const std::string& bonusID) const;
    void AddCompletedOnlineBonusEntity(const std::string& bonusID) const;
    void RemoveCompletedOnlineBonusEntity(const std::string& bonusID) const;
    void RemoveAllCompletedOnlineBonusEntity() const;

    std::optional<std::vector<ClaimedOnlineBonusEntity>> GetClaimedOnlineBonusEntity() const;
    std::optional<ClaimedOnlineBonusEntity> GetClaimedOnlineBonusEntity(const std::string& bonusID) const;
    void AddClaimedOnlineBonusEntity(const std::string& bonusID) const;
    void RemoveClaimedOnlineBonusEntity(const std::string& bonusID) const;
    void RemoveAllClaimedData() const;

  private:
    Velmora::IOModule::JsonTableFileLoader& Table();

    std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> table_;
};

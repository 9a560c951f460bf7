#pragma once
// The service behind the daily chest window: the chest table and what each chest can hold, the opens
// left today (refilled once a day from 06:00), the weighted draw of a chest's contents, the grant of
// each hit to its store (gold, diamonds and points to the backend account, challenge tickets to the
// scripts, the rest to the bag), the last open's hits for a doubling ad, and the check for cues whose
// fragments are complete. Its state is "Datas/UserTreasureChestData.json". Main thread only.
//
// A backend hit is kept in the save as a pending grant until its reply confirms it; pending grants
// are sent again after the next login (when a reply was lost, that may pay twice).
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/SingletonBase.h"
#include "rewards/chests/TreasureChestRecords.h"
#include "script/GameItemInfo.h"

class TreasureChest : public SingletonBase<TreasureChest> {
  public:
    static constexpr int kRefillHour = 6;
    static constexpr int kLatestEarlyHour = 4;

    void Init() override;

    // The hits of the last successful open, in draw order.
    std::vector<GameItemInfo> GameItemInfoList;
    std::vector<TreasureChestItem> treasureChestItems;
    std::vector<TreasureChestProbabilityItem> treasureChestProbabilityItems;
    std::vector<SpareItem> spareItems;
    std::vector<TreasureChestProbability2SparesItem> treasureChestProbability2SparesItems;
    UserTreasureChestData userTreasureChestData;

    // The daily refill; always ends by raising RefreshTreasureChest.
    void UpdateTreasureChestStatus();
    const std::map<int, int>& GetTreasureChestStatus();
    bool IsCanOpen(int id) const;
    // The row itself (the window's slots share it); null (logged) for an unknown id.
    TreasureChestItem* GetTreasureChest(int id);
    // Draws and grants the chest's contents; results is empty when the chest may not open.
    void OpenTreasureChest(int chestId, std::vector<TreasureChestResult>& results);
    void AddToPackage(int type, int id, int num);
    // The first index whose running sum exceeds a uniform draw below the total; -1 for an empty list.
    static int GetIndexByWeight(const std::vector<int>& weights);
    // Raises GetNewCue for every cue fragment id whose count reaches its cue's price.
    void CheckAutoCue();
    // Moves placeholders whose cue is complete on to the next cue of their pool.
    void GetFragmentType();

    std::optional<UserTreasureChestData> GetUserData() const;
    void SaveUserData(const UserTreasureChestData& record) const;

    // Sends the pending backend grants that are not already on their way (after a login).
    void SendPendingGrants();

  private:
    static bool IsRefillDue(const engine::DateTime& last, const engine::DateTime& now);
    void CreateUserData();
    std::vector<ProbabilityItem> ParseEntries(const std::string& constance) const;
    void GrantToBackend(int id, int num);
    void SendGrant(const PendingBackendGrant& grant);
    void OnGrantConfirmed(int serial, int value);
    void OnLogin(const std::any&);

    std::set<int> inFlight_;
    // Replies that come back after the service is gone find it expired.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

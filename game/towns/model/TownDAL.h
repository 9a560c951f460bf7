#pragma once
// The towns' table ("Json/Town/Towns"), their unlock hints ("Json/Town/KickWinUnlockTowns") and the
// unlocked towns ("ActiveTownData.json"). Made per use; the tables are opened on first use and kept
// for the life of the instance.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/framework/IOModule.h"
#include "towns/model/TownRecords.h"

class TownDAL {
  public:
    // The towns of the table in file order.
    std::vector<std::string> GetTownKeys();
    std::string GetTownName(const std::string& townID);
    // The "tip" of the town's unlock row; empty when no building unlocks it.
    std::string GetUnlockDesc(const std::string& townID);
    // The number of build slots (positions 0 to count - 1); 0 for a town the table lacks.
    int GetSlotCount(const std::string& townID);
    // The block built for free in slot 0 when the town unlocks; "0" (or empty) for none.
    std::string GetDefultBlock(const std::string& townID);

    bool IsUnlock(const std::string& townID) { return GetTownData(townID).has_value(); }
    std::optional<ActiveTownData> GetTownData(const std::string& townID);
    // The whole list; nullopt without a file.
    std::optional<std::vector<ActiveTownData>> GetTownData();
    // Appends a record (it does not look for one already there).
    void AddTownData(const std::string& townID);

  private:
    Velmora::IOModule::JsonTableFileLoader& Towns();
    Velmora::IOModule::JsonTableFileLoader& KickWinUnlockTowns();

    std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> _loaderTown;
    std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> _loaderKickWinUnlcokTown;
};

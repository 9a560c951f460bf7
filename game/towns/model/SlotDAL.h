#pragma once
// The build slots: which start locked ("Json/Town/LockedBlockSlot", opened anew on each call), and
// the saved built slots, their slot-info records, cooldowns and unlocked slots. Stateless. An update
// that names a record the file lacks writes nothing and is logged.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "towns/model/TownRecords.h"

class SlotDAL {
  public:
    // Unlocked unless the locked-slot table lists it and "UnlockedSlot.json" has no record of it.
    bool IsSlotUnlocked(const std::string& townID, int slotPos);
    // Free for building: a position of the town, unlocked, and not built.
    bool IsSlotValid(const std::string& townID, int slotPos);

    std::optional<std::vector<ActiveSlotData>> GetActiveSlotData();
    std::optional<ActiveSlotData> GetActiveSlotData(const std::string& townID, int slotPos);
    void AddActiveSlotData(const std::string& townID, int slotPos, const std::string& slotInfoID);

    std::optional<std::vector<SlotInfoData>> GetSlotInfoData();
    std::optional<SlotInfoData> GetSlotInfoData(const std::string& slotInfoID);
    // The block built into a slot: a new record (store 0, lastTime now); returns its id, one more
    // than the number of records before it.
    std::string AddSlotInfoData(const std::string& blockID, int blockLevel);
    bool UpdateSlotInfoDataBlockLevel(const std::string& slotInfoID, int blockLevel);
    bool UpdateSlotInfoDataStore(const std::string& slotInfoID, int store);
    bool UpdateSlotInfoDataStoreAndLastTime(const std::string& slotInfoID, int store, engine::DateTime time);
    // The slot-info record of a built slot; nullopt, logged, for an unbuilt one.
    std::optional<SlotInfoData> GetBuiltSlotInfo(const std::string& townID, int slotPos);

    // The store of a built slot (0, logged, for an unbuilt one), and setting it to 0.
    int GetStore(const std::string& townID, int slotPos);
    bool ResetStore(const std::string& townID, int slotPos);

    // Appends without looking for a running cooldown.
    void AddActiveSlotCDData(const std::string& townID, int slotPos, engine::DateTime lastTime,
                             float duration);
    std::optional<ActiveSlotCDData> GetActiveSlotCDData(const std::string& townID, int slotPos);
    std::optional<std::vector<ActiveSlotCDData>> GetActiveSlotCDData();
    bool UpdateActiveSlotCDData(const std::string& townID, int slotPos, float duration);
    // Removes the slot's cooldown if it has one; writes the file in any case.
    void RemoveActiveSlotCDData(const std::string& townID, int slotPos);
    // Seconds of the slot's cooldown left now (negative once it is over); 0, logged, without one.
    float GetRemainCD(const std::string& townID, int slotPos);

    std::optional<std::vector<UnlockedSlotData>> GetUnlockedSlotData();
    std::optional<UnlockedSlotData> GetUnlockedSlotData(const std::string& townID, int slotPos);
    void AddUnlockedSlotData(const std::string& townID, int slotPos);
};

#pragma once
// The player's towns as saved: six JSON lists in the data folder, one record per unlocked town,
// unlocked block, built slot, block standing in a slot, running cooldown and unlocked slot. A slot
// is named by its town id and position everywhere.
#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/json/JsonRecord.h"
#include "engine/json/JsonTime.h"

// "ActiveTownData.json": the unlocked towns in unlock order.
struct ActiveTownData {
    std::string townID;

    ENGINE_JSON_RECORD(ActiveTownData, townID)
};

// "ActiveBlock.json": the unlocked blocks in unlock order.
struct ActiveBlockData {
    std::string blockID;

    ENGINE_JSON_RECORD(ActiveBlockData, blockID)
};

// "ActiveSlotData.json": a built slot and the slot-info record of the block standing in it.
struct ActiveSlotData {
    std::string townID;
    int32_t slotPos = 0;
    std::string slotInfoID;

    ENGINE_JSON_RECORD(ActiveSlotData, townID, slotPos, slotInfoID)
};

// "SlotInfoData.json": the block in a built slot, its level and the gold waiting to be claimed as
// of lastTime.
struct SlotInfoData {
    std::string slotInfoID;
    std::string blockID;
    int32_t blockLevel = 0;
    int32_t store = 0;
    engine::DateTime lastTime;

    ENGINE_JSON_RECORD(SlotInfoData, slotInfoID, blockID, blockLevel, store, lastTime)
};

// "ActiveSlotCDData.json": a running upgrade cooldown, at most one per slot; ads shorten duration.
struct ActiveSlotCDData {
    std::string townID;
    int32_t slotPos = 0;
    engine::DateTime lastTime;
    float duration = 0;

    ENGINE_JSON_RECORD(ActiveSlotCDData, townID, slotPos, lastTime, duration)
};

// "UnlockedSlot.json": slots that start locked and that the player unlocked.
struct UnlockedSlotData {
    std::string townID;
    int32_t slotPos = 0;

    ENGINE_JSON_RECORD(UnlockedSlotData, townID, slotPos)
};

/*
 * Answers questions about build slots by combining the town tables with four saved lists, and
 * edits those lists. A built slot is found in two steps: town and position give the active-slot
 * record, whose slotInfoID leads to the block's level, store and time. Building therefore needs
 * AddSlotInfoData first, since the id it returns goes into AddActiveSlotData. Cooldowns and
 * unlocks are found by town and position directly. Nothing is cached here, so a saved change is
 * seen by the next read.
 */
#include "towns/model/SlotDAL.h"

#include "core/framework/IOModule.h"
#include "data/config/GameConfigPath.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "map/model/TableRows.h"
#include "towns/model/TownDAL.h"
#include "towns/model/TownSaves.h"

namespace {

const std::string& ActiveFile() {
    return GameConfigPath::DATAFILE_BLOCKSLOTDATA;
}
const std::string& InfoFile() {
    return GameConfigPath::DATAFILE_SLOTINFODATA;
}
const std::string& CDFile() {
    return GameConfigPath::DATAFILE_BLOCKSLOTCDDATA;
}
const std::string& UnlockedFile() {
    return GameConfigPath::DATAFILE_BLOCKSLOTUNLOCKED;
}

// Matches the records of one slot.
auto AtSlot(const std::string& townID, int slotPos) {
    // The town id is captured by reference, so the matcher must be used while the caller's string
    // still lives. The generic parameter lets it serve active-slot, cooldown and unlocked records,
    // which share these two field names.
    return [&townID, slotPos](const auto& record) {
        return record.townID == townID && record.slotPos == slotPos;
    };
}

auto WithInfoID(const std::string& slotInfoID) {
    return [&slotInfoID](const SlotInfoData& record) { return record.slotInfoID == slotInfoID; };
}

bool Changed(bool changed, const std::string& file, const std::string& what) {
    if (!changed) engine::Log::Errorf("{}: no record {} to update", file, what);
    return changed;
}

std::string SlotName(const std::string& townID, int slotPos) {
    return "town " + townID + " slot " + std::to_string(slotPos);
}

}  // namespace

bool SlotDAL::IsSlotUnlocked(const std::string& townID, int slotPos) {
    auto locked = ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_LOCKEDBLOCKSLOT,
                                                                   "root", "locked", "id");
    bool listed = false;
    // The position is compared as text, so slot 3 matches a cell of "3" but not "03". The table is
    // walked row by row because the match is on two columns, not on the row's id.
    const std::string pos = std::to_string(slotPos);
    TableRows::ForEach(*locked, [&](const engine::Json& row) {
        listed |= TableRows::Cell(row, "townID") == townID && TableRows::Cell(row, "slotPos") == pos;
    });
    return !listed || GetUnlockedSlotData(townID, slotPos).has_value();
}

bool SlotDAL::IsSlotValid(const std::string& townID, int slotPos) {
    // With a count of 4 the valid positions are 0 to 3. A town the table lacks has a count of 0
    // and fails here, before a save file is read.
    if (slotPos < 0 || slotPos >= TownDAL().GetSlotCount(townID)) return false;
    return IsSlotUnlocked(townID, slotPos) && !GetActiveSlotData(townID, slotPos);
}

std::optional<std::vector<ActiveSlotData>> SlotDAL::GetActiveSlotData() {
    return TownSaves::Load<ActiveSlotData>(ActiveFile());
}

std::optional<ActiveSlotData> SlotDAL::GetActiveSlotData(const std::string& townID, int slotPos) {
    return TownSaves::First<ActiveSlotData>(ActiveFile(), AtSlot(townID, slotPos));
}

void SlotDAL::AddActiveSlotData(const std::string& townID, int slotPos, const std::string& slotInfoID) {
    TownSaves::Append(ActiveFile(), ActiveSlotData{townID, slotPos, slotInfoID});
}

std::optional<std::vector<SlotInfoData>> SlotDAL::GetSlotInfoData() {
    return TownSaves::Load<SlotInfoData>(InfoFile());
}

std::optional<SlotInfoData> SlotDAL::GetSlotInfoData(const std::string& slotInfoID) {
    return TownSaves::First<SlotInfoData>(InfoFile(), WithInfoID(slotInfoID));
}

std::string SlotDAL::AddSlotInfoData(const std::string& blockID, int blockLevel) {
    auto list = GetSlotInfoData().value_or(std::vector<SlotInfoData>{});
    // A missing file counts as an empty list, so the first record gets "1", and with three saved
    // the next gets "4". The id rests on the count alone, so removing records from this list could
    // make a later id repeat one in use.
    std::string id = std::to_string(list.size() + 1);
    list.push_back(SlotInfoData{id, blockID, blockLevel, 0, engine::Clock::Now()});
    TownSaves::Save(InfoFile(), list);
    return id;
}

bool SlotDAL::UpdateSlotInfoDataBlockLevel(const std::string& slotInfoID, int blockLevel) {
    return Changed(TownSaves::ChangeFirst<SlotInfoData>(InfoFile(), WithInfoID(slotInfoID),
                                                        [&](SlotInfoData& r) { r.blockLevel = blockLevel; }),
                   InfoFile(), slotInfoID);
}

bool SlotDAL::UpdateSlotInfoDataStore(const std::string& slotInfoID, int store) {
    return Changed(TownSaves::ChangeFirst<SlotInfoData>(InfoFile(), WithInfoID(slotInfoID),
                                                        [&](SlotInfoData& r) { r.store = store; }),
                   InfoFile(), slotInfoID);
}

bool SlotDAL::UpdateSlotInfoDataStoreAndLastTime(const std::string& slotInfoID, int store,
                                                 engine::DateTime time) {
    return Changed(TownSaves::ChangeFirst<SlotInfoData>(InfoFile(), WithInfoID(slotInfoID),
                                                        [&](SlotInfoData& r) {
                                                            // Both fields change in one write because store is
                                                            // the amount as of lastTime; one saved without the
                                                            // other would no longer describe the same moment.
                                                            r.store = store;
                                                            r.lastTime = time;
                                                        }),
                   InfoFile(), slotInfoID);
}

// Two different failures give nullopt, each with its own log line: nothing stands in the slot, or
// its record points to a slot-info record that is not there.
std::optional<SlotInfoData> SlotDAL::GetBuiltSlotInfo(const std::string& townID, int slotPos) {
    auto slot = GetActiveSlotData(townID, slotPos);
    if (!slot) {
        engine::Log::Errorf("Towns: {} is not built", SlotName(townID, slotPos));
        return std::nullopt;
    }
    auto info = GetSlotInfoData(slot->slotInfoID);
    if (!info)
        engine::Log::Errorf("Towns: {} names the missing slot-info record {}", SlotName(townID, slotPos),
                            slot->slotInfoID);
    return info;
}

int SlotDAL::GetStore(const std::string& townID, int slotPos) {
    auto info = GetBuiltSlotInfo(townID, slotPos);
    return info ? info->store : 0;
}

bool SlotDAL::ResetStore(const std::string& townID, int slotPos) {
    auto info = GetBuiltSlotInfo(townID, slotPos);
    // The && stops at a missing record, so an unbuilt slot gives false and nothing is written.
    return info && UpdateSlotInfoDataStore(info->slotInfoID, 0);
}

void SlotDAL::AddActiveSlotCDData(const std::string& townID, int slotPos, engine::DateTime lastTime,
                                  float duration) {
    TownSaves::Append(CDFile(), ActiveSlotCDData{townID, slotPos, lastTime, duration});
}

std::optional<ActiveSlotCDData> SlotDAL::GetActiveSlotCDData(const std::string& townID, int slotPos) {
    return TownSaves::First<ActiveSlotCDData>(CDFile(), AtSlot(townID, slotPos));
}

std::optional<std::vector<ActiveSlotCDData>> SlotDAL::GetActiveSlotCDData() {
    return TownSaves::Load<ActiveSlotCDData>(CDFile());
}

// Only duration changes and lastTime stays, so time already served still counts: with 1000 seconds
// passed, cutting 7200 to 3600 leaves 2600 instead of 6200.
bool SlotDAL::UpdateActiveSlotCDData(const std::string& townID, int slotPos, float duration) {
    return Changed(
        TownSaves::ChangeFirst<ActiveSlotCDData>(CDFile(), AtSlot(townID, slotPos),
                                                 [&](ActiveSlotCDData& r) { r.duration = duration; }),
        CDFile(), SlotName(townID, slotPos));
}

void SlotDAL::RemoveActiveSlotCDData(const std::string& townID, int slotPos) {
    auto list = GetActiveSlotCDData().value_or(std::vector<ActiveSlotCDData>{});
    auto it = std::find_if(list.begin(), list.end(), AtSlot(townID, slotPos));
    if (it != list.end()) list.erase(it);
    TownSaves::Save(CDFile(), list);
}

float SlotDAL::GetRemainCD(const std::string& townID, int slotPos) {
    auto cd = GetActiveSlotCDData(townID, slotPos);
    if (!cd) {
        engine::Log::Errorf("Towns: {} has no cooldown", SlotName(townID, slotPos));
        return 0;
    }
    // Worked out from the clock on each call, so no ticking is needed: a duration of 3600 leaves
    // 3000 after 600 seconds and gives -400 after 4000.
    return static_cast<float>(cd->duration - (engine::Clock::Now() - cd->lastTime).TotalSeconds());
}

std::optional<std::vector<UnlockedSlotData>> SlotDAL::GetUnlockedSlotData() {
    return TownSaves::Load<UnlockedSlotData>(UnlockedFile());
}

std::optional<UnlockedSlotData> SlotDAL::GetUnlockedSlotData(const std::string& townID, int slotPos) {
    return TownSaves::First<UnlockedSlotData>(UnlockedFile(), AtSlot(townID, slotPos));
}

// Does not look for an earlier record; a second one would change nothing for IsSlotUnlocked, which
// asks only whether one exists.
void SlotDAL::AddUnlockedSlotData(const std::string& townID, int slotPos) {
    TownSaves::Append(UnlockedFile(), UnlockedSlotData{townID, slotPos});
}

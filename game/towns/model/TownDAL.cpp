/*
 * Looks towns up in two tables and keeps the list of unlocked ones. The table readers stay with
 * the instance, while the saved list is read from its file on each query, so an unlock saved
 * through another instance is seen too. Absent text cells come back as an empty string.
 */
#include "towns/model/TownDAL.h"

#include "data/config/GameConfigPath.h"
#include "towns/model/TownSaves.h"

namespace {

const std::string& File() {
    return GameConfigPath::DATAFILE_TOWNSLOTDATA;
}

}  // namespace

Velmora::IOModule::JsonTableFileLoader& TownDAL::Towns() {
    // An instance that only touches the saved list never opens a table. The returned reference
    // points into the reader held here, so it must not outlive the instance.
    if (!_loaderTown)
        _loaderTown = ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_TOWNS, "root",
                                                                       "towns", "id");
    return *_loaderTown;
}

Velmora::IOModule::JsonTableFileLoader& TownDAL::KickWinUnlockTowns() {
    if (!_loaderKickWinUnlcokTown)
        _loaderKickWinUnlcokTown = ResourceFileReaderFactory::CreateJsonTableReader(
            GameConfigPath::JSONFILE_KICKWINUNLOCKTOWNS, "root", "towns", "townID");
    return *_loaderKickWinUnlcokTown;
}

std::vector<std::string> TownDAL::GetTownKeys() {
    return Towns().Keys();
}

std::string TownDAL::GetTownName(const std::string& townID) {
    return Towns().GetValue<std::optional<std::string>>(townID, "name").value_or("");
}

std::string TownDAL::GetUnlockDesc(const std::string& townID) {
    auto& table = KickWinUnlockTowns();
    // A town without an unlock row is a normal case, so the row is looked for among the keys
    // before its cell is read.
    for (const std::string& key : table.Keys()) {
        if (key == townID) return table.GetValue<std::optional<std::string>>(key, "tip").value_or("");
    }
    return "";
}

int TownDAL::GetSlotCount(const std::string& townID) {
    return Towns().GetValue<int>(townID, "slot");
}

std::string TownDAL::GetDefultBlock(const std::string& townID) {
    return Towns().GetValue<std::optional<std::string>>(townID, "blockID").value_or("");
}

std::optional<ActiveTownData> TownDAL::GetTownData(const std::string& townID) {
    return TownSaves::First<ActiveTownData>(File(),
                                            [&](const ActiveTownData& r) { return r.townID == townID; });
}

std::optional<std::vector<ActiveTownData>> TownDAL::GetTownData() {
    return TownSaves::Load<ActiveTownData>(File());
}

void TownDAL::AddTownData(const std::string& townID) {
    TownSaves::Append(File(), ActiveTownData{townID});
}

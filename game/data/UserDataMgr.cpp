/*
 * Holds the settings and player records in one process-wide slot, reads them from the preferences
 * store and writes each back as a whole JSON text. Load has to come first: until then Record and
 * Settings log an error and return null, and the setters change nothing. A setter fetches its
 * record, changes it and saves at once. Load also installs the hooks through which the scripts,
 * Knapsack and PlayerGrowthLevels reach this state.
 */
#include "data/UserDataMgr.h"

#include <cmath>
#include <optional>

#include "core/EventMgr.h"
#include "core/SingletonBase.h"
#include "data/StoreDetail.h"
#include "data/config/LocalData_Ranking.h"
#include "data/config/LocalData_User.h"
#include "data/config/PlayerGrowthLevels.h"
#include "data/io/SavedFiles.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/json/JsonSerialize.h"
#include "engine/res/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "map/config/LocalData_Map.h"
#include "script/Knapsack.h"
#include "script/LuaGameHooks.h"

using store_detail::AddUnique;

namespace {

// Both pointers are null until Load or a Set call fills them. The registered flag lives beside
// them so that a reset clears all three together, and the next write registers the reset again.
struct Records {
    std::shared_ptr<UserData> userData;
    std::shared_ptr<PlayerData> playerData;
    bool registered = false;
};

// The local static is built on first use, so callers do not depend on the initialization order of
// other globals.
Records& Current() {
    static Records records;
    return records;
}

// Registers the reset with the first write after each reset (tests start afresh).
Records& ForWriting() {
    Records& records = Current();
    if (!records.registered) {
        records.registered = true;
        SingletonBaseRegistry::Register([] { Current() = Records{}; });
    }
    return records;
}

constexpr std::string_view DefaultPlayerName = "Player";

// The record under key; nullopt for an absent or blank text. A text that gives no record is kept
// under a backup key (and logged) before the caller replaces it.
template <typename T>
std::optional<T> ReadRecord(const std::string& key) {
    std::string text = engine::PlayerPrefs::GetString(key);
    // Text made only of spaces, tabs and line ends counts as absent: there is nothing worth a
    // backup, and the caller creates a new record.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
    auto result = engine::TryFromJson<T>(text);
    // The copy has to be made here, because Load saves a new record under the same key right
    // afterwards.
    if (!result.value)
        SavedFiles::MovePreferenceAside(key, text, result.error.empty() ? "no record" : result.error);
    return std::move(result.value);
}

void Write(const std::string& key, const std::string& text) {
    engine::PlayerPrefs::SetString(key, text);
    engine::PlayerPrefs::SaveQueued(
        fmt::format("\"{}\" could not be written to disk; it is kept in memory until the next save", key));
}

}  // namespace

const std::shared_ptr<UserData>& UserDataMgr::UserData() {
    return Current().userData;
}

void UserDataMgr::SetUserData(std::shared_ptr<::UserData> data) {
    ForWriting().userData = std::move(data);
}

const std::shared_ptr<PlayerData>& UserDataMgr::PlayerData() {
    return Current().playerData;
}

// Replaces the pointer and not the contents: code still holding the earlier shared_ptr keeps the
// old record, and its changes no longer reach a save.
void UserDataMgr::SetPlayerData(std::shared_ptr<::PlayerData> data) {
    ForWriting().playerData = std::move(data);
}

// The null check shared by the player operations; what names the caller in the log. The pointer
// does not own the record and is valid only while the slot or another shared_ptr holds it.
PlayerData* UserDataMgr::Record(const char* what) {
    ::PlayerData* data = Current().playerData.get();
    if (!data) engine::Log::Errorf("UserDataMgr.{}: the player record is not loaded yet", what);
    return data;
}

UserData* UserDataMgr::Settings(const char* what) {
    ::UserData* data = Current().userData.get();
    if (!data) engine::Log::Errorf("UserDataMgr.{}: the settings record is not loaded yet", what);
    return data;
}

// Measures elapsed time, not a change of calendar date: from 23:00 to 01:00 the next day is false,
// from 23:00 to 23:00 the next day is true. A t in the future gives false.
bool UserDataMgr::ADayHasPassed(const engine::DateTime& t) {
    return (engine::Clock::Now() - t).Days() >= 1;
}

void UserDataMgr::Load() {
    if (auto user = ReadRecord<::UserData>(UserDataKey())) {
        SetUserData(std::make_shared<::UserData>(std::move(*user)));
    } else {
        auto created = std::make_shared<::UserData>();
        created->CreateTime = engine::Clock::Now();
        SetUserData(std::move(created));
        // Saved at once so that CreateTime stays fixed; otherwise the next start would find no
        // record and stamp a new time.
        Save_UserData();
    }

    std::shared_ptr<::PlayerData> player;
    if (auto read = ReadRecord<::PlayerData>(PlayerDataKey())) {
        player = std::make_shared<::PlayerData>(std::move(*read));
        // The stage editor's flag belongs to one run: left set, a hero stage would never show its
        // conditions again.
        player->isStageEditor = false;
        // After the last stage the next one is listed nowhere: the country of the last stage holds.
        const LocalData_Map& map = LocalData_Map::Instance();
        // With a progress of 7 this asks for the country of stage 8 and, if that is not listed,
        // for that of stage 7. If both fail, the saved NowCountryID stays.
        auto country = map.GetStageFromCountry(player->NormalStageProgress + 1);
        if (!country) country = map.GetStageFromCountry(player->NormalStageProgress);
        if (country) player->NowCountryID = country->ID;
    } else {
        player = std::make_shared<::PlayerData>();
        player->Name = engine::Settings::GetString("defaultPlayerName", DefaultPlayerName);
        player->PlayerID = engine::Clock::Now().Ticks();
        player->HP = LocalData_User::Default_HP;
        player->MainBallTelescope = LocalData_User::Default_MainBallTelescope;
        player->FreeBall = LocalData_User::Default_FreeBall;
        player->NextBreakCount = 3;
        // One place behind the last listed entry; an empty list gives 1.
        player->ProductionRankingIndex =
            static_cast<int>(LocalData_Ranking::Instance().GetProductionRankingList().size()) + 1;
    }
    // Must come before the save, which takes the record from the slot and not from this local
    // pointer.
    SetPlayerData(player);
    Save_PlayerData();
    InstallHooks();

    // player shares the record with the slot, so the flag is visible everywhere. It is set before
    // the event so that listeners already find it true.
    player->PlayerDataInitOK = true;
    EventMgr::Tigger(GameEvent::PlayerInfoInitFinish);
}

// Converts the whole record on every call, which also reads the six wallet views through the
// scripts.
void UserDataMgr::Save_PlayerData() {
    if (::PlayerData* data = Record("Save_PlayerData")) Write(PlayerDataKey(), engine::ToJson(*data));
}

void UserDataMgr::Save_UserData() {
    if (::UserData* data = Settings("Save_UserData")) Write(UserDataKey(), engine::ToJson(*data));
}

void UserDataMgr::InstallHooks() {
    // Once per run: every Load calls this, and the hook table also holds the members other owners
    // install (the energy countdown's SecondsToNextPhy), which a rebuilt table would throw away.
    static bool installed = false;
    if (installed) return;
    installed = true;
    // After a registry reset the next Load installs the hooks again.
    SingletonBaseRegistry::Register([] { installed = false; });

    // Starts from a copy of the current table and replaces only the members set below, then puts
    // the table back.
    LuaPlayerStoreHooks hooks = LuaGameHooks::PlayerStore();
    hooks.AddPhy = [](int n) { AddPhy(n); };
    hooks.NormalStageProgress = [] {
        // Looks the record up on each call instead of capturing it, so the hook follows a later
        // SetPlayerData or a reset.
        const auto& data = PlayerData();
        return data ? data->NormalStageProgress : 0;
    };
    hooks.GetNormalStarStageIsAllcombo = [](int stageID) { return GetNormalStarStageIsAllcombo(stageID); };
    // Scripts can only switch the mark on, since the hook has no parameter for the value.
    hooks.SetNormalStarStageAllCombo = [](int stageID) { SetNormalStarStageAllCombo(stageID, true); };
    hooks.SetBOSSIcon = [](const std::string& icon) { SetBOSSIcon(icon); };
    hooks.SetBOSSCue = [](const std::string& cue) { SetBOSSCue(cue); };
    hooks.SetAIStageUID = [](int id) { SetAIStageUID(id); };
    LuaGameHooks::SetPlayerStore(std::move(hooks));
    Knapsack::Instance().SetEquipmentGrantListener(OnBagItemGranted);

    PlayerGrowthLevels::SetReader([] {
        const auto& data = PlayerData();
        // Without a record the default growth levels are returned, and nothing is logged.
        if (!data) return PlayerGrowthLevels{};
        return PlayerGrowthLevels{data->Lv_Telescope, data->Lv_RegretBall, data->Lv_FreeBall};
    });
}

namespace {

// Stops NaN and the infinities before they reach the saved settings.
bool ValidVolume(float n, const char* what) {
    if (std::isfinite(n)) return true;
    engine::Log::Errorf("UserDataMgr.{}: ignored a volume that is not a finite number", what);
    return false;
}

}  // namespace

void UserDataMgr::SetVolumeBGM(float n) {
    ::UserData* data = Settings("SetVolumeBGM");
    // The null test comes first, so a missing record logs one error and the volume is not
    // examined.
    if (!data || !ValidVolume(n, "SetVolumeBGM")) return;
    data->VolumeBGM = n;
    Save_UserData();
}

void UserDataMgr::SetVolumeSE(float n) {
    ::UserData* data = Settings("SetVolumeSE");
    if (!data || !ValidVolume(n, "SetVolumeSE")) return;
    data->VolumeSE = n;
    Save_UserData();
}

void UserDataMgr::SetUIOperateType(::OperateType t) {
    ::UserData* data = Settings("SetUIOperateType");
    if (!data) return;
    data->OperateType = t;
    Save_UserData();
    // Triggered after the save, so listeners that read the settings find the new side. It is also
    // sent when t equals the old value.
    EventMgr::Tigger(GameEvent::UIOperateSwitch, t);
}

// Gives a new player the starting equipment, once per record. The table, field and taini become
// both current and owned, while cueID is only entered as owned, because the equipped cue belongs
// to the wallet. A second call with other ids changes nothing.
void UserDataMgr::InitPlayerData(int cueID, int tableID, int fieldID, int tainiID) {
    ::PlayerData* data = Record("InitPlayerData");
    if (!data || data->Init) return;
    data->Init = true;
    data->NowTableID = tableID;
    data->NowFieldID = fieldID;
    data->NowTainiID = tainiID;
    // AddUnique leaves an id that is already listed where it is, so no duplicates arise if the
    // sets were filled before this call.
    AddUnique(data->HaveCueSet, cueID);
    AddUnique(data->HaveTableSet, tableID);
    AddUnique(data->BuyTableSet, tableID);
    AddUnique(data->HaveFieldSet, fieldID);
    AddUnique(data->HaveTainiSet, tainiID);
    Save_PlayerData();
}

// The player state store: collection, reward records and flags.
#include <charconv>
#include <string>

#include "core/EventMgr.h"
#include "core/Tools.h"
#include "data/StoreAttribution.h"
#include "data/StoreDetail.h"
#include "data/UserDataMgr.h"
#include "data/config/GameItemConfig.h"
#include "data/config/LocalData_Activity.h"
#include "data/config/LocalData_Item.h"
#include "engine/core/Clock.h"
#include "script/LuaTools.h"

using store_detail::AddUnique;
using store_detail::Contains;

// ---- collection ----

bool UserDataMgr::AddCue(int cueID) {
    ::PlayerData* data = Record("AddCue");
    // A cue already owned, or a record not yet loaded, ends here with false, so the save, the
    // event and the new-cue prompt happen once per cue.
    if (!data || !AddUnique(data->HaveCueSet, cueID)) return false;
    Save_PlayerData();
    EventMgr::Tigger(GameEvent::PO_AddCue, cueID);
    // The prompt flag goes up after the PO_AddCue listeners have run, and SetNewCuePrompt writes
    // the record a second time for it.
    SetNewCuePrompt(true);
    return true;
}

// Hands the choice to LuaTools. Unlike SetTabel and SetField, this method itself checks no
// ownership, saves nothing and raises no event.
void UserDataMgr::SetCue(int cueID) {
    LuaTools::Instance().SetEquipCue(cueID);
}

void UserDataMgr::AddCueFragment(int, int64_t) {}

bool UserDataMgr::AddTable(int tableID) {
    ::PlayerData* data = Record("AddTable");
    // Ownership and purchase are separate lists: this method fills HaveTableSet, BuyTable fills
    // BuyTableSet, and neither touches the other. A bought table needs both calls, as
    // OnBagItemGranted makes them.
    if (!data || !AddUnique(data->HaveTableSet, tableID)) return false;
    Save_PlayerData();
    EventMgr::Tigger(GameEvent::PO_AddTable, tableID);
    SetNewTablePrompt(true);
    return true;
}

void UserDataMgr::BuyTable(int tableID) {
    ::PlayerData* data = Record("BuyTable");
    // A table already recorded as bought stops here, so a repeated call sends no second
    // attribution event.
    if (!data || !AddUnique(data->BuyTableSet, tableID)) return;
    Save_PlayerData();
    EventMgr::Tigger(GameEvent::PO_BuyTable, tableID);
    StoreAttribution::Send(StoreAttributionEvent::BuyTable, tableID);
}

namespace {

// Selects id among the owned ones: the unload event with the old id (when unloadOld allows), the
// change and its save, then the set event; whether it was selected.
bool Select(PlayerData* data, const std::vector<int> PlayerData::*owned, int PlayerData::*selected, int id,
            GameEvent unload, GameEvent set, bool unloadZero = true) {
    // A null record is accepted so that callers can pass the result of Record straight in. An id
    // that is not owned is refused before any event, which leaves the old choice in place.
    if (!data || !Contains(data->*owned, id)) return false;
    int old = data->*selected;
    // The unload event runs while the record still names the old id. For trails, going from 0 to 3
    // raises just the set event; going from 3 to 5 raises unload with 3, then set with 5. Choosing
    // the current id again runs through the same steps.
    if (unloadZero || old != 0) EventMgr::Tigger(unload, old);
    data->*selected = id;
    // Saved before the set event, so a listener that reads the store finds the new id already in
    // place and written.
    UserDataMgr::Save_PlayerData();
    EventMgr::Tigger(set, id);
    return true;
}

// Adds id to an owned list: its save and its event; nothing when already owned. Whether it was added.
bool Own(PlayerData* data, std::vector<int> PlayerData::*owned, int id, GameEvent added) {
    if (!data || !AddUnique(data->*owned, id)) return false;
    UserDataMgr::Save_PlayerData();
    EventMgr::Tigger(added, id);
    return true;
}

}  // namespace

void UserDataMgr::SetTabel(int tableID) {
    // Attribution follows an accepted selection; a table that is not owned sends nothing.
    if (Select(Record("SetTabel"), &PlayerData::HaveTableSet, &PlayerData::NowTableID, tableID,
               GameEvent::PO_UnloadTable, GameEvent::PO_SetTable))
        StoreAttribution::Send(StoreAttributionEvent::SetTable, tableID);
}

void UserDataMgr::AddField(int fieldID) {
    if (Own(Record("AddField"), &PlayerData::HaveFieldSet, fieldID, GameEvent::PO_AddField))
        StoreAttribution::Send(StoreAttributionEvent::AddField, fieldID);
}

void UserDataMgr::SetField(int fieldID) {
    if (Select(Record("SetField"), &PlayerData::HaveFieldSet, &PlayerData::NowFieldID, fieldID,
               GameEvent::PO_UnloadField, GameEvent::PO_SetField))
        StoreAttribution::Send(StoreAttributionEvent::SetField, fieldID);
}

void UserDataMgr::AddTaini(int tainiID) {
    Own(Record("AddTaini"), &PlayerData::HaveTainiSet, tainiID, GameEvent::PO_AddTaini);
}

void UserDataMgr::SetTaini(int tainiID) {
    Select(Record("SetTaini"), &PlayerData::HaveTainiSet, &PlayerData::NowTainiID, tainiID,
           GameEvent::PO_UnloadTaini, GameEvent::PO_SetTaini);
}

void UserDataMgr::AddTrailing(int trailingID) {
    Own(Record("AddTrailing"), &PlayerData::HaveTrailingSet, trailingID, GameEvent::PO_AddTrailing);
}

void UserDataMgr::SetTrailing(int trailingID) {
    // No trail taken off when none was selected.
    Select(Record("SetTrailing"), &PlayerData::HaveTrailingSet, &PlayerData::NowTrailingID, trailingID,
           GameEvent::PO_UnloadTrailing, GameEvent::PO_SetTrailing, false);
}

void UserDataMgr::AddCuePrompt(int cueID) {
    ::PlayerData* data = Record("AddCuePrompt");
    // Just the first mark of a cue is written; marking it again costs no save.
    if (data && AddUnique(data->CueUnlockPromptSet, cueID)) Save_PlayerData();
}

void UserDataMgr::AddTablePropmt(int tableID) {
    ::PlayerData* data = Record("AddTablePropmt");
    if (data && AddUnique(data->TableUnlockPrompptSet, tableID)) Save_PlayerData();
}

void UserDataMgr::SetNewCuePrompt(bool isShow) {
    ::PlayerData* data = Record("SetNewCuePrompt");
    if (!data) return;
    data->ShowNewCuePrompt = isShow;
    Save_PlayerData();
}

void UserDataMgr::SetNewTablePrompt(bool isShow) {
    ::PlayerData* data = Record("SetNewTablePrompt");
    if (!data) return;
    data->ShowNewTablePrompt = isShow;
    Save_PlayerData();
}

void UserDataMgr::AddOpenUI(UIType uiType) {
    ::PlayerData* data = Record("AddOpenUI");
    // The event goes out the first time a UI type is added; later calls for it return here.
    if (!data || !AddUnique(data->OpenUISet, uiType)) return;
    Save_PlayerData();
    EventMgr::Tigger(GameEvent::PO_AddOpenUI, uiType);
}

namespace {

// The decimal id of an item row's Value; nullopt (logged) when it is not one.
std::optional<int> IdOfValue(const GameItemConfig& row) {
    const std::string& text = row.Value;
    int id = 0;
    // from_chars skips no leading blanks, takes no plus sign and reports a number too large for
    // int as an error. It stops at the first foreign character without an error, so the end
    // pointer is checked too: "12" gives 12, while "12a" would parse as 12 but is refused because
    // the end stops at the "a".
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        engine::Log::Errorf("L_GameItem: item {} names no id (\"{}\")", row.ItemID, text);
        return std::nullopt;
    }
    return id;
}

}  // namespace

void UserDataMgr::OnBagItemGranted(int itemID, int64_t num) {
    // The amount matters just for its sign: a grant of 5 makes the item owned exactly as a grant
    // of 1 does.
    if (num <= 0) return;
    auto row = LocalData_Item::Instance().GetGameItemConfig(itemID);
    if (!row) return;
    switch (row->GameItemType) {
        case GameItemType::Cue:
            if (auto cue = IdOfValue(*row)) AddCue(*cue);
            break;
        case GameItemType::Table:
            // A table's id comes from the item id, not from the row's Value: item TableItemBase +
            // 3 is table 3. Item ids of this type must therefore keep that offset.
            AddTable(itemID - GameItemIds::TableItemBase);
            // Called whatever AddTable returned, so a table that was owned but not yet recorded as
            // bought still gets its purchase mark.
            BuyTable(itemID - GameItemIds::TableItemBase);
            break;
        case GameItemType::Trailing:
            if (auto trail = IdOfValue(*row)) AddTrailing(*trail);
            break;
        case GameItemType::Taini:
            if (auto cloth = IdOfValue(*row)) AddTaini(*cloth);
            break;
        default:
            break;
    }
}

// ---- reward records ----

void UserDataMgr::ReceiveWeekLoginReward(int day) {
    ::PlayerData* data = Record("ReceiveWeekLoginReward");
    // A day taken before leaves the time stamp alone, so repeating it does not put off the next
    // reward.
    if (!data || !AddUnique(data->ReceiveWeekLoginDay, day)) return;
    data->LastReceiveWeekLoginTime = engine::Clock::Now();
    Save_PlayerData();
}

bool UserDataMgr::IsCanReceiveWeekLoginReward() {
    ::PlayerData* data = Record("IsCanReceiveWeekLoginReward");
    // Counts the days taken, not which ones: with a table of 7 rows, the seventh entry in
    // ReceiveWeekLoginDay ends the rewards for good.
    if (!data ||
        data->ReceiveWeekLoginDay.size() >= LocalData_Activity::Instance().weekLoginConfigList.size())
        return false;
    // A difference of zero or below gives false, so a clock set back to before the last reward
    // opens nothing.
    return Tools::GetTimeDifferDay(engine::Clock::Now(), data->LastReceiveWeekLoginTime) > 0;
}

void UserDataMgr::SetDiceRewardPool(
    const engine::OrderedMap<DiceRewardPoolType, WholeDefine::KeyValue>& pool) {
    ::PlayerData* data = Record("SetDiceRewardPool");
    if (!data) return;
    // The reset time and the new pool go out in one save, so the stored text does not hold one
    // without the other.
    data->LastResetDiceRewardPoolTime = engine::Clock::Now();
    data->DiceRewardPoolDict = pool;
    Save_PlayerData();
}

namespace {

// Appends a throw and drops the oldest from the front. The list must belong to the current
// progress record, because the save writes that record and not the list passed in.
void AddThrow(std::vector<std::vector<int>>& records, const std::vector<int>& points) {
    records.push_back(points);
    // A loop rather than a single erase, so a longer list from a loaded record is cut down as
    // well. With 8 throws stored, a ninth makes 9 and the first one goes.
    while (records.size() > static_cast<size_t>(UserDataMgr::DiceRecordLimit))
        records.erase(records.begin());
    UserDataMgr::Save_PlayerData();
}

}  // namespace

void UserDataMgr::AddDiceRecord(const std::vector<int>& points) {
    if (::PlayerData* data = Record("AddDiceRecord")) AddThrow(data->DiceRecordList, points);
}

void UserDataMgr::AddChallengeDiceRecord(const std::vector<int>& points) {
    if (::PlayerData* data = Record("AddChallengeDiceRecord"))
        AddThrow(data->ChallengeDiceRecordList, points);
}

void UserDataMgr::ClearChallengeDiceRecord() {
    ::PlayerData* data = Record("ClearChallengeDiceRecord");
    if (!data) return;
    data->ChallengeDiceRecordList.clear();
    Save_PlayerData();
}

void UserDataMgr::SetNowDiceCount(int count) {
    ::PlayerData* data = Record("SetNowDiceCount");
    if (!data) return;
    data->NowDiceCount = count;
    Save_PlayerData();
}

void UserDataMgr::SetNextBreakCount(int count) {
    ::PlayerData* data = Record("SetNextBreakCount");
    if (!data) return;
    data->NextBreakCount = count;
    Save_PlayerData();
}

void UserDataMgr::AddBuildingChallengeCount(int buildingID) {
    ::PlayerData* data = Record("AddBuildingChallengeCount");
    if (!data) return;
    // The lookup creates the entry for a building not counted before, and the reference lets the
    // sum be written back without a second search.
    int& count = data->BuildingChallengeCountDict[buildingID];
    count = store_detail::SaturatingAdd(count, 1);
    Save_PlayerData();
}

int UserDataMgr::GetBuildingChallengeCount(int buildingID) {
    ::PlayerData* data = Record("GetBuildingChallengeCount");
    if (!data) return 0;
    // Searched with find so that asking about a building does not add an entry to the record.
    auto it = data->BuildingChallengeCountDict.find(buildingID);
    return it == data->BuildingChallengeCountDict.end() ? 0 : it->second;
}

void UserDataMgr::SetProductionRankingIndex(int ranking) {
    ::PlayerData* data = Record("SetProductionRankingIndex");
    if (!data) return;
    data->ProductionRankingIndex = ranking;
    Save_PlayerData();
}

// ---- tutorial, feature and mode flags ----

void UserDataMgr::AddGuideStep(GuideStep step) {
    ::PlayerData* data = Record("AddGuideStep");
    if (!data) return;
    // The result of AddUnique is not used: the record is saved also when the step was already
    // there.
    AddUnique(data->GuideStepSet, step);
    Save_PlayerData();
}

namespace {

// Sets a flag and saves; with onlyWhenChanged nothing is saved when it already held the value.
void SetFlag(PlayerData* data, bool PlayerData::*flag, bool value, bool onlyWhenChanged = false) {
    // A null record is accepted, as in Select and Own. Without onlyWhenChanged, setting a flag to
    // the value it already has still costs a full save.
    if (!data || (onlyWhenChanged && data->*flag == value)) return;
    data->*flag = value;
    UserDataMgr::Save_PlayerData();
}

}  // namespace

void UserDataMgr::SetPassShopGuide() {
    SetFlag(Record("SetPassShopGuide"), &PlayerData::isPassBall5, true);
}

void UserDataMgr::SetPassAwardGuide() {
    SetFlag(Record("SetPassAwardGuide"), &PlayerData::isPassReward, true);
}

void UserDataMgr::SetPassBossGuide() {
    SetFlag(Record("SetPassBossGuide"), &PlayerData::isPassBossStage, true);
}

void UserDataMgr::SetPassXingZuoGuide() {
    SetFlag(Record("SetPassXingZuoGuide"), &PlayerData::isPassXingZuoStage, true);
}

void UserDataMgr::SetPassGamblingGuide() {
    SetFlag(Record("SetPassGamblingGuide"), &PlayerData::isPassGambling, true);
}

void UserDataMgr::PassGameStartGuide() {
    // FirIntoGame is true until the start guide is passed, so passing it clears the flag, and
    // repeated calls save nothing.
    SetFlag(Record("PassGameStartGuide"), &PlayerData::FirIntoGame, false, true);
}

void UserDataMgr::SetIntoStage1() {
    SetFlag(Record("SetIntoStage1"), &PlayerData::FirstIntoStage1, true);
}

void UserDataMgr::SetStageEditorIsTrue() {
    SetFlag(Record("SetStageEditorIsTrue"), &PlayerData::isStageEditor, true, true);
}

void UserDataMgr::SetStageEditorIsFalse() {
    SetFlag(Record("SetStageEditorIsFalse"), &PlayerData::isStageEditor, false, true);
}

void UserDataMgr::ResertGameSetCameraTrue() {
    // The stored value is the opposite of the word in the name: this call puts false into
    // ResetGame, and ResertGameSetCameraFalse puts true.
    SetFlag(Record("ResertGameSetCameraTrue"), &PlayerData::ResetGame, false);
}

void UserDataMgr::ResertGameSetCameraFalse() {
    SetFlag(Record("ResertGameSetCameraFalse"), &PlayerData::ResetGame, true);
}

// The player state store: stage progress, stage modes and the daily counters.
#include "core/EventMgr.h"
#include "core/SingletonBase.h"
#include "data/StoreAttribution.h"
#include "data/StoreDetail.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_User.h"
#include "engine/core/Clock.h"

using store_detail::AddUnique;
using store_detail::Contains;
using store_detail::SaturatingAdd;

namespace {

// Holds the one scene-change callback. As a static inside the function it is built on first use,
// so it does not depend on the start-up order of other globals. The reference lets callers replace
// it.
UserDataMgr::SceneChangeTip& TipSlot() {
    static UserDataMgr::SceneChangeTip tip;
    return tip;
}

// Reads a map without adding the missing key, so getters leave the record unchanged. The key and
// the fallback must have exactly the map's types, since both take part in template deduction.
template <typename K, typename V>
V ValueOr(const engine::OrderedMap<K, V>& map, const K& key, V fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

// Keeps the best star per id in dict and describes the latest result in list as {id, old best, new
// best}. For stage 5, a first result of 2 gives {5, 0, 2}; then 3 gives {5, 2, 3}; then 1 leaves
// the list empty and the best at 3. No event is raised.
void UserDataMgr::SetBestStar(engine::OrderedMap<int, int>& dict, std::vector<int>& list, int id, int star) {
    // Emptied first, so a result that improves nothing leaves an empty list instead of the
    // previous improvement.
    list.clear();
    auto it = dict.find(id);
    if (it == dict.end()) {
        list = {id, 0, star};
        dict[id] = star;
    } else if (it->second < star) {
        // The list has to be filled before the next line overwrites the old best, or it would show
        // the new star twice.
        list = {id, it->second, star};
        it->second = star;
    }
    // Saved also when the best did not change, because the list may have been emptied.
    Save_PlayerData();
}

// ---- normal stages, map scenes and world map ----

void UserDataMgr::SetNormalStageProgress(int n) {
    ::PlayerData* data = Record("SetNormalStageProgress");
    // Progress goes only forward: an equal or lower stage is ignored without save or event, so
    // replaying an early stage does no harm to it.
    if (!data || n <= data->NormalStageProgress) return;
    data->NormalStageProgress = n;
    Save_PlayerData();
    EventMgr::Tigger(GameEvent::PO_SetNormalStageProgress, n);
}

void UserDataMgr::SetNormalStar(int stageID, int star) {
    if (::PlayerData* data = Record("SetNormalStar"))
        SetBestStar(data->NormalStarDict, data->NormalStarList, stageID, star);
}

int UserDataMgr::GetNormalStar(int stageID) {
    ::PlayerData* data = Record("GetNormalStar");
    // A stage without an entry gives 0, the same as a stage recorded with no stars.
    return data ? ValueOr(data->NormalStarDict, stageID, 0) : 0;
}

void UserDataMgr::SetNormalStarStageAllCombo(int stageID, bool isAllCombo) {
    ::PlayerData* data = Record("SetNormalStarStageAllCombo");
    if (!data) return;
    // The mark sticks: once true, a later call with false leaves it true. A first call with false
    // still creates an entry.
    auto it = data->NormalStarStageAllCombo.find(stageID);
    if (it == data->NormalStarStageAllCombo.end())
        data->NormalStarStageAllCombo[stageID] = isAllCombo;
    else if (!it->second)
        it->second = isAllCombo;
    // Saved at once so that the mark survives a game ended before the next save.
    Save_PlayerData();
}

bool UserDataMgr::GetNormalStarStageIsAllcombo(int stageID) {
    ::PlayerData* data = Record("GetNormalStarStageIsAllcombo");
    return data ? ValueOr(data->NormalStarStageAllCombo, stageID, false) : false;
}

void UserDataMgr::SetNodeAllComboList(int stageID, bool IsAllCombo) {
    ::PlayerData* data = Record("SetNodeAllComboList");
    if (!data) return;
    // A record that has no node list yet gets one with all nodes unmarked.
    if (data->NodeAllComboList.empty()) data->NodeAllComboList.assign(NodeCount, false);
    // Node ids start at 1 and the list at 0, so node 200 is index 199. The check keeps ids such as
    // 0 or 201 from writing outside the list.
    if (stageID < 1 || stageID > NodeCount) {
        engine::Log::Errorf("UserDataMgr.SetNodeAllComboList: ignored node id {} (nodes are 1 to {})",
                            stageID, NodeCount);
        return;
    }
    // A loaded list may be shorter than NodeCount; the added nodes start as false and the existing
    // marks stay.
    if (data->NodeAllComboList.size() < static_cast<size_t>(NodeCount))
        data->NodeAllComboList.resize(NodeCount, false);
    // Unlike the mark in NormalStarStageAllCombo, this one takes the given value as it is and can
    // go back to false.
    data->NodeAllComboList[static_cast<size_t>(stageID - 1)] = IsAllCombo;
    Save_PlayerData();
}

bool UserDataMgr::GetNodeIsAllCombo(int StageID) {
    ::PlayerData* data = Record("GetNodeIsAllCombo");
    if (!data) return false;
    if (data->NodeAllComboList.empty()) data->NodeAllComboList.assign(NodeCount, false);
    // Checked against the list's real size and not NodeCount, since a loaded list can be shorter.
    // Ids outside it count as not all-combo, without a log.
    if (StageID < 1 || static_cast<size_t>(StageID) > data->NodeAllComboList.size()) return false;
    return data->NodeAllComboList[static_cast<size_t>(StageID - 1)];
}

void UserDataMgr::AddReceiveStagePassReward(StageType type, int stageID) {
    ::PlayerData* data = Record("AddReceiveStagePassReward");
    // The index creates the list of a stage type on its first reward. The same stage id may appear
    // under several types, as each type has its own list.
    if (data && AddUnique(data->StagePassRewardDict[type], stageID)) Save_PlayerData();
}

bool UserDataMgr::IsReceiveStagePassReward(StageType type, int stageID) {
    ::PlayerData* data = Record("IsReceiveStagePassReward");
    if (!data) return false;
    // Uses find so that a query does not leave an empty list for the type in the record.
    auto it = data->StagePassRewardDict.find(type);
    return it != data->StagePassRewardDict.end() && Contains(it->second, stageID);
}

bool UserDataMgr::AddCup(int stage) {
    ::PlayerData* data = Record("AddCup");
    if (!data || Contains(data->CupSet, stage)) return false;
    // Attribution goes out before the cup enters the record, while the AddCup event waits until it
    // is saved. The check above keeps both to one per stage.
    StoreAttribution::Send(StoreAttributionEvent::GetCup, stage);
    data->CupSet.push_back(stage);
    Save_PlayerData();
    EventMgr::Tigger(GameEvent::AddCup, stage);
    return true;
}

void UserDataMgr::AddIntoSpecialStage(int id) {
    ::PlayerData* data = Record("AddIntoSpecialStage");
    if (data && AddUnique(data->IntoSpecialStageSet, id)) Save_PlayerData();
}

void UserDataMgr::AddGetFreeBallStage(int id) {
    ::PlayerData* data = Record("AddGetFreeBallStage");
    if (data && AddUnique(data->GetFreeBallStage, id)) Save_PlayerData();
}

void UserDataMgr::SetNowCountryID(int id) {
    ::PlayerData* data = Record("SetNowCountryID");
    if (!data) return;
    data->NowCountryID = id;
    Save_PlayerData();
}

void UserDataMgr::AddUnlockCityID(int id) {
    ::PlayerData* data = Record("AddUnlockCityID");
    if (data && AddUnique(data->CityUnLockIDSet, id)) Save_PlayerData();
}

void UserDataMgr::ChangeNowSceneId(int num) {
    ::PlayerData* data = Record("ChangeNowSceneId");
    if (!data) return;
    // num is a step and not a target, so a negative value goes back. The result is not compared
    // with UnlockSceneId.
    data->NowSceneId = SaturatingAdd(data->NowSceneId, num);
    Save_PlayerData();
}

void UserDataMgr::ChangeUnlockSceneId() {
    ::PlayerData* data = Record("ChangeUnlockSceneId");
    // Unlocks the next scene just while the player stands in the newest one. With both ids at 3,
    // both become 4; with the player in 2 and 3 unlocked, nothing happens.
    if (!data || data->UnlockSceneId != data->NowSceneId) return;
    ChangeNowSceneId(1);
    // This change has no save of its own; the SetSceneChangeFalse at the end writes it.
    data->UnlockSceneId = SaturatingAdd(data->UnlockSceneId, 1);
    // The tip must run before the flag is reset, because it is handed the current GotoNextScene.
    // With no tip installed the scene is unlocked all the same.
    if (const SceneChangeTip& tip = TipSlot()) tip(data->NowSceneId, data->GotoNextScene);
    SetSceneChangeFalse();
}

void UserDataMgr::SetSceneChangeTip(SceneChangeTip tip) {
    // The callback that empties the slot is registered when the slot is empty, so replacing an
    // installed tip does not register it again. Once the slot has been emptied, the next tip
    // registers it anew.
    if (!TipSlot()) SingletonBaseRegistry::Register([] { TipSlot() = nullptr; });
    TipSlot() = std::move(tip);
}

bool UserDataMgr::HasSceneChangeTip() {
    return static_cast<bool>(TipSlot());
}

void UserDataMgr::SetSceneChangeTrue() {
    ::PlayerData* data = Record("SetSceneChangeTrue");
    if (!data) return;
    // ChangeUnlockSceneId passes this flag to the tip and then clears it, so it has to be set
    // before that call.
    data->GotoNextScene = true;
    Save_PlayerData();
}

void UserDataMgr::SetSceneChangeFalse() {
    ::PlayerData* data = Record("SetSceneChangeFalse");
    if (!data) return;
    data->GotoNextScene = false;
    Save_PlayerData();
}

void UserDataMgr::SetUnLockBoss() {
    ::PlayerData* data = Record("SetUnLockBoss");
    if (!data) return;
    data->IsUnLockBoss = true;
    Save_PlayerData();
}

// ---- boss stages ----

void UserDataMgr::SetBossStar(int bossID, int star) {
    if (::PlayerData* data = Record("SetBossStar"))
        SetBestStar(data->BossStarDict, data->BossStarList, bossID, star);
}

int UserDataMgr::GetBossStar(int bossID) {
    ::PlayerData* data = Record("GetBossStar");
    return data ? ValueOr(data->BossStarDict, bossID, 0) : 0;
}

int UserDataMgr::GetBossTotalStar() {
    ::PlayerData* data = Record("GetBossTotalStar");
    if (!data) return 0;
    int total = 0;
    // Sums the best star of each boss, so replays with a lower result do not change the total.
    for (const auto& [boss, star] : data->BossStarDict)
        total = SaturatingAdd(total, star);
    return total;
}

void UserDataMgr::AddReceiveBossReward(int bossID, int star) {
    ::PlayerData* data = Record("AddReceiveBossReward");
    if (!data) return;
    std::vector<int>& levels = data->RewardBossRewardDict[bossID];
    // Taking a level also marks the ones below it: star 3 records 1, 2 and 3, and
    // BossRewardIsReceive then answers true for each. A star of 0 or less marks none.
    for (int level = 1; level <= star; ++level)
        AddUnique(levels, level);
    Save_PlayerData();
}

bool UserDataMgr::BossRewardIsReceive(int bossID, int star) {
    ::PlayerData* data = Record("BossRewardIsReceive");
    if (!data) return false;
    auto it = data->RewardBossRewardDict.find(bossID);
    return it != data->RewardBossRewardDict.end() && Contains(it->second, star);
}

void UserDataMgr::AddReceiveBossChest(int chestID) {
    ::PlayerData* data = Record("AddReceiveBossChest");
    if (!data) return;
    // Appended without a duplicate check, because GetLastReceiveBossChestID reads the end of the
    // list as the latest chest. Sorting the list would break that.
    data->ReceiveBossChestList.push_back(chestID);
    Save_PlayerData();
}

int UserDataMgr::GetLastReceiveBossChestID() {
    ::PlayerData* data = Record("GetLastReceiveBossChestID");
    // -1 stands for no chest received and also for a record not yet loaded.
    return data && !data->ReceiveBossChestList.empty() ? data->ReceiveBossChestList.back() : -1;
}

void UserDataMgr::AddBossUnlockPrompt(int bossId) {
    ::PlayerData* data = Record("AddBossUnlockPrompt");
    if (data && AddUnique(data->UnlockBossPromptList, bossId)) Save_PlayerData();
}

void UserDataMgr::SetBossUnlockStage(int bossId) {
    ::PlayerData* data = Record("SetBossUnlockStage");
    if (!data) return;
    // An id of 0 is stored as the first boss stage, 10001; other ids are stored as given, without
    // a range check.
    data->UnlockBossStageID = bossId == 0 ? FirstBossStageID : bossId;
    Save_PlayerData();
}

void UserDataMgr::SetUnlockBossStageTrue() {
    if (::PlayerData* data = Record("SetUnlockBossStageTrue")) data->isUnlockBossStage = true;
}

void UserDataMgr::SetUnlockBossStageFalse() {
    if (::PlayerData* data = Record("SetUnlockBossStageFalse")) data->isUnlockBossStage = false;
}

void UserDataMgr::SetBOSSIcon(const std::string& icon) {
    ::PlayerData* data = Record("SetBOSSIcon");
    if (!data) return;
    data->BOSSIcon = icon;
    Save_PlayerData();
}

void UserDataMgr::SetBOSSCue(const std::string& cue) {
    ::PlayerData* data = Record("SetBOSSCue");
    if (!data) return;
    data->BOSSCue = cue;
    Save_PlayerData();
}

// ---- AI duels ----

void UserDataMgr::SetAIStageUID(int id) {
    ::PlayerData* data = Record("SetAIStageUID");
    if (!data) return;
    data->AIStageUID = id;
    Save_PlayerData();
}

void UserDataMgr::SetAIStageStar(int AIStageID, int isGetStar) {
    // isGetStar is a star count, compared as a number with the best so far, not a yes or no.
    if (::PlayerData* data = Record("SetAIStageStar"))
        SetBestStar(data->AIStarDict, data->AIStarList, AIStageID, isGetStar);
}

int UserDataMgr::GetAIStar(int AIStageID) {
    ::PlayerData* data = Record("GetAIStar");
    return data ? ValueOr(data->AIStarDict, AIStageID, 0) : 0;
}

void UserDataMgr::SetISTurnPlayerHit(bool b) {
    ::PlayerData* data = Record("SetISTurnPlayerHit");
    if (!data) return;
    data->IsTurnPlayerHit = b;
    Save_PlayerData();
}

// ---- constellation stages ----

std::vector<bool>* UserDataMgr::ConstellationFlags(std::vector<bool>& list, int stageID, const char* what) {
    // Shared guard of the two setters: what puts the calling operation's name in the log, and null
    // tells the caller to leave without saving.
    if (stageID < 1 || stageID > ConstellationCount) {
        engine::Log::Errorf("UserDataMgr.{}: ignored constellation id {} (constellations are 1 to {})", what,
                            stageID, ConstellationCount);
        return nullptr;
    }
    // Grown only once the id is known to be valid, so the caller can index with StageID - 1 right
    // away. Constellations added here start as false.
    if (list.size() < static_cast<size_t>(ConstellationCount)) list.resize(ConstellationCount, false);
    return &list;
}

namespace {

// The reading side neither logs nor grows the list: an id outside it, or a list still empty, reads
// as false.
bool FlagAt(const std::vector<bool>& list, int stageID) {
    return stageID >= 1 && static_cast<size_t>(stageID) <= list.size() &&
           list[static_cast<size_t>(stageID - 1)];
}

}  // namespace

void UserDataMgr::SetConstellList(int StageID, bool flag) {
    ::PlayerData* data = Record("SetConstellList");
    if (!data) return;
    auto* list = ConstellationFlags(data->ConstellList, StageID, "SetConstellList");
    if (!list) return;
    (*list)[static_cast<size_t>(StageID - 1)] = flag;
    Save_PlayerData();
}

bool UserDataMgr::GetConstellList(int StageID) {
    ::PlayerData* data = Record("GetConstellList");
    return data && FlagAt(data->ConstellList, StageID);
}

void UserDataMgr::SetRewardConstellList(int StageID) {
    ::PlayerData* data = Record("SetRewardConstellList");
    if (!data) return;
    // The same guard as in SetConstellList, on a separate list. A reward mark is only ever set to
    // true here, so it takes no flag.
    auto* list = ConstellationFlags(data->RewardConstellList, StageID, "SetRewardConstellList");
    if (!list) return;
    (*list)[static_cast<size_t>(StageID - 1)] = true;
    Save_PlayerData();
}

bool UserDataMgr::GetRewardConstellList(int StageID) {
    ::PlayerData* data = Record("GetRewardConstellList");
    return data && FlagAt(data->RewardConstellList, StageID);
}

void UserDataMgr::SetNowConstellationSatageID(int id) {
    ::PlayerData* data = Record("SetNowConstellationSatageID");
    if (!data) return;
    data->NowConstellationSatageID = id;
    Save_PlayerData();
}

void UserDataMgr::SetNowOpenZXStageID(int id) {
    ::PlayerData* data = Record("SetNowOpenZXStageID");
    if (!data) return;
    data->NowOpenXZStageID = id;
    Save_PlayerData();
}

void UserDataMgr::SetOpenConstellation() {
    ::PlayerData* data = Record("SetOpenConstellation");
    if (!data) return;
    data->IsOpenSpecialStage = true;
    Save_PlayerData();
}

void UserDataMgr::SetAllStageOK() {
    ::PlayerData* data = Record("SetAllStageOK");
    if (!data) return;
    data->AllStageOK = true;
    Save_PlayerData();
}

void UserDataMgr::SetIsSpecialStageFailTrue() {
    ::PlayerData* data = Record("SetIsSpecialStageFailTrue");
    if (!data) return;
    data->isSpecialStageFail = true;
    Save_PlayerData();
}

void UserDataMgr::SetIsSpecialStageFailFalse() {
    ::PlayerData* data = Record("SetIsSpecialStageFailFalse");
    if (!data) return;
    data->isSpecialStageFail = false;
    Save_PlayerData();
}

void UserDataMgr::AddChallengeTime(int time) {
    ::PlayerData* data = Record("AddChallengeTime");
    if (!data) return;
    // time is a number of challenges to add, and a negative one takes them away. The sum is not
    // held to Default_ChallengeMaxCount, so a surplus is possible.
    data->NowChallengeCount = SaturatingAdd(data->NowChallengeCount, time);
    Save_PlayerData();
}

void UserDataMgr::SetLastLoginTime() {
    ::PlayerData* data = Record("SetLastLoginTime");
    // A day gone by is left for GetNowChallengeCount to see.
    if (!data || ADayHasPassed(data->LastLoginConstellationTime)) return;
    // Within the day, each call moves the stamp, so the 24 hours run from the latest login: logins
    // at 10:00 and 20:00 make the refill due at 20:00 the next day.
    data->LastLoginConstellationTime = engine::Clock::Now();
    Save_PlayerData();
}

int UserDataMgr::GetNowChallengeCount() {
    ::PlayerData* data = Record("GetNowChallengeCount");
    if (!data) return 0;
    // The refill lifts the count to the maximum but does not lower a surplus. Were the maximum 5,
    // a count of 2 would become 5, while 8 would stay 8 with the stamp unmoved, so the refill
    // would still be due once the count fell to 5.
    if (ADayHasPassed(data->LastLoginConstellationTime) &&
        data->NowChallengeCount <= LocalData_User::Default_ChallengeMaxCount) {
        data->NowChallengeCount = LocalData_User::Default_ChallengeMaxCount;
        data->LastLoginConstellationTime = engine::Clock::Now();
        Save_PlayerData();
    }
    return data->NowChallengeCount;
}

void UserDataMgr::SetLastChallengeConstellationTime() {
    ::PlayerData* data = Record("SetLastChallengeConstellationTime");
    if (!data) return;
    data->LastChallengeConstellationTime = engine::Clock::Now();
    Save_PlayerData();
}

engine::DateTime UserDataMgr::GetLastChallengeConstellationTime() {
    ::PlayerData* data = Record("GetLastChallengeConstellationTime");
    if (!data) return {};
    // Reading can change the record: a stamp a day old or more is replaced by the present time and
    // saved, and that new time is what the caller gets.
    if (ADayHasPassed(data->LastChallengeConstellationTime)) {
        data->LastChallengeConstellationTime = engine::Clock::Now();
        Save_PlayerData();
    }
    return data->LastChallengeConstellationTime;
}

void UserDataMgr::SetAlreadyChallengeConstellation() {
    ::PlayerData* data = Record("SetAlreadyChallengeConstellation");
    // Saves on the first call only. The time stamp is not touched here;
    // SetLastChallengeConstellationTime sets it.
    if (!data || data->alreadyChallengeConstellation) return;
    data->alreadyChallengeConstellation = true;
    Save_PlayerData();
}

bool UserDataMgr::GetAlreadyChallengeConstellation() {
    ::PlayerData* data = Record("GetAlreadyChallengeConstellation");
    if (!data) return false;
    // The flag lapses a day after the stamp, not a day after it was set. The stamp then moves to
    // now, which starts the next 24 hours.
    if (ADayHasPassed(data->LastChallengeConstellationTime)) {
        data->alreadyChallengeConstellation = false;
        data->LastChallengeConstellationTime = engine::Clock::Now();
        Save_PlayerData();
    }
    return data->alreadyChallengeConstellation;
}

// ---- daily ad-refresh counters ----

void UserDataMgr::CheckConAdsRefreshDic() {
    ::PlayerData* data = Record("CheckConAdsRefreshDic");
    // A dictionary that has entries is left alone, even if it lacks one of the three types, so
    // counts in use are not reset.
    if (!data || (data->conAdsRefreshDic && !data->conAdsRefreshDic->empty())) return;
    auto& counters = data->conAdsRefreshDic.emplace();
    counters[ConAdsRefreshType::refresh_challenge] =
        ConAdsRefreshData(LocalData_User::RefreshChallengeMaxCount, 0);
    counters[ConAdsRefreshType::refresh_hp] = ConAdsRefreshData(LocalData_User::RefreshHpMaxCount, 0);
    counters[ConAdsRefreshType::refresh_restart] =
        ConAdsRefreshData(LocalData_User::RefreshRestartMaxCount, 0);
    Save_PlayerData();
}

namespace {

// Gives a pointer into the record, so a change through it is a change to the progress data and
// still needs a save. Null means no dictionary or no entry for the type.
ConAdsRefreshData* Counter(PlayerData& data, ConAdsRefreshType type) {
    if (!data.conAdsRefreshDic) return nullptr;
    auto it = data.conAdsRefreshDic->find(type);
    return it == data.conAdsRefreshDic->end() ? nullptr : &it->second;
}

}  // namespace

int UserDataMgr::GetCurrentAdsRefreshCount(ConAdsRefreshType type) {
    // Must come before the lookup, since Counter finds nothing until the dictionary has been
    // filled.
    CheckConAdsRefreshDic();
    ::PlayerData* data = Record("GetCurrentAdsRefreshCount");
    ConAdsRefreshData* counter = data ? Counter(*data, type) : nullptr;
    if (!counter) return 0;
    // Each type has its own stamp and starts a new day by itself, when it is next asked for.
    if (ADayHasPassed(counter->lastRefreshTime)) {
        // A new day of whichever type is asked also refills the challenges, but just from a count
        // of 2 or less; a count of 3 stays. LastLoginConstellationTime is not moved by this.
        if (data->NowChallengeCount <= 2) data->NowChallengeCount = LocalData_User::Default_ChallengeMaxCount;
        counter->currentRefreshCount = 0;
        counter->lastRefreshTime = engine::Clock::Now();
        Save_PlayerData();
    }
    return counter->currentRefreshCount;
}

int UserDataMgr::GetAvailableAdsRefreshCount(ConAdsRefreshType type) {
    // Asked first because it may start a new day and set the used count to 0. With a maximum of 5
    // and 2 used, 3 are left.
    int current = GetCurrentAdsRefreshCount(type);
    ::PlayerData* data = Record("GetAvailableAdsRefreshCount");
    ConAdsRefreshData* counter = data ? Counter(*data, type) : nullptr;
    // The count is widened to 64 bits before the minus sign, so negating it cannot overflow. The
    // result has no floor at 0: a count above the maximum gives a negative number.
    return counter ? SaturatingAdd(counter->maxRefreshCount, -static_cast<int64_t>(current)) : 0;
}

void UserDataMgr::AddAdsRefreshCount(ConAdsRefreshType type) {
    CheckConAdsRefreshDic();
    ::PlayerData* data = Record("AddAdsRefreshCount");
    if (!data || !Counter(*data, type)) return;
    // Taken through the getter so that the day's reset comes first: yesterday's 4 becomes 0 and is
    // then stored as 1. The maximum is not checked, so callers have to ask
    // GetAvailableAdsRefreshCount beforehand.
    int current = GetCurrentAdsRefreshCount(type);
    Counter(*data, type)->currentRefreshCount = SaturatingAdd(current, 1);
    Save_PlayerData();
}

void UserDataMgr::UpdateAdsRefreshCount(ConAdsRefreshType type) {
    // A second name for AddAdsRefreshCount; calling both counts two refreshes.
    AddAdsRefreshCount(type);
}

void UserDataMgr::AdsAddTime(int64_t n) {
    // n is not stored; it travels with the event for the listeners to apply. Whatever its size, a
    // value other than 0 counts as one refresh.
    if (n == 0 || !Record("AdsAddTime")) return;
    AddAdsRefreshCount(ConAdsRefreshType::refresh_challenge);
    EventMgr::Tigger(GameEvent::PO_AdsAddTime, n);
}

void UserDataMgr::PlayerAgain() {
    // Checked up front so that no ConPlayAgain goes out without a record. The counter is the one
    // AdsAddTime uses, so both draw on the same daily number.
    if (!Record("PlayerAgain")) return;
    AddAdsRefreshCount(ConAdsRefreshType::refresh_challenge);
    EventMgr::Tigger(GameEvent::ConPlayAgain);
}

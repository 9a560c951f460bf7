/*
 * Rolls a chest's contents by weight and pays each hit out as it is drawn. Init loads the four
 * tables and then the saved record, or builds a new one; before it runs, tables and counts are
 * empty. OpenTreasureChest is the main path: check the opens left, parse the probability rows,
 * draw, grant, then count the open down and save. Backend hits go through a saved pending list
 * that replies shorten and a login resends. Placeholder words in the rows resolve through a saved
 * map, which GetFragmentType moves on once a cue is complete.
 */
#include "rewards/chests/TreasureChest.h"

#include <algorithm>
#include <deque>
#include <map>

#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "core/TextParse.h"
#include "data/UserDataTools.h"
#include "data/config/GameConfigPath.h"
#include "data/config/GameItemConfig.h"
#include "data/config/LocalData_CueInfo.h"
#include "data/io/JsonTools.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"
#include "script/Knapsack.h"
#include "script/LuaTools.h"
#include "services/NetWorkMgr.h"

namespace {

void Say(std::string_view message) {
    DebugTools::Log(DebugLogType::TreasureChest, message);
}

// The table's list, empty when the resource is missing or does not read.
template <typename Model, typename Row>
std::vector<Row> LoadTable(const std::string& path, std::vector<Row> Model::*list) {
    auto model = JsonTools::DecodeResourceJson<Model>(path);
    return model ? std::move((*model).*list) : std::vector<Row>{};
}

// Text that is not a number reads as 0, so an entry with a malformed weight can never be drawn.
int ToInt(std::string_view text) {
    return ParseInt32(text).value_or(0);
}

// SendGrant treats any id that is neither gold nor diamonds as points, so this filter must stay in
// step with its branches.
bool IsBackendItem(int id) {
    return id == GameItemIds::Gold || id == GameItemIds::Diamonds || id == GameItemIds::Points;
}

}  // namespace

// The tables load before the save because both branches below walk them: one copies saved counts
// into the chest rows, the other builds the counts and the placeholder map from them.
void TreasureChest::Init() {
    GameItemInfoList.clear();
    treasureChestItems = LoadTable(GameConfigPath::TREASURECHESTSBOX, &TreasureChestModel::treasureChests);
    treasureChestProbabilityItems = LoadTable(GameConfigPath::TREASURECHESTPROBABILITY,
                                              &TreasureChestProbability::treasureChestProbability);
    spareItems = LoadTable(GameConfigPath::SPARES, &Spares::spares);
    treasureChestProbability2SparesItems =
        LoadTable(GameConfigPath::TREASURECHESTPROBABILITY2SPARES,
                  &TreasureChestProbability2Spares::treasureChestProbability2Spares);
    if (auto saved = GetUserData()) {
        userTreasureChestData = std::move(*saved);
        for (TreasureChestItem& row : treasureChestItems) {
            auto it = userTreasureChestData.num.find(row.id);
            // A chest added to the table after the save was made starts full.
            row.currentNum = it != userTreasureChestData.num.end() ? it->second : row.maxNum;
        }
    } else {
        CreateUserData();
    }
    // The handler outlives the service (the bus may go first at exit), so it checks the service's life.
    std::weak_ptr<int> life = life_;
    EventMgr::Add(GameEvent::LogInSuccess, engine::HandlerKey{this, "TreasureChest.OnLogin"},
                  [this, life](const std::any& arg) {
                      if (!life.expired()) OnLogin(arg);
                  });
    // If the account data is already there, the login event may have passed before the handler was
    // added, so the saved grants are sent here.
    if (NetWorkMgr::Instance().userNetData) SendPendingGrants();
}

// Starts a record with full counts and gives each placeholder its own cue. Cues leave their pool
// as they are assigned, so two placeholders never share a table entry: with spares 11 and 12 of
// one type, the first placeholder gets "11" and the second "12". A third would be logged and left
// out of the map.
void TreasureChest::CreateUserData() {
    userTreasureChestData = {};
    userTreasureChestData.lastTime = engine::Clock::Now();
    for (TreasureChestItem& row : treasureChestItems) {
        userTreasureChestData.num[row.id] = row.maxNum;
        row.currentNum = row.maxNum;
    }
    std::map<SpareType, std::deque<const SpareItem*>> pools;
    for (const SpareItem& spare : spareItems)
        pools[spare.type].push_back(&spare);
    for (const auto& placeholder : treasureChestProbability2SparesItems) {
        auto& pool = pools[placeholder.sparesType];
        if (pool.empty()) {
            engine::Log::Errorf("TreasureChest: no cue left in pool {} for {}",
                                static_cast<int>(placeholder.sparesType),
                                placeholder.treasureChestProbability);
            continue;
        }
        userTreasureChestData.sparesTypeDics[placeholder.treasureChestProbability] =
            std::to_string(pool.front()->fragmentID);
        pool.pop_front();
    }
    SaveUserData(userTreasureChestData);
}

// Two full days always refill, whatever the hour. Otherwise the hour must have reached 6: a last
// time of yesterday 23:00 refills today at 06:00 but not at 05:59, and a last time of 03:00 today
// also refills at 06:00, since the small hours still belong to the day before. A last date later
// than today's never refills.
bool TreasureChest::IsRefillDue(const engine::DateTime& last, const engine::DateTime& now) {
    if ((now - last).TotalDays() >= 2) return true;
    const engine::DateTime lastDate = last.Date();
    const engine::DateTime nowDate = now.Date();
    if (lastDate == nowDate) return last.Hour() <= kLatestEarlyHour && now.Hour() >= kRefillHour;
    return lastDate < nowDate && now.Hour() >= kRefillHour;
}

void TreasureChest::UpdateTreasureChestStatus() {
    const engine::DateTime now = engine::Clock::Now();
    if (IsRefillDue(userTreasureChestData.lastTime, now)) {
        userTreasureChestData.lastTime = now;
        // Clearing first drops the counts of chests that are no longer in the table.
        userTreasureChestData.num.clear();
        for (TreasureChestItem& row : treasureChestItems) {
            row.currentNum = row.maxNum;
            userTreasureChestData.num[row.id] = row.maxNum;
        }
        SaveUserData(userTreasureChestData);
    }
    EventMgr::Tigger(GameEvent::RefreshTreasureChest);
}

// The reference is to the live map, so later opens and refills show through it. The refresh event
// is raised before this returns, which means a handler of that event must not call back in here.
const std::map<int, int>& TreasureChest::GetTreasureChestStatus() {
    UpdateTreasureChestStatus();
    return userTreasureChestData.num;
}

// A chest without a saved count may open, as may one at -1; only a count of 0 or another negative
// number refuses.
bool TreasureChest::IsCanOpen(int id) const {
    auto it = userTreasureChestData.num.find(id);
    if (it == userTreasureChestData.num.end()) return true;
    return it->second == -1 || it->second > 0;
}

// The pointer goes into treasureChestItems and is valid only until that vector is loaded again.
TreasureChestItem* TreasureChest::GetTreasureChest(int id) {
    for (TreasureChestItem& row : treasureChestItems)
        if (row.id == id) return &row;
    engine::Log::Error("指定的宝箱ID不存在" + std::to_string(id));
    return nullptr;
}

// Turns a row's text into candidates. "1:5:100:30" gives type 1, id 5, 100 pieces, weight 30. An
// id that is not a number is looked up as a placeholder, so with cueA mapped to "57",
// "4:cueA:2:10" gives id 57. An unmapped placeholder is logged but keeps its place with id 0,
// which leaves the odds of the other entries unchanged.
std::vector<ProbabilityItem> TreasureChest::ParseEntries(const std::string& constance) const {
    std::vector<ProbabilityItem> entries;
    for (std::string_view entry : SplitText(constance, ',')) {
        auto fields = SplitText(entry, ':');
        if (fields.size() < 4) {
            engine::Log::Errorf("TreasureChest: the entry \"{}\" has no four fields", entry);
            continue;
        }
        ProbabilityItem item;
        item.type = ToInt(fields[0]);
        if (auto id = ParseInt32(fields[1])) {
            item.id = *id;
        } else {
            auto it = userTreasureChestData.sparesTypeDics.find(std::string(fields[1]));
            if (it == userTreasureChestData.sparesTypeDics.end())
                engine::Log::Errorf("TreasureChest: the placeholder {} stands for no cue", fields[1]);
            else
                item.id = ToInt(it->second);
        }
        item.num = ToInt(fields[2]);
        item.weight = ToInt(fields[3]);
        entries.push_back(item);
    }
    return entries;
}

// Each group of the chest is drawn "repeat" times, with the same entries available again on every
// draw, so one open can hit an entry more than once. Each hit is granted at once and recorded both
// in results and in GameItemInfoList.
void TreasureChest::OpenTreasureChest(int chestId, std::vector<TreasureChestResult>& results) {
    results.clear();
    if (!IsCanOpen(chestId)) {
        Say("宝箱已经不可以开启了");
        // Nothing of an earlier chest may be doubled after a refused open.
        GameItemInfoList.clear();
        return;
    }
    Say("宝箱可以开启了");
    const TreasureChestItem* chest = GetTreasureChest(chestId);
    GameItemInfoList.clear();
    if (chest) {
        for (std::string_view group : SplitText(chest->probabilityGroup, ',')) {
            const int groupId = ToInt(group);
            auto row =
                std::find_if(treasureChestProbabilityItems.begin(), treasureChestProbabilityItems.end(),
                             [groupId](const auto& item) { return item.id == groupId; });
            if (row == treasureChestProbabilityItems.end()) {
                engine::Log::Errorf("TreasureChest: chest {} names no probability row {}", chestId, groupId);
                continue;
            }
            for (int draw = 0; draw < row->repeat; ++draw) {
                // Parsing again for each draw lets a placeholder that was remapped in between take
                // effect on the next one.
                const std::vector<ProbabilityItem> entries = ParseEntries(row->constance);
                std::vector<int> weights;
                for (const ProbabilityItem& entry : entries)
                    weights.push_back(entry.weight);
                const int index = GetIndexByWeight(weights);
                // A row with no usable entries or no positive total weight yields no hit for this
                // draw.
                if (index == -1) continue;
                const ProbabilityItem& hit = entries[index];
                results.push_back({hit.type, hit.id, hit.num});
                AddToPackage(hit.type, hit.id, hit.num);
                GameItemInfoList.emplace_back(hit.type, hit.id, hit.num);
                CheckAutoCue();
            }
        }
    }
    auto count = userTreasureChestData.num.find(chestId);
    // Only a limited chest counts down and moves lastTime, which IsRefillDue measures from. The
    // row's currentNum is kept equal to the saved count because the window reads the row.
    if (count != userTreasureChestData.num.end() && count->second != -1) {
        --count->second;
        userTreasureChestData.lastTime = engine::Clock::Now();
        if (TreasureChestItem* row = GetTreasureChest(chestId)) row->currentNum = count->second;
    }
    SaveUserData(userTreasureChestData);
}

// Weights 30, 50, 20 give the sums 30, 80, 100. A draw of 29 picks index 0, while 30 picks index
// 1, because the sum must be greater than the draw. A weight of 0 adds nothing to the sum and is
// never picked; if all are 0, the result is -1.
int TreasureChest::GetIndexByWeight(const std::vector<int>& weights) {
    std::vector<int> sums;
    int total = 0;
    for (int weight : weights) {
        total += weight;
        sums.push_back(total);
    }
    if (sums.empty()) return -1;
    const int r = total > 0 ? engine::Random::Range(0, total) : 0;
    for (size_t i = 0; i < sums.size(); ++i)
        if (sums[i] > r) return static_cast<int>(i);
    return -1;
}

// The type selects the store and the id is checked within it. Types 3 and 4 put any id in the bag,
// while types 1 and 2 grant only the ids named here; other combinations grant nothing.
void TreasureChest::AddToPackage(int type, int id, int num) {
    switch (type) {
        case 1:
            if (IsBackendItem(id)) {
                GrantToBackend(id, num);
            } else if (id == GameItemIds::ChallengeTicket) {
                Say("玩家获得了门票" + std::to_string(num));
                LuaTools::Instance().AddChallengeTicket(num);
            }
            return;
        case 2: {
            const char* line = id == GameItemIds::Energy       ? "玩家获得了体力"
                               : id == GameItemIds::RegretBall ? "玩家获得了悔球"
                               : id == GameItemIds::Telescope  ? "玩家获得了延长线"
                                                               : nullptr;
            // This must come before the message is built, since appending to a null pointer is
            // undefined.
            if (!line) return;
            Say(line + std::to_string(num));
            Knapsack::Instance().AddPropToBag(GameItemType::Other, id, num);
            return;
        }
        case 3:
            Knapsack::Instance().AddPropToBag(GameItemType::Other, id, num);
            Say(engine::text::Format("玩家获得了球杆{0},数量{1}", id, num));
            return;
        case 4:
            Knapsack::Instance().AddPropToBag(GameItemType::Other, id, num);
            return;
        default:
            return;
    }
}

// The grant is saved before it is sent, so it survives if the game ends before the reply. Its
// serial is one above the highest still pending: 3 and 5 pending give 6, an empty list gives 1.
// SendGrant receives the local copy, which stays valid even if a reply erases the list entry
// during the call.
void TreasureChest::GrantToBackend(int id, int num) {
    PendingBackendGrant grant{1, id, num};
    for (const PendingBackendGrant& pending : userTreasureChestData.pendingGrants)
        grant.serial = std::max(grant.serial, pending.serial + 1);
    userTreasureChestData.pendingGrants.push_back(grant);
    SaveUserData(userTreasureChestData);
    SendGrant(grant);
}

void TreasureChest::SendGrant(const PendingBackendGrant& grant) {
    auto uid = NetWorkMgr::SavedAccountId();
    // Without an account the grant waits for the login that makes one.
    if (!uid) return;
    // Marked before the request goes out, so that SendPendingGrants skips it until a reply or a
    // failure clears the mark. A failure clears only the mark; the grant stays in the save for a
    // later send.
    inFlight_.insert(grant.serial);
    std::weak_ptr<int> life = life_;
    // The callbacks hold the serial by value, because the grant reference may be gone when they
    // run.
    const int serial = grant.serial;
    auto confirmed = [this, life, serial](int value) {
        if (!life.expired()) OnGrantConfirmed(serial, value);
    };
    auto failed = [this, life, serial] {
        if (!life.expired()) inFlight_.erase(serial);
    };
    NetWorkMgr& client = NetWorkMgr::Instance();
    if (grant.id == GameItemIds::Gold)
        client.AddGold(*uid, grant.num, confirmed, failed);
    else if (grant.id == GameItemIds::Diamonds)
        client.AddDiamond(*uid, grant.num, confirmed, failed);
    else
        client.AddPoint(*uid, grant.num, confirmed, failed);
}

// The serial finds the entry again, as its position may have changed since the send. A serial that
// is no longer pending was already confirmed and is ignored.
void TreasureChest::OnGrantConfirmed(int serial, int value) {
    inFlight_.erase(serial);
    auto& pending = userTreasureChestData.pendingGrants;
    auto it =
        std::find_if(pending.begin(), pending.end(), [serial](const auto& g) { return g.serial == serial; });
    if (it == pending.end()) return;
    // Copied out first, because erasing invalidates the iterator.
    const int id = it->id;
    pending.erase(it);
    SaveUserData(userTreasureChestData);
    const char* line = id == GameItemIds::Gold       ? "玩家获得了金币"
                       : id == GameItemIds::Diamonds ? "玩家获得了钻石"
                                                     : "玩家获得了积分";
    Say(line + std::to_string(value));
}

// Walks a copy, since a confirmation arriving during a send would erase from the list being
// walked.
void TreasureChest::SendPendingGrants() {
    const std::vector<PendingBackendGrant> pending = userTreasureChestData.pendingGrants;
    for (const PendingBackendGrant& grant : pending)
        if (!inFlight_.count(grant.serial)) SendGrant(grant);
}

void TreasureChest::OnLogin(const std::any&) {
    SendPendingGrants();
}

// Runs after each hit has reached the bag, so the count includes it. Nothing here remembers what
// was announced: a cue that stays at or above its price raises the event again on the next call.
void TreasureChest::CheckAutoCue() {
    auto ids = LuaTools::Instance().GetAllCueFragmentIDs();
    if (!ids) return;
    for (const std::string& id : *ids) {
        auto cue = LocalData_CueInfo::Instance().GetCueByFragmentID(id);
        if (!cue) continue;
        if (Knapsack::Instance().GetCueFragmentNum(ToInt(id)) >= cue->price)
            EventMgr::Tigger(GameEvent::GetNewCue, id);
    }
}

// Works in three passes: note the assigned cues and announce the complete ones, build pools from
// the rest, then remap. With spares 11, 12, 13 of one type, a on 11 (complete) and b on 12, the
// pool holds only 13, so a moves to 13.
void TreasureChest::GetFragmentType() {
    std::set<int> used;
    std::vector<std::string> completed;
    auto isComplete = [](int fragmentID) {
        auto cue = LocalData_CueInfo::Instance().GetCueByFragmentID(std::to_string(fragmentID));
        return cue && Knapsack::Instance().GetCueFragmentNum(fragmentID) >= cue->price;
    };
    for (const auto& [placeholder, fragment] : userTreasureChestData.sparesTypeDics) {
        const int id = ToInt(fragment);
        used.insert(id);
        if (isComplete(id)) {
            EventMgr::Tigger(GameEvent::GetNewCue, fragment);
            completed.push_back(placeholder);
        }
    }
    // Built only after the first pass has seen every placeholder; otherwise a cue held by a later
    // placeholder could be handed out twice.
    std::map<SpareType, std::deque<int>> pools;
    for (const SpareItem& spare : spareItems)
        if (!used.count(spare.fragmentID) && !isComplete(spare.fragmentID))
            pools[spare.type].push_back(spare.fragmentID);
    for (const std::string& placeholder : completed) {
        auto row = std::find_if(
            treasureChestProbability2SparesItems.begin(), treasureChestProbability2SparesItems.end(),
            [&](const auto& item) { return item.treasureChestProbability == placeholder; });
        if (row == treasureChestProbability2SparesItems.end()) continue;
        auto& pool = pools[row->sparesType];
        // With no cue left, the placeholder stays on its complete one.
        if (pool.empty()) continue;
        userTreasureChestData.sparesTypeDics[placeholder] = std::to_string(pool.front());
        pool.pop_front();
    }
    SaveUserData(userTreasureChestData);
}

// Init takes an empty result as a first run and creates a new record.
std::optional<UserTreasureChestData> TreasureChest::GetUserData() const {
    return UserDataTools::Instance().LoadDataFromFile<UserTreasureChestData>(
        GameConfigPath::USERTREASURECHESTDATA);
}

// Writes the whole record, so callers change userTreasureChestData first and save afterwards.
void TreasureChest::SaveUserData(const UserTreasureChestData& record) const {
    UserDataTools::Instance().SaveData2File(record, GameConfigPath::USERTREASURECHESTDATA);
}

/*
 * Keeps the day's quest state in PlayerPrefsDB tables and pays the rewards. The methods work on
 * the store, so the short-lived instances made by callers share one state. Start comes first: it
 * creates the tables and clears them on a new date. SetProcess and the two claim methods write
 * first and then send a record read back from the store, which the slots, the chests and the red
 * mark follow.
 */
#include "rewards/quests/QuestService.h"

#include "core/EventMgr.h"
#include "core/TextParse.h"
#include "data/PlayerPrefsDB.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "rewards/quests/QuestFactory.h"
#include "script/Knapsack.h"

namespace {

// Compares calendar dates, not time passed: 23:59 and 00:01 two minutes later differ, while 00:01
// and 23:59 of one date match.
bool SameDate(const engine::DateTime& a, const engine::DateTime& b) {
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

}  // namespace

void QuestService::Start() const {
    PlayerPrefsDB db;
    // Tables are created only when absent, so progress saved earlier in the day survives a
    // restart.
    if (!db.Exist<QuestProcess>()) db.CreateTable<QuestProcess>();
    if (!db.Exist<QuestBonusClaimed>()) db.CreateTable<QuestBonusClaimed>();
    if (!db.Exist<QuestPointBonusClaimed>()) db.CreateTable<QuestPointBonusClaimed>();
    if (!db.Exist<QuestLastResetTime>()) {
        db.CreateTable<QuestLastResetTime>();
        // The first start stamps the present time, so the date test below normally finds the same
        // day and clears nothing.
        db.Insert(QuestLastResetTime{1, engine::Clock::Now()});
    }
    std::optional<QuestLastResetTime> last = LastResetTime();
    // The stamp table exists but has no row. A new stamp is written and the counts are kept, since
    // there is no date to compare with.
    if (!last) {
        engine::Log::Error("astTime.LastTime.Hour is null");
        db.Insert(QuestLastResetTime{1, engine::Clock::Now()});
        return;
    }
    // Any other date, also an earlier one when the clock went back, starts a new day.
    if (!SameDate(last->LastTime, engine::Clock::Now())) Reset();
}

std::optional<QuestLastResetTime> QuestService::LastResetTime() const {
    auto rows = PlayerPrefsDB().Table<QuestLastResetTime>();
    if (!rows || rows->empty()) return std::nullopt;
    return rows->front();
}

void QuestService::Reset() const {
    PlayerPrefsDB db;
    db.ClearTable<QuestProcess>();
    db.ClearTable<QuestBonusClaimed>();
    db.ClearTable<QuestPointBonusClaimed>();
    // The new stamp belongs to the clearing: with the old date left in place, each further Start
    // of the day would wipe the progress again.
    db.Save(std::vector<QuestLastResetTime>{{1, engine::Clock::Now()}});
}

int QuestService::Process(int questId) const {
    auto row = PlayerPrefsDB().Select<QuestProcess>(questId);
    // A quest without a row has not been counted today and reads as 0.
    return row ? row->Process : 0;
}

// Takes the new total, not an increment. The row must be written before the event, because
// CreateQuestVO reads the count back from the store.
void QuestService::SetProcess(int questID, int process) const {
    PlayerPrefsDB().Insert(QuestProcess{questID, process});
    EventMgr::Tigger(GameEvent::QuestUpdate, QuestFactory::CreateQuestVO(questID));
}

bool QuestService::Complete(int questID, int conditionAmount) const {
    auto row = PlayerPrefsDB().Select<QuestProcess>(questID);
    // Without a row the quest is incomplete, even if its condition is 0.
    return row && row->Process >= conditionAmount;
}

bool QuestService::Claimed(int questID) const {
    // The row's existence is the claim; it holds no flag to test.
    return PlayerPrefsDB().Select<QuestBonusClaimed>(questID).has_value();
}

void QuestService::Claim(int questID) const {
    // Taken before anything is written: it decides whether the claim may go ahead and still
    // supplies the reward afterwards.
    const QuestVO before = QuestFactory::CreateQuestVO(questID);
    if (!before.Complete || before.Claimed) {
        engine::Log::Warningf("QuestService: quest {} is not complete or already claimed; nothing is paid",
                              questID);
        return;
    }
    // The claim is stored before the events and the payment, so a handler that claims the same
    // quest again is turned away by the check above. QuestReward goes out last, once the reward
    // has been handed to the bag.
    PlayerPrefsDB().Insert(QuestBonusClaimed{questID});
    EventMgr::Tigger(GameEvent::QuestUpdate, QuestFactory::CreateQuestVO(questID));
    Knapsack::Instance().AddPropToBag(GameItemType::Other, before.BonusID, before.BonusAmount);
    EventMgr::Tigger(GameEvent::QuestReward,
                     std::vector<WholeDefine::KeyValue>{{before.BonusID, before.BonusAmount}});
}

// Only claimed quests count, and each must still meet its condition. Claimed quests worth 10 and
// 20 points beside a finished but unclaimed one worth 50 give 30.
int QuestService::GetCurAllPoint() const {
    auto claimed = PlayerPrefsDB().Table<QuestBonusClaimed>();
    if (!claimed) return 0;
    auto quests = QuestFactory::QuestTable();
    int points = 0;
    for (const QuestBonusClaimed& row : *claimed) {
        const std::string key = std::to_string(row.QuestID);
        if (Complete(row.QuestID, quests->GetValue<int>(key, "conditionAmount")))
            points += quests->GetValue<int>(key, "questPoint");
    }
    return points;
}

// Sums the points of every quest in the table, claimed or not, which gives the points bar its full
// length.
int QuestService::PointLimit() const {
    auto quests = QuestFactory::QuestTable();
    int points = 0;
    for (const std::string& key : quests->Keys())
        points += quests->GetValue<int>(key, "questPoint");
    return points;
}

bool QuestService::PointBonusClaimed(int pointBonusID) const {
    return PlayerPrefsDB().Select<QuestPointBonusClaimed>(pointBonusID).has_value();
}

void QuestService::ClaimPointBonus(int questPointBonusID) const {
    const QuestPointBonusVO before = QuestFactory::CreatePointBonusVO(questPointBonusID);
    if (!before.Complete || before.Claimed) {
        engine::Log::Warningf(
            "QuestService: quest-point chest {} is not open or already claimed; nothing is paid",
            questPointBonusID);
        return;
    }
    PlayerPrefsDB().Insert(QuestPointBonusClaimed{questPointBonusID});
    // The event carries a record built after the insert, so the chest sees itself as claimed; the
    // rewards below still come from the earlier record.
    EventMgr::Tigger(GameEvent::QuestPointBonusUpdate, QuestFactory::CreatePointBonusVO(questPointBonusID));
    std::vector<WholeDefine::KeyValue> rewards = PointBonusRewards(before.BonusItems, before.BonusAmounts);
    Knapsack::Instance().AddPropsToBag(rewards);
    EventMgr::Tigger(GameEvent::QuestReward, rewards);
}

bool QuestService::HasCompleteQuest() const {
    auto counts = PlayerPrefsDB().Table<QuestProcess>();
    if (!counts) {
        engine::Log::Error("table = null");
        return false;
    }
    auto quests = QuestFactory::QuestTable();
    for (const QuestProcess& row : *counts) {
        const int condition = quests->GetValue<int>(std::to_string(row.QuestID), "conditionAmount");
        // The same test as Complete(), made on the row in hand to spare a second read. Quests
        // without a row are not visited, which agrees with Complete() calling them incomplete.
        if (row.Process >= condition && !Claimed(row.QuestID)) return true;
    }
    return false;
}

bool QuestService::HasCompleteQuestPointBonus() const {
    auto chests = QuestFactory::PointBonusTable();
    // Summed once ahead of the loop, because each call reads the claims and opens the quest table
    // again.
    const int points = GetCurAllPoint();
    for (const std::string& key : chests->Keys()) {
        auto id = ParseInt32(key);
        if (!id) continue;
        if (points >= chests->GetValue<int>(key, "questPoint") && !PointBonusClaimed(*id)) return true;
    }
    return false;
}

// Pairs the two lists by position: items "3,5" with amounts "10,20" give 3 -> 10 and 5 -> 20. It
// is all or nothing: lists of different length, or a part that is not a whole number as in "3,x",
// give an empty result and not the pairs read so far.
std::vector<WholeDefine::KeyValue> QuestService::PointBonusRewards(const std::string& items,
                                                                   const std::string& amounts) {
    const auto itemParts = SplitText(items, ',');
    const auto amountParts = SplitText(amounts, ',');
    std::vector<WholeDefine::KeyValue> pairs;
    if (itemParts.size() != amountParts.size()) {
        engine::Log::Errorf("QuestService: chest items \"{}\" and amounts \"{}\" differ in length", items,
                            amounts);
        return {};
    }
    for (size_t i = 0; i < itemParts.size(); ++i) {
        auto item = ParseInt32(itemParts[i]);
        auto amount = ParseInt32(amountParts[i]);
        if (!item || !amount) {
            engine::Log::Errorf("QuestService: chest items \"{}\" and amounts \"{}\" do not parse", items,
                                amounts);
            return {};
        }
        pairs.push_back({*item, *amount});
    }
    return pairs;
}

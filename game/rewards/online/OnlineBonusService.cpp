/*
 * Moves each bonus from running to completed to claimed by shifting its id between saved files. In
 * each step the files are changed first and the event is raised last, with a record built from the
 * new state, so listeners can take it as it is. The daily restart depends on a date kept in the
 * user data row.
 */
#include "rewards/online/OnlineBonusService.h"

#include <string>
#include <vector>

#include "core/EventMgr.h"
#include "data/UserDataDB.h"
#include "data/config/GameConfigPath.h"
#include "data/config/GameItemConfig.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "rewards/online/OnlineBonusDAL.h"
#include "rewards/online/OnlineBonusFactory.h"
#include "script/Knapsack.h"

namespace {

// Row "1" of "UserData.json", made with the lucky-ring defaults when missing.
UserDataPO UserDataRow() {
    UserDataDB db(GameConfigPath::DATAFILE_USERDATA);
    if (auto row = db.Get(OnlineBonusService::kUserDataRow)) return *row;
    UserDataPO row;
    row.UID = OnlineBonusService::kUserDataRow;
    row.curSpecialStageID = 1;
    row.LastSpecialStageTime = engine::DateTime(2000, 1, 1);
    // The row is stored at once, so even the question whether a reset is due can write the file.
    db.Add(row);
    return row;
}

}  // namespace

bool OnlineBonusService::IsResetDue() {
    // Dates are compared, not elapsed hours: a reset at 23:59 is due again at 00:01, while one at
    // 00:01 is not due at 23:59 that day. A clock set back to an earlier date counts as due too.
    return UserDataRow().LastOnlineBonusTime.Date() != engine::Clock::Now().Date();
}

void OnlineBonusService::ResetBonus(engine::DateTime) {
    OnlineBonusDAL dal;
    // All three files are emptied before the countdowns are added, so no bonus keeps a completed
    // or claimed entry from the previous round.
    dal.RemoveAllOnlineBonusDurationEntity();
    dal.RemoveAllCompletedOnlineBonusEntity();
    dal.RemoveAllClaimedData();
    for (const std::string& id : dal.GetBonusKeys())
        dal.AddOnlineBonusDurationEntity(id, dal.GetDuration(id));
    UserDataPO row = UserDataRow();
    // The date is stored last; if a due reset is interrupted before this, it remains due and runs
    // again.
    row.LastOnlineBonusTime = engine::Clock::Now();
    UserDataDB(GameConfigPath::DATAFILE_USERDATA).UpdateOnlineBonusTime(row);
}

bool OnlineBonusService::MinusAllOnlineBonus(float deltaTime) {
    // One read and one rewrite of the files for the whole tick (it runs every two seconds, in matches
    // too), then the finished bonuses announced in their order.
    const std::vector<std::string> finished = OnlineBonusDAL().MinusAllBonusDurationEntity(deltaTime);
    for (const std::string& bonusID : finished)
        EventMgr::Tigger(GameEvent::OnlineBonusComplete, OnlineBonusFactory::CreateVO(bonusID));
    return !finished.empty();
}

bool OnlineBonusService::ClaimOnlineBonus(const std::string& bonusID) {
    OnlineBonusDAL dal;
    if (dal.GetClaimedOnlineBonusEntity(bonusID)) {
        engine::Log::Error("已领取过了");
        return false;
    }
    if (dal.GetOnlineBonusDurationEntity(bonusID)) {
        engine::Log::Error("冷却还没有结束");
        return false;
    }
    if (!dal.GetCompletedOnlineBonusEntity(bonusID)) return false;
    // The claimed entry is written before the item is granted, so a repeated call stops at the
    // first check above instead of granting twice.
    dal.AddClaimedOnlineBonusEntity(bonusID);
    dal.RemoveCompletedOnlineBonusEntity(bonusID);
    Knapsack::Instance().AddPropToBag(GameItemType::Other, dal.GetItem(bonusID), dal.GetItemAmount(bonusID));
    EventMgr::Tigger(GameEvent::OnlineBonusUpdate, OnlineBonusFactory::CreateVO(bonusID));
    return true;
}

void OnlineBonusService::CompleteCD(const std::string& bonusID) {
    OnlineBonusDAL dal;
    // Ends one countdown whatever time it has left, with the same move and event as a countdown
    // that ran out.
    dal.RemoveOnlineBonusDurationEntity(bonusID);
    dal.AddCompletedOnlineBonusEntity(bonusID);
    EventMgr::Tigger(GameEvent::OnlineBonusComplete, OnlineBonusFactory::CreateVO(bonusID));
}

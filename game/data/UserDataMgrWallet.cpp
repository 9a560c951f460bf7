// The player state store: wallet and in-match aids.
#include <charconv>
#include <string>

#include "core/EventMgr.h"
#include "data/StoreDetail.h"
#include "data/UserDataMgr.h"
#include "data/config/GameItemConfig.h"
#include "data/config/LocalData_User.h"
#include "script/Knapsack.h"
#include "script/LuaTools.h"
#include "stages/config/Stage.h"
#include "stages/config/StageInPlay.h"

using store_detail::ReadWallet;
using store_detail::SaturatingAdd;

namespace {

// The count lives in the Lua bag, not in PlayerData, so the aid methods below call this after a
// change to see what the bag now holds.
int BagCount(int itemID) {
    return ReadWallet("UserDataMgr", [itemID] { return LuaTools::Instance().GetItemNumFromBag(itemID); });
}

// Whether the stage the match controller holds grants no gold from play: a reward stage replayed
// below the player's progress, or an AI stage already won with three stars.
bool StageHoldsBackGold(const PlayerData& data) {
    // With no current stage nothing is held back, so gold given outside a match passes.
    StageInPlayInfo inPlay = StageInPlay::Current();
    if (!inPlay.stage) return false;
    switch (inPlay.stage->Type) {
        case StageType::RewardStage: {
            const std::string& id = inPlay.nodeID;
            int node = 0;
            // The whole node ID has to read as a number. With NormalStageProgress at 10, "7" holds
            // gold back, "10" does not, and "7a" does not either, because parsing stops before the
            // end of the text.
            auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), node);
            return error == std::errc() && end == id.data() + id.size() && !id.empty() &&
                   node < data.NormalStageProgress;
        }
        case StageType::AI:
            // Two stars still earn gold; the third ends it.
            return UserDataMgr::GetAIStar(inPlay.stage->StageID) > 2;
        default:
            return false;
    }
}

}  // namespace

// Adds or spends gold through Knapsack, then tells listeners the amount. A gain that is held back
// returns before the event, so listeners hear nothing of it.
void UserDataMgr::AddGold(int64_t n, bool paidOrAd) {
    if (n == 0) return;
    ::PlayerData* data = Record("AddGold");
    if (!data) return;
    // Only unpaid gains are tested: spending (n below 0) and gold from a purchase or an ad go
    // through on every stage.
    if (n > 0 && !paidOrAd && StageHoldsBackGold(*data)) return;
    Knapsack::Instance().AddGold(n);
    EventMgr::Tigger(GameEvent::PO_AddGold, n);
}

double UserDataMgr::GetGold() {
    return ReadWallet("UserDataMgr.GetGold", [] { return LuaTools::Instance().GetGold(); });
}

void UserDataMgr::AddDiamonds(int64_t n) {
    // The record itself is not used here; a null one just stops the change.
    if (n == 0 || !Record("AddDiamonds")) return;
    Knapsack::Instance().AddDiamond(n);
    EventMgr::Tigger(GameEvent::PO_AddDiamonds, n);
}

double UserDataMgr::GetDiamonds() {
    return ReadWallet("UserDataMgr.GetDiamonds", [] { return LuaTools::Instance().GetDiamond(); });
}

void UserDataMgr::AddPhy(int n) {
    if (n == 0 || !Record("AddPhy")) return;
    LuaTools& lua = LuaTools::Instance();
    lua.AddPhy(n);
    // The balance is read back after the change because Lua holds it. If spending took it to -3,
    // the next line adds 3 and it ends at 0. The cast to double comes before the minus sign, so
    // even the lowest int can be negated.
    int phy = GetPhy();
    if (phy < 0) lua.AddPhy(-static_cast<double>(phy));
    Save_PlayerData();
    EventMgr::Tigger(GameEvent::PO_AddPhy, n);
}

int UserDataMgr::GetPhy() {
    return ReadWallet("UserDataMgr.GetPhy", [] { return LuaTools::Instance().GetPhy(); });
}

void UserDataMgr::SetLastReplyPhyTime(engine::DateTime t) {
    ::PlayerData* data = Record("SetLastReplyPhyTime");
    if (!data) return;
    // Stores the time as given and saves it; no event is raised.
    data->LastReplyPhyTime = t;
    Save_PlayerData();
}

void UserDataMgr::AddRegretBall(int n) {
    if (n == 0 || !Record("AddRegretBall")) return;
    LuaTools& lua = LuaTools::Instance();
    lua.AddBagItem(GameItemIds::RegretBall, n);
    // The limit is checked on gains only, and each gain raises exactly one of the Full and NotFull
    // events before the general one.
    if (n > 0) {
        int count = BagCount(GameItemIds::RegretBall);
        int limit = LocalData_User::Limit_RegretBall();
        if (count > limit) {
            // Adds a negative amount to bring the bag back to the limit: with a limit of 5 and 8
            // held, it adds -3. Widening to 64 bits first keeps the subtraction from overflowing.
            lua.AddBagItem(GameItemIds::RegretBall, static_cast<int64_t>(limit) - count);
            // Raised only when something was cut off; landing exactly on the limit counts as not
            // full.
            EventMgr::Tigger(GameEvent::PO_AddRegretBallFull);
        } else {
            EventMgr::Tigger(GameEvent::PO_AddRegretBallNotFull);
        }
    }
    Save_PlayerData();
    EventMgr::Tigger(GameEvent::PO_AddRegretBall, n);
}

void UserDataMgr::AddTelescope(int n) {
    if (n == 0 || !Record("AddTelescope")) return;
    LuaTools& lua = LuaTools::Instance();
    lua.AddBagItem(GameItemIds::Telescope, n);
    // Both bounds are checked whatever the sign of n. A count over the limit is cut to it, and one
    // below zero is topped up to zero, so -2 gets 2 added.
    int count = BagCount(GameItemIds::Telescope);
    if (count > LocalData_User::Limit_Telescope)
        lua.AddBagItem(GameItemIds::Telescope, static_cast<int64_t>(LocalData_User::Limit_Telescope) - count);
    else if (count < 0)
        lua.AddBagItem(GameItemIds::Telescope, -static_cast<int64_t>(count));
    Save_PlayerData();
    EventMgr::Tigger(GameEvent::PO_AddTelescope, n);
}

void UserDataMgr::AddMainBallTelescope(int n) {
    ::PlayerData* data = n == 0 ? nullptr : Record("AddMainBallTelescope");
    // Covers both a zero n, for which Record is not called, and a missing record.
    if (!data) return;
    // Spending never leaves a negative count.
    data->MainBallTelescope =
        std::clamp(SaturatingAdd(data->MainBallTelescope, n), 0, LocalData_User::Limit_MainBallTelescope);
    Save_PlayerData();
    // The event carries the n asked for, which can be larger than the change left after the clamp.
    EventMgr::Tigger(GameEvent::PO_AddMainBallTelescope, n);
}

void UserDataMgr::AddFreeBall(int n) {
    ::PlayerData* data = n == 0 ? nullptr : Record("AddFreeBall");
    if (!data) return;
    data->FreeBall = SaturatingAdd(data->FreeBall, n);
    if (n > 0) {
        int limit = LocalData_User::Limit_FreeBall();
        // This count is a field of the record, so the surplus is dropped by assignment rather than
        // by a second bag call.
        if (data->FreeBall > limit) {
            data->FreeBall = limit;
            EventMgr::Tigger(GameEvent::PO_AddFreeBallFull);
        } else {
            EventMgr::Tigger(GameEvent::PO_AddFreeBallNotFull);
        }
    }
    Save_PlayerData();
    EventMgr::Tigger(GameEvent::PO_AddFreeBall, n);
}

void UserDataMgr::UseFreeBall(bool isFree) {
    ::PlayerData* data = Record("UseFreeBall");
    if (!data) return;
    // A free use leaves the count alone and needs no save, but still raises the event. A paid use
    // with none left returns before it, so no event is raised.
    if (!isFree) {
        if (data->FreeBall <= 0) return;
        data->FreeBall -= 1;
        Save_PlayerData();
    }
    EventMgr::Tigger(GameEvent::PO_UseFreeBall);
}

void UserDataMgr::AddHP(int n) {
    ::PlayerData* data = n == 0 ? nullptr : Record("AddHP");
    if (!data) return;
    int hp = SaturatingAdd(data->HP, n);
    // Keeps HP between 0 and Default_HP: 2 HP with n at -5 gives -3, stored as 0.
    data->HP = hp > LocalData_User::Default_HP ? LocalData_User::Default_HP : (hp < 0 ? 0 : hp);
    Save_PlayerData();
    EventMgr::Tigger(GameEvent::PO_AddHP, n);
}

void UserDataMgr::SetHP(int n) {
    ::PlayerData* data = Record("SetHP");
    if (!data) return;
    // Stores n unchanged, without the clamp of AddHP, and a zero is stored and announced too.
    data->HP = n;
    Save_PlayerData();
    EventMgr::Tigger(GameEvent::PO_SetHP, n);
}

void UserDataMgr::AddBossTicket(int64_t n) {
    ::PlayerData* data = n == 0 ? nullptr : Record("AddBossTicket");
    if (!data) return;
    data->BossTicket = SaturatingAdd(data->BossTicket, n);
    Save_PlayerData();
    EventMgr::Tigger(GameEvent::PO_AddBossTicket, n);
}

namespace {

// Shared body of the UpLv_ methods; the member pointer picks which level field to raise. The event
// carries the new level, not the step: going from 3 to 4 sends 4.
void UpLevel(PlayerData* data, int PlayerData::*level, GameEvent event) {
    if (!data) return;
    data->*level = SaturatingAdd(data->*level, 1);
    UserDataMgr::Save_PlayerData();
    EventMgr::Tigger(event, data->*level);
}

}  // namespace

void UserDataMgr::UpLv_Telescope() {
    UpLevel(Record("UpLv_Telescope"), &PlayerData::Lv_Telescope, GameEvent::PO_UpLv_Telescope);
}

void UserDataMgr::UpLv_MainBallTelescope() {
    UpLevel(Record("UpLv_MainBallTelescope"), &PlayerData::Lv_MainBallTelescope,
            GameEvent::PO_UpLv_MainBallTelescope);
}

void UserDataMgr::UpLv_HP() {
    UpLevel(Record("UpLv_HP"), &PlayerData::Lv_Hp, GameEvent::PO_UpLv_HP);
}

void UserDataMgr::UpLv_RegretBall() {
    UpLevel(Record("UpLv_RegretBall"), &PlayerData::Lv_RegretBall, GameEvent::PO_UpLv_RegretBall);
}

// As in the other UpLv_ methods, the result of Record is passed on unchecked because UpLevel tests
// it for null.
void UserDataMgr::UpLv_FreeBall() {
    UpLevel(Record("UpLv_FreeBall"), &PlayerData::Lv_FreeBall, GameEvent::PO_UpLv_FreeBall);
}

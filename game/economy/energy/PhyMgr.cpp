/*
 * Grants energy for the clock time that has passed, not for time played. Update counts frame time
 * and calls Regenerate, which compares the saved stamp with now, moves the stamp and adds the
 * points that fit under the cap. SecondsToNextPhy reads the same stamp, and Awake hands it to the
 * scripts.
 */
#include "economy/energy/PhyMgr.h"

#include <algorithm>
#include <exception>

#include "core/Tools.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_User.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "script/LuaGameHooks.h"
#include "script/LuaTools.h"

void PhyMgr::Awake() {
    instance_ = this;
    InstallStoreHook();
}

void PhyMgr::Start() {
    // The first check runs on the first frame.
    timeCount = interval;
}

void PhyMgr::Update() {
    timeCount += engine::Time::deltaTime();
    if (timeCount < interval) return;
    timeCount = 0;
    Regenerate(Tools::GetNowTime());
}

void PhyMgr::Regenerate(const engine::DateTime& now) {
    const auto& player = UserDataMgr::PlayerData();
    if (!player) return;
    const int64_t elapsed = Tools::GetTimeDifferSecond(player->LastReplyPhyTime, now);
    if (elapsed < LocalData_User::PhyRecoveryTime) return;
    // The stamp moves before the energy is read, so a read that fails below has already used up
    // these periods.
    UserDataMgr::SetLastReplyPhyTime(now);

    int energy = 0;
    try {
        energy = LuaTools::Instance().GetPhy();
    } catch (const std::exception& e) {
        engine::Log::Errorf("PhyMgr: the energy could not be read ({}); nothing regenerated", e.what());
        return;
    }
    // With a period of 1800 seconds and a cap of 20, 4000 seconds at 19 points give 2 periods,
    // room for 1 and a gain of 1.
    const int64_t periods = elapsed / LocalData_User::PhyRecoveryTime;
    // An energy of 25 against a cap of 20 leaves a room of 0, and so no gain.
    const int64_t room = std::max<int64_t>(0, LocalData_User::Limit_Phy - static_cast<int64_t>(energy));
    const int64_t gain = std::min(periods, room);
    if (gain >= 1) UserDataMgr::AddPhy(static_cast<int>(gain));
}

int64_t PhyMgr::SecondsToNextPhy() {
    const auto& player = UserDataMgr::PlayerData();
    if (!player) return LocalData_User::PhyRecoveryTime;
    return LocalData_User::PhyRecoveryTime -
           Tools::GetTimeDifferSecond(player->LastReplyPhyTime, Tools::GetNowTime());
}

void PhyMgr::InstallStoreHook() {
    // The current hooks are read, changed in one entry and set back, so the other entries stay as
    // they were.
    LuaPlayerStoreHooks hooks = LuaGameHooks::PlayerStore();
    hooks.SecondsToNextPhy = [] { return SecondsToNextPhy(); };
    LuaGameHooks::SetPlayerStore(std::move(hooks));
}

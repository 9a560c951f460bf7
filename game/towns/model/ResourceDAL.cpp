/*
 * Passes wallet reads and grants straight to UserDataMgr; a read gives 0 while there is no player
 * data, so callers need no null check.
 */
#include "towns/model/ResourceDAL.h"

#include "data/UserDataMgr.h"

int64_t ResourceDAL::GetGold() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->Gold() : 0;
}

int64_t ResourceDAL::GetDiamond() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->Diamonds() : 0;
}

void ResourceDAL::AddGold(int n) {
    UserDataMgr::AddGold(static_cast<int64_t>(n), true);
}

void ResourceDAL::AddDiamond(int n) {
    UserDataMgr::AddDiamonds(static_cast<int64_t>(n));
}

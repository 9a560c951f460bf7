/*
 * Reads the player data afresh on each call and keeps no copy, so a caller sees a change the next
 * time it asks. Without player data the answers are 0 or false, which spares the screens their own
 * null check.
 */
#include "shop/collection/CollectionTools.h"

#include <algorithm>

#include "data/UserDataMgr.h"

namespace {

bool Contains(const std::vector<int>& set, int id) {
    return std::find(set.begin(), set.end(), id) != set.end();
}

}  // namespace

namespace CollectionTools {

int CupCount() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? static_cast<int>(player->CupSet.size()) : 0;
}

bool OwnsCue(int cueID) {
    const auto& player = UserDataMgr::PlayerData();
    return player && Contains(player->HaveCueSet, cueID);
}

int EquippedCue() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->NowCueID() : 0;
}

// Unlocked and bought are separate sets: a table in HaveTableSet but not in BuyTableSet is the one
// TableSlot offers for sale.
bool TableUnlocked(int tableID) {
    const auto& player = UserDataMgr::PlayerData();
    return player && Contains(player->HaveTableSet, tableID);
}

bool TableBought(int tableID) {
    const auto& player = UserDataMgr::PlayerData();
    return player && Contains(player->BuyTableSet, tableID);
}

int EquippedTable() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->NowTableID : 0;
}

}  // namespace CollectionTools

/*
 * Writes the player's three balances into the top bar. Each of the three balance events leads to
 * the same full Refresh, so the event's argument is not needed.
 */
#include "map/screen/MapTopBar.h"

#include <string>

#include "core/EventMgr.h"
#include "core/Tools.h"
#include "data/UserDataMgr.h"

void MapTopBar::OnEnable() {
    EventMgr::Add(GameEvent::PO_AddPhy, this, &MapTopBar::OnBalanceChanged);
    EventMgr::Add(GameEvent::PO_AddGold, this, &MapTopBar::OnBalanceChanged);
    EventMgr::Add(GameEvent::PO_AddDiamonds, this, &MapTopBar::OnBalanceChanged);
    // Changes made while the bar was disabled were not heard, so the texts are brought up to date
    // here.
    Refresh();
}

void MapTopBar::OnDisable() {
    EventMgr::Remove(GameEvent::PO_AddPhy, this, &MapTopBar::OnBalanceChanged);
    EventMgr::Remove(GameEvent::PO_AddGold, this, &MapTopBar::OnBalanceChanged);
    EventMgr::Remove(GameEvent::PO_AddDiamonds, this, &MapTopBar::OnBalanceChanged);
}

void MapTopBar::Refresh() {
    const auto& player = UserDataMgr::PlayerData();
    // Without player data the texts stay as they are.
    if (!player) return;
    if (energyText) energyText->SetText(std::to_string(player->Phy()));
    if (goldText) goldText->SetText(Tools::Convert_Gold(player->Gold()));
    if (diamondText) diamondText->SetText(Tools::Convert_Gold(player->Diamonds()));
}

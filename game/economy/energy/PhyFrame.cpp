/*
 * Writes the player's energy into a text when enabled and on PO_AddPhy; without player data the
 * text stays as it is.
 */
#include "economy/energy/PhyFrame.h"

#include <string>

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"

void PhyFrame::OnEnable() {
    EventMgr::Add(GameEvent::PO_AddPhy, this, &PhyFrame::OnAddPhy);
    // Catches up with changes announced while the frame was disabled.
    Show();
}

void PhyFrame::OnDisable() {
    EventMgr::Remove(GameEvent::PO_AddPhy, this, &PhyFrame::OnAddPhy);
}

void PhyFrame::Show() {
    const auto& player = UserDataMgr::PlayerData();
    if (text_value && player) text_value->SetText(std::to_string(player->Phy()));
}

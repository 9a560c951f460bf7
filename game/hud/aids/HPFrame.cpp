/*
 * Keeps the lives text in step with the player data while the component is enabled. Both life
 * events end in one handler, where the payload's sign decides between an immediate redraw and a
 * delayed one.
 */
#include "hud/aids/HPFrame.h"

#include <string>

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "hud/HudPayload.h"

void HPFrame::OnEnable() {
    UpdateHp();
    AddListener();
}

void HPFrame::OnDisable() {
    RemoveListener();
}

void HPFrame::UpdateHp() {
    const auto& player = UserDataMgr::PlayerData();
    if (_txtHP && player) _txtHP->SetText(std::to_string(player->HP));
}

void HPFrame::MissOne() {
    if (_anim) _anim->SetTrigger("MissOne");
    UpdateHp();
}

void HPFrame::AddListener() {
    EventMgr::Add(GameEvent::PO_AddHP, this, &HPFrame::OnHpChanged);
    EventMgr::Add(GameEvent::PO_SetHP, this, &HPFrame::OnHpChanged);
}

void HPFrame::RemoveListener() {
    EventMgr::Remove(GameEvent::PO_AddHP, this, &HPFrame::OnHpChanged);
    EventMgr::Remove(GameEvent::PO_SetHP, this, &HPFrame::OnHpChanged);
}

void HPFrame::OnHpChanged(const std::any& payload) {
    // A lost life shows with its animation once the miss feedback's chalk has arrived.
    if (HudPayload::Int(payload).value_or(0) < 0) {
        // The count is read when the delayed call runs, so it shows the lives held then. A payload
        // that yields no integer counts as 0 and takes the immediate branch.
        Invoke(&HPFrame::MissOne, kMissOneDelay);
    } else {
        UpdateHp();
    }
}

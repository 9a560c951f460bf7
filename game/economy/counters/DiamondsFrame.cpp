/*
 * Shows the player's diamonds and offers an ad for more. The listener is held only between
 * OnEnable and OnDisable, so OnEnable also calls Show to catch up with changes missed while
 * disabled. Without player data the old text stays.
 */
#include "economy/counters/DiamondsFrame.h"

#include <string>

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/core/Random.h"
#include "services/AdsMgr.h"
#include "services/windows/AdsWindowTools.h"

void DiamondsFrame::Awake() {
    if (btn_add) btn_add->onClick.AddListener(this, &DiamondsFrame::OnBtn_Add);
}

void DiamondsFrame::OnEnable() {
    EventMgr::Add(GameEvent::PO_AddDiamonds, this, &DiamondsFrame::OnAddDiamonds);
    Show();
}

void DiamondsFrame::OnDisable() {
    EventMgr::Remove(GameEvent::PO_AddDiamonds, this, &DiamondsFrame::OnAddDiamonds);
}

void DiamondsFrame::Show() {
    const auto& player = UserDataMgr::PlayerData();
    if (text_value && player) text_value->SetText(std::to_string(player->Diamonds()));
}

void DiamondsFrame::OnBtn_Add() {
    AdsWindowTools::ClickSound();
    // The callback captures nothing, so it does not need this frame to exist when it runs.
    AdsMgr::Instance()->Show(AdsType::AddGem,
                             [] { UserDataMgr::AddDiamonds(engine::Random::Range(kAdMin, kAdEnd)); });
}

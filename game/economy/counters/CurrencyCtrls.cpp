/*
 * Gives the three top bar counters their values and click actions. Each value is read from the
 * player data on the call itself and nothing is cached here. Without player data a counter reads
 * 0, so callers cannot tell that case from an empty balance.
 */
#include "economy/counters/CurrencyCtrls.h"

#include "data/UserDataMgr.h"
#include "economy/windows/BuyGoldWindow.h"
#include "services/windows/AdsAddRewardWindow.h"
#include "services/windows/AdsRewardType.h"
#include "services/windows/AdsWindowTools.h"

int64_t GoldCtrl::CurrentValue() const {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->Gold() : 0;
}

void GoldCtrl::OnClick() {
    BuyGoldWindow::OpenNew();
}

int64_t DiamondCtrl::CurrentValue() const {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->Diamonds() : 0;
}

void DiamondCtrl::OnClick() {
    AdsAddRewardWindow::OpenNew(static_cast<int>(AdsRewardType::Diamonds));
}

int64_t TicketCtrl::CurrentValue() const {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->BossTicket : 0;
}

void TicketCtrl::OnClick() {
    AdsWindowTools::Tip("Boss Not enough");
}

/*
 * Ranks the rivals together with the player each time the window is enabled and makes a row for
 * each entry. The player's value is the towns panel's totalProduce, or 0 without that panel. The
 * place found is then compared with the stored one, and a better place opens the rank-up frame and
 * is saved.
 */
#include "towns/ranking/ProductionRankingWindow.h"

#include <algorithm>
#include <numeric>

#include "data/UserDataMgr.h"
#include "data/config/LocalData_Ranking.h"
#include "towns/panel/TownsCtrl.h"
#include "towns/ranking/ProductionRankingSlot.h"
#include "towns/ranking/UpRankingFrame.h"
#include "ui/AudioMgr.h"

std::vector<ProductionRanking> ProductionRankingWindow::Rank(const std::vector<ProductionRanking>& rivals,
                                                             const ProductionRanking& player,
                                                             size_t& playerIndex) {
    std::vector<ProductionRanking> list = rivals;
    list.push_back(player);
    // Indices are sorted instead of the entries, so the player can be found afterwards by the last
    // index, whatever the name or value. With rivals 50, 30, 10 and a player at 30 the order is 0,
    // 1, 3, 2: playerIndex becomes 2, which is place 3.
    std::vector<size_t> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    // The sort must be stable, as that is what keeps a rival ahead of a player with the same
    // value.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return list[a].Value > list[b].Value; });
    std::vector<ProductionRanking> ranked;
    for (size_t i = 0; i < order.size(); ++i) {
        ranked.push_back(list[order[i]]);
        if (order[i] == list.size() - 1) playerIndex = i;
    }
    return ranked;
}

void ProductionRankingWindow::Awake() {
    if (btnClose) btnClose->onClick.AddListener(this, &ProductionRankingWindow::OnBtn_Close);
}

void ProductionRankingWindow::OnEnable() {
    BuildList();
}

void ProductionRankingWindow::BuildList() {
    ProductionRanking player;
    player.Icon = 0;
    const auto& record = UserDataMgr::PlayerData();
    player.Name = record && record->Name ? *record->Name : "";
    TownsCtrl* towns = TownsCtrl::Current();
    player.Value = towns ? towns->totalProduce : 0.0f;

    size_t at = 0;
    const std::vector<ProductionRanking> ranked =
        Rank(LocalData_Ranking::Instance().GetProductionRankingList(), player, at);
    // A missing template or container only leaves the list empty; the player's own row and the
    // stored place are still handled below.
    for (size_t j = 0; j < ranked.size() && rowTemplate && slotContainer; ++j) {
        engine::GameObject* row = engine::Instantiate(rowTemplate.Get(), slotContainer.Get());
        row->SetActive(true);
        auto* slot = row->GetComponent<ProductionRankingSlot>();
        if (!slot) continue;
        // Places count from 1 and indices from 0.
        slot->Init(static_cast<int>(j) + 1, ranked[j], j == at);
        slotList.emplace_back(slot);
    }
    const int place = static_cast<int>(at) + 1;
    if (playerRankingSlot) playerRankingSlot->Init(place, player, true);
    // A smaller place is better: with 5 stored, place 3 goes on, while 5 or 6 stops here. Nothing
    // is stored without a player record.
    if (!record || place >= record->ProductionRankingIndex) return;
    // Place p sits at ranked[p - 1], so p - 2 is the rival above and p the one below. At place 3
    // these are ranked[1] and ranked[3]; at place 1 nobody is above.
    const std::optional<ProductionRanking> above =
        place >= 2 ? std::optional<ProductionRanking>(ranked[place - 2]) : std::nullopt;
    // The row just below the player is the rival overtaken; a player already last has none.
    if (upRankingFrame && static_cast<size_t>(place) < ranked.size())
        upRankingFrame->Show(place, place + 1, player, ranked[place], above);
    // Stored even when the frame was not shown, for instance for a player in last place.
    UserDataMgr::SetProductionRankingIndex(place);
}

void ProductionRankingWindow::OnBtn_Close() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(SE::click_button);
    Close();
}

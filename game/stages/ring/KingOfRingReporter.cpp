/*
 * Ends a ring stage by completing the match's RingGameResult and opening the result popup on it.
 * DoReport reads the hit count from its argument, stores it with the summed star rewards, then
 * chooses the popup's callbacks by that count. The callbacks run later, when a button is pressed,
 * so each holds a Ref to the game mode and does nothing once the mode is gone.
 */
#include "stages/ring/KingOfRingReporter.h"

#include <memory>
#include <stdexcept>

#include "data/UserDataMgr.h"
#include "engine/core/Log.h"
#include "match/GameCtl.h"
#include "services/windows/AdsWindowTools.h"
#include "stages/StageModeHooks.h"
#include "stages/config/LocalData_Boss.h"
#include "stages/ring/KingOfRingGame.h"
#include "stages/ring/RingModeTools.h"

namespace {

// The first reward pair of level `hits`, its amount the sum of the untaken levels 1..hits.
std::vector<WholeDefine::KeyValue> StarBonus(const BossConfig& boss, int hits) {
    int sum = 0;
    for (int star = 1; star <= hits; ++star) {
        // With levels worth 10, 20 and 30 of which level 1 is already taken, three hits give 20 +
        // 30 = 50.
        if (UserDataMgr::BossRewardIsReceive(boss.ID, star)) continue;
        auto reward = boss.GetBossStarReward(star);
        if (reward && !reward->empty()) sum += reward->front().Value;
    }
    auto list = boss.GetBossStarReward(hits);
    if (!list || list->empty()) return {};
    list->front().Value = sum;
    return *list;
}

}  // namespace

void KingOfRingReporter::DoReport(GameLogic* gameLogic, const std::any& arg) {
    GameCtl* game = GameCtl::Instance();
    auto* logic = dynamic_cast<KingOfRingGame*>(gameLogic);
    if (!game || !logic) return;
    // The pointer form of any_cast gives null instead of throwing, so an argument that holds no
    // int counts as zero hits.
    const int* given = std::any_cast<int>(&arg);
    const int hits = given ? *given : 0;
    auto result = std::dynamic_pointer_cast<RingGameResult>(game->GameResult);
    if (!result) {
        engine::Log::Error("KingOfRingReporter: the match has no ring result");
        return;
    }
    result->Result = hits;
    result->Complete = true;
    const BossConfig* boss = RingModeTools::BossOf(game->_args);
    if (hits > 0 && boss) result->BonusItems = StarBonus(*boss, hits);

    engine::Ref<KingOfRingGame> self(logic);
    // Without a boss the price is 0 and a retry takes no gold.
    const int price = boss ? boss->ChallengeNeedTicket : 0;
    PopupWindow::CallBack retry = [self, price] {
        if (!self) return;
        // The gold is compared when retry is pressed, not when the popup opens, so the current
        // balance decides.
        if (UserDataMgr::GetGold() < price) {
            AdsWindowTools::Tip("Boss Not enough,Unable to challenge");
            return;
        }
        UserDataMgr::AddGold(-price);
        self->ResetGame();
    };
    PopupWindow::CallBack exit = [self] {
        if (self) self->Exit();
    };
    PopupWindow::CallBack next = [self] {
        if (self) self->Next();
    };
    std::vector<PopupWindow::CallBack> callbacks;
    // The order follows the looks PWKoR1Window gives its buttons: retry on button 0 with return or
    // next on button 1, and a single button at the maximum.
    if (hits == 0)
        callbacks = {retry, exit};
    else if (hits < KingOfRingGame::kMaxHits)
        callbacks = {retry, next};
    else
        callbacks = {next};
    const auto& open = StageModeHooks::Instance().PopupWindowGlobal;
    if (!open) {
        engine::Log::Error("KingOfRingReporter: no popup container to show the result in");
        return;
    }
    logic->_popupWindow = open(kPopup, result, std::move(callbacks));
}

void KingOfRingReporter::DoReport(const std::vector<std::function<void()>>&, const std::any&) {
    throw std::logic_error("KingOfRingReporter: a report with given actions is not implemented");
}

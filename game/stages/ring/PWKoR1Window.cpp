/*
 * Fills the ring result popup from its RingGameResult. Init sets the star animation, dresses the
 * buttons by the hits and by whether the boss is the last one, shows the retry price and the
 * reward, and finally unlocks the next boss. The look constants are positions in _btnInfo, so its
 * entries must stand in the order retry, next, return.
 */
#include "stages/ring/PWKoR1Window.h"

#include <string>

#include "data/UserDataMgr.h"
#include "economy/counters/ItemIcon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "match/GameCtl.h"
#include "stages/config/LocalData_Boss.h"
#include "stages/ring/RingModeTools.h"

void PWKoR1Window::Init(std::any arg, std::vector<CallBack> callBacks) {
    PopupWindow::Init(arg, std::move(callBacks));
    // The cast matches the exact type only: a shared_ptr to the base GameResult would fail.
    // KingOfRingReporter passes the pointer already cast to RingGameResult.
    const auto* given = std::any_cast<std::shared_ptr<RingGameResult>>(&_args);
    const RingGameResult* result = given ? given->get() : nullptr;
    if (!result) {
        engine::Log::Error("PWKoR1Window: the argument is no ring result");
        return;
    }
    const int hits = result->Result;
    if (_animator) _animator->SetInteger("Star", hits);

    GameCtl* game = GameCtl::Instance();
    const BossConfig* boss = game ? RingModeTools::BossOf(game->_args) : nullptr;
    const bool last = boss && LocalData_Boss::Instance().BossIsLast(boss->ID);
    const int price = boss ? boss->ChallengeNeedTicket : 0;
    // Retry is offered for fewer than 3 hits, so the price is shown only then.
    const bool priced = hits < 3;
    engine::Vector3 bonusScale;
    bool scaled = false;
    if (hits <= 0) {
        SetLook(0, kRetryLook);
        SetLook(1, kReturnLook);
    } else if (hits < 3) {
        SetLook(0, kRetryLook);
        SetLook(1, last ? kReturnLook : kNextLook);
        if (!last) {
            bonusScale = {0.5f, 0.5f, 1};
            scaled = true;
        }
    } else {
        SetLook(0, last ? kReturnLook : kNextLook);
        SetButtonActive(1, false);
        if (!last) {
            bonusScale = {1, 1, 1};
            scaled = true;
        }
    }
    if (_txtPrice) {
        _txtPrice->gameObject()->SetActive(priced);
        if (priced) _txtPrice->SetText(std::to_string(price));
    }
    if (_imgBonus) {
        if (scaled) _imgBonus->transform()->SetLocalScale(bonusScale);
        _imgBonus->gameObject()->SetActive(!result->BonusItems.empty());
        if (!result->BonusItems.empty())
            ItemIcon::Show(_imgBonus.Get(), result->BonusItems.front().Key, true);
    }
    if (_txtBonus) {
        _txtBonus->gameObject()->SetActive(!result->BonusItems.empty());
        if (!result->BonusItems.empty()) _txtBonus->SetText(std::to_string(result->BonusItems.front().Value));
    }
    UnlockNextBoss(result->StageID);
}

void PWKoR1Window::SetLook(int button, int look) {
    // A look outside the table leaves the button as it is.
    if (look < 0 || static_cast<size_t>(look) >= _btnInfo.size()) return;
    SetButtonSprite(button, _btnInfo[look]._btnSprites);
    SetButtonText(button, _btnInfo[look]._btnText);
}

void PWKoR1Window::UnlockNextBoss(int stageID) {
    const auto& player = UserDataMgr::PlayerData();
    if (!player) return;
    for (const auto& row : LocalData_Boss::Instance().bossConfigList) {
        if (!row || row->StageType != StageType::Ring || row->StageID != stageID) continue;
        const int unlocked = player->UnlockBossStageID;
        // With 10003 unlocked, boss 10003 stores 10004, while boss 10001 gives 10002, which is
        // below the mark and changes nothing, so a replay does not lower the progress. A mark
        // below 10001 is left alone.
        if (row->ID + 1 >= unlocked && unlocked >= 10001) {
            UserDataMgr::SetBossUnlockStage(row->ID + 1);
            UserDataMgr::SetUnlockBossStageTrue();
        }
        return;
    }
}

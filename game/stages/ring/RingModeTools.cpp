/*
 * Lookups and switches over the running match and the UI manager. Nothing is stored here, and a
 * missing manager or panel makes a call do nothing or return null.
 */
#include "stages/ring/RingModeTools.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "match/GameCtl.h"
#include "stages/config/LocalData_Boss.h"
#include "stages/ring/RingCtl.h"
#include "ui/UIMgr.h"

namespace RingModeTools {

RingCtl* FirstRing() {
    GameCtl* game = GameCtl::Instance();
    if (!game) return nullptr;
    for (const auto& obstacle : game->GetObstacleList())
        if (obstacle)
            if (auto* ring = obstacle->GetComponent<RingCtl>()) return ring;
    return nullptr;
}

void ShowMapAndScene(bool shown) {
    UIMgr* ui = UIMgr::Instance();
    if (!ui) return;
    if (ui->MapContainer) ui->MapContainer->gameObject()->SetActive(shown);
    if (ui->SceneContainer) ui->SceneContainer->SetActive(shown);
}

void HideGamePanel() {
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->GamePanel) ui->GamePanel->Hide(true, PanelBase::kFadeTime);
}

const BossConfig* BossOf(const std::any& args) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the two
    // forms can be tried in turn. The result points into args or the shared record, which must
    // outlive it.
    if (const auto* boss = std::any_cast<BossConfig>(&args)) return boss;
    if (const auto* shared = std::any_cast<std::shared_ptr<BossConfig>>(&args)) return shared->get();
    return nullptr;
}

}  // namespace RingModeTools

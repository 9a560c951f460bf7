/*
 * Fills in callbacks that the saved state, the shop and the reports call later, so those parts can
 * open map popups or play the scene crossing without including map code. Each callback looks up
 * its singleton when it runs, not when it is installed, and copes with finding none.
 */
#include "map/MapHooks.h"

#include <string>

#include "data/UserDataMgr.h"
#include "engine/core/Log.h"
#include "hud/report/ReportHooks.h"
#include "map/popups/BoxItemBonus.h"
#include "map/popups/MapUIMgr.h"
#include "map/popups/PWBoxReward.h"
#include "map/screen/MapContainerCtrl.h"
#include "map/screen/MapFactory.h"
#include "map/templates/MapTemplatePaths.h"
#include "shop/ShopLinks.h"
#include "ui/UIMgr.h"

void InstallMapHooks() {
    UserDataMgr::SetSceneChangeTip([](int nowSceneId, bool) {
        auto row = MapFactory::CreateMapData(std::to_string(nowSceneId));
        UIMgr* ui = UIMgr::Instance();
        if (row && ui) ui->AnimatorTips(row->SceneChangeAnimatorName);
    });
    // The shop's purchase popup opens in the map's global popup layer; while the shop panel is shown
    // the map flies no bird.
    ShopLinks::popupWindowGlobal = [](const std::string& uiName, std::any args,
                                      std::vector<PopupWindow::CallBack> callBacks) -> PopupWindow* {
        if (MapUIMgr* popups = MapUIMgr::Instance())
            return popups->PopupWindowGlobal(uiName, std::move(args), std::move(callBacks));
        // Without the map's popup spawner the purchase popup still opens, through the shop's own
        // fallback.
        return ShopLinks::PopupUnderWindows(uiName, std::move(args), std::move(callBacks));
    };
    ShopLinks::setMapBird = [](bool show) {
        if (MapContainerCtrl* map = MapContainerCtrl::Instance()) map->showBird = show;
    };
    ReportHooks& reports = ReportHooks::Instance();
    reports.OpenRewards = [](const std::vector<WholeDefine::KeyValue>& items, int points) {
        MapUIMgr* popups = MapUIMgr::Instance();
        if (!popups) {
            engine::Log::Error("The reward list cannot open: no popup spawner");
            return;
        }
        BoxItemBonusList lines;
        for (const auto& item : items)
            lines.push_back({item.Key, item.Value});
        // The close callback has to be passed before the popup exists, so both share this holder,
        // which is filled once the call returns. Until then, or if no popup was made, the callback
        // finds an empty reference and does nothing.
        auto popup = std::make_shared<engine::Ref<::PopupWindow>>();
        ::PopupWindow* made = popups->PopupWindowGlobal2(MapTemplatePaths::RewardsWindow, lines, {[popup] {
                                                             if (*popup) (*popup)->CloseWindow();
                                                         }});
        *popup = made;
        // The cast gives null for a missing popup or another window type, and points of 0 or less
        // leave the list without a points entry.
        if (auto* list = dynamic_cast<PWBoxReward*>(made); list && points > 0) list->InitPoints(points);
    };
    reports.OpenLevelUp = [](const std::shared_ptr<GameResult>& result) {
        if (MapUIMgr* popups = MapUIMgr::Instance())
            popups->PopupWindow(MapTemplatePaths::LevelUpWindow, result, {});
    };
}

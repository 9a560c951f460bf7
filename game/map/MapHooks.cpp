#include "map/MapHooks.h"

#include <string>

#include "data/UserDataMgr.h"
#include "map/popups/MapUIMgr.h"
#include "map/screen/MapContainerCtrl.h"
#include "map/screen/MapFactory.h"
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
        return ShopLinks::PopupUnderWindows(uiName, std::move(args), std::move(callBacks));
    };
    ShopLinks::setMapBird = [](bool show) {
        if (MapContainerCtrl* map = MapContainerCtrl::Instance()) map->showBird = show;
    };
}

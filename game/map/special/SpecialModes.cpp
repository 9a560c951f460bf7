#include "map/special/SpecialModes.h"

#include <memory>

#include "engine/core/Object.h"
#include "map/popups/BoxItemBonus.h"
#include "map/popups/MapUIMgr.h"
#include "map/templates/MapTemplatePaths.h"
#include "stages/StageModeHooks.h"
#include "stages/ring/RingModes.h"

void RegisterSpecialModeTemplates() {
    RegisterRingTemplates();
}

void InstallSpecialModes() {
    InstallRingModes();
    StageModeHooks& hooks = StageModeHooks::Instance();
    hooks.PopupWindow = [](const std::string& uiName, std::any args,
                           std::vector<PopupWindow::CallBack> calls) {
        MapUIMgr* popups = MapUIMgr::Instance();
        return popups ? popups->PopupWindow(uiName, std::move(args), std::move(calls)) : nullptr;
    };
    hooks.PopupWindowGlobal = [](const std::string& uiName, std::any args,
                                 std::vector<PopupWindow::CallBack> calls) {
        MapUIMgr* popups = MapUIMgr::Instance();
        return popups ? popups->PopupWindowGlobal(uiName, std::move(args), std::move(calls)) : nullptr;
    };
    hooks.OpenReward = [](int itemID, int amount, PopupWindow::CallBack onButton) -> PopupWindow* {
        MapUIMgr* popups = MapUIMgr::Instance();
        if (!popups) return nullptr;
        return popups->PopupWindowGlobal(MapTemplatePaths::RewardsWindow, BoxItemBonusList{{itemID, amount}},
                                         {std::move(onButton)});
    };
}

void PlaceSpecialModeButtons(const UIShell&) {}

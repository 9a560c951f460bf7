/*
 * Passes the build window's calls between the scripts and the rest of the game. Showing and hiding
 * go through script functions bound by name, while the culture panel is made from a prefab here
 * and the fight is left to an event.
 */
#include "towns/management/MallBuildWindow.h"

#include <string>

#include "core/EventMgr.h"
#include "core/TransFormExtension.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "script/LuaTools.h"
#include "towns/templates/TownTemplatePaths.h"
#include "ui/UIMgr.h"

void MallBuildWindow::ShowMallBuildWindow() {
    engine::Log::Error("打开建造面板");
    if (LuaTools::Instance().Bind(showMallBuildWindowBridage, "ShowMallBuildWindow")) {
        // Called through a copy, so the member can be replaced while the script runs.
        auto call = showMallBuildWindowBridage;
        call();
    }
}

void MallBuildWindow::HideMallBuildWindow() {
    if (LuaTools::Instance().Bind(hideMallBuildWindowBridage, "HideMallBuildWindow")) {
        auto call = hideMallBuildWindowBridage;
        call();
    }
}

void MallBuildWindow::OpenCulturePanel() {
    // Looked up when first needed and kept for later calls; UIMgr may not exist yet, in which case
    // the container stays null and the check below ends the call.
    if (!container) {
        UIMgr* ui = UIMgr::Instance();
        if (ui) container = TransFormExtension::FindDescendent(ui->transform(), "BeautyWindow");
    }
    auto found = engine::Resources::Load<engine::GameObject>(TownTemplatePaths::BeautyWindow);
    if (!container || !found) {
        engine::Log::Error("MallBuildWindow: no culture panel to open");
        return;
    }
    engine::Instantiate(found.get(), container.Get())->SetActive(true);
}

void MallBuildWindow::OpenFightingPanel() {
    EventMgr::Tigger(GameEvent::ClickFighting);
}

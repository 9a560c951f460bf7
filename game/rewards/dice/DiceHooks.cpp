/*
 * Connects the dice gambles to callers that reach them through stored functions: the star report
 * and the buildings call their hook, which opens the window. The map button is built here
 * directly, with a drawn die as its icon.
 */
#include "rewards/dice/DiceHooks.h"

#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "hud/report/ReportHooks.h"
#include "map/config/BuildingHooks.h"
#include "map/templates/MapTemplates.h"
#include "rewards/dice/DiceArt.h"
#include "rewards/dice/DiceFace.h"
#include "rewards/dice/GamblingCtrl.h"
#include "rewards/dice/GuessDiceWindow.h"
#include "stages/report/NormalStarReportWindow.h"
#include "ui/UITheme.h"

void InstallDiceHooks() {
    ReportHooks::Instance().OpenGuessDice = [](int buildingID) {
        // The report window is looked up when the hook runs, not when it is installed, so the
        // instance of that moment is passed.
        GuessDiceWindow::OpenNew(buildingID, nullptr, NormalStarReportWindow::Instance());
    };
    BuildingHooks::Instance().OpenGuessDice = [](int buildingID, std::function<void(bool)> onEvent) {
        GuessDiceWindow::OpenNew(buildingID, std::move(onEvent));
    };
}

void PlaceGamblingEntrance(const UIShell& shell) {
    engine::Transform* column = MapLeftEntrances(shell);
    if (!column) return;
    engine::ui::Button* button =
        AddMapEntrance(column, "GamblingCtrl", LocalText("Item dice"), UITheme::PaletteOf(9));
    DiceFace* icon = DiceArt::Die("Icon", button->transform(), 84, {});
    icon->SetFace(5);
    auto* ctrl = button->gameObject()->AddComponent<GamblingCtrl>();
    ctrl->_btnGambling = button;
}

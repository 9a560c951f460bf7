/*
 * Sets up a debug run by switching the debug tips on and placing the console and the key
 * component, which opens its window under the UI root. The main manager is checked first, so a
 * failure places nothing.
 */
#include "editor/debug/DebugTools.h"

#include "editor/debug/DebugPanel.h"
#include "editor/debug/Test.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/MainMgr.h"
#include "ui/UIMgr.h"

bool PlaceDebugTools(UIMgr& ui) {
    MainMgr* main = MainMgr::Instance();
    if (!main) {
        engine::Log::Error("Debug tools: no main manager to switch the debug tips on");
        return false;
    }
    main->showDebug = true;
    ui.debugPanel = DebugPanel::Create(ui.transform());
    auto* keys = engine::GameObject::Create("Test")->AddComponent<Test>();
    keys->OpenBeauty_Transform = ui.transform();
    engine::Log::Info("Debug tools placed: the console and the keys P, O, L, S");
    return true;
}

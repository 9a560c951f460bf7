/*
 * Describes the management classes to Lua in two exporters, which RegisterManagementScriptExports
 * hands over by name. The strings given here are the names scripts use, so changing one breaks the
 * scripts that rely on it even though the C++ still builds.
 */
#include "towns/management/ManagementScriptExports.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/script/LuaClass.h"
#include "engine/script/LuaEnum.h"
#include "map/MapTools.h"
#include "script/LuaExternalExports.h"
#include "towns/management/ChangeToManagement.h"
#include "towns/management/CustomerController.h"
#include "towns/management/MallBuildWindow.h"
#include "ui/UIMgr.h"

namespace {

using engine::LuaClass;

// Covers more than its name says: the scene switch, the UIMgr crossing and two free functions come
// with the same registration, so scripts get them together.
void ExportMallBuildWindow(engine::LuaState& lua) {
    LuaClass<MallBuildWindow>(lua, "MallBuildWindow")
        .StaticProperty("Instance", [] { return &MallBuildWindow::Instance(); })
        .Method("ShowMallBuildWindow", &MallBuildWindow::ShowMallBuildWindow)
        .Method("HideMallBuildWindow", &MallBuildWindow::HideMallBuildWindow)
        .Method("OpenCulturePanel", &MallBuildWindow::OpenCulturePanel)
        .Method("OpenFightingPanel", &MallBuildWindow::OpenFightingPanel)
        .Method("OpenMeetUnexpectedlyPanel", &MallBuildWindow::OpenMeetUnexpectedlyPanel);

    LuaClass<ChangeToManagement>(lua, "ChangeToManagement")
        .Base<engine::Behaviour>()
        .Method("ChangeScene", &ChangeToManagement::ChangeScene);

    // Instance is read through a function at each access, so scripts see the current UIMgr and not
    // one captured at export. Only the crossing is opened to them.
    LuaClass<UIMgr>(lua, "UIMgr")
        .Base<engine::Behaviour>()
        .StaticProperty("Instance", [] { return UIMgr::Instance(); })
        .Method("ShowManagementScene", [](UIMgr& ui) { ui.ShowManagementScene(); });

    lua.SetFunction("SetMapShown", [](bool shown) { MapTools::SetMapShown(shown); });

    // Every mesh of the piece in that colour (each renderer gets its own material).
    lua.SetFunction("SetMeshColor", [](engine::GameObject* go, const engine::Color& color) {
        // A nil object from a script is ignored.
        if (!go) return;
        // The true takes in inactive children too, so parts hidden now have the colour when they
        // are shown later.
        for (auto* renderer : go->GetComponentsInChildren<engine::MeshRenderer>(true))
            renderer->material()->SetColor(color);
    });
}

void ExportCustomers(engine::LuaState& lua) {
    // The spelling of the names, \"Destory\" included, is part of what scripts depend on.
    engine::LuaEnum<CustomerControllerPosMode>(lua, "CustomerControllerPosMode")
        .Value("GoNext", CustomerControllerPosMode::GoNext)
        .Value("Wait", CustomerControllerPosMode::Wait)
        .Value("Destory", CustomerControllerPosMode::Destory)
        .Value("Interaction", CustomerControllerPosMode::Interaction)
        .Value("Slide", CustomerControllerPosMode::Slide)
        .Value("InteractionByMode", CustomerControllerPosMode::InteractionByMode);

    // Scripts build these records themselves and pass lists of them to SetTargetData or
    // SetInteractionData. A field left unset keeps its default: GoNext, 0 seconds, no container.
    LuaClass<CustomerControllerData>(lua, "CustomerControllerData")
        .Constructor<>()
        .Field("target", &CustomerControllerData::target)
        .Field("mode", &CustomerControllerData::mode)
        .Field("time", &CustomerControllerData::time)
        .Property(
            "transformContainer", [](const CustomerControllerData& d) { return d.transformContainer.Get(); },
            [](CustomerControllerData& d, engine::Transform* t) { d.transformContainer = t; })
        .Field("interactionAnimatorValue", &CustomerControllerData::interactionAnimatorValue);

    // Scripts set the callbacks as plain fields. ReachTarget is cleared when it is called and must
    // be set again for another call, while Finished stays until replaced. Route state such as
    // currentData and isStart is not exposed, so scripts change it through the methods.
    LuaClass<CustomerController>(lua, "CustomerController")
        .Base<engine::Behaviour>()
        .Field("hole", &CustomerController::hole)
        .Field("finalHole", &CustomerController::finalHole)
        .Field("isFinalHole", &CustomerController::isFinalHole)
        .Field("isFinished", &CustomerController::isFinished)
        .Field("customerName", &CustomerController::customerName)
        .Field("ReachTarget", &CustomerController::ReachTarget)
        .Field("Finished", &CustomerController::Finished)
        .Method("SetTargetPosition", &CustomerController::SetTargetPosition)
        .Method("SetTargetData", &CustomerController::SetTargetData)
        .Method("SetInteractionData", &CustomerController::SetInteractionData)
        .Method("StopCustomer", &CustomerController::StopCustomer)
        .Method("Away", &CustomerController::Away);
}

}  // namespace

// An exporter added to this file has to be registered here as well, or its names don't reach the
// scripts.
void RegisterManagementScriptExports() {
    LuaExternalExports::Register("MallBuildWindow", ExportMallBuildWindow);
    LuaExternalExports::Register("CustomerController", ExportCustomers);
}

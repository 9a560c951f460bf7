/*
 * Asks the scripts for the scene not current, then flips the flag shared through LuaTools.
 */
#include "towns/management/ChangeToManagement.h"

#include "script/LuaTools.h"

void ChangeToManagement::ChangeScene() {
    LuaTools& tools = LuaTools::Instance();
    if (tools.isManagementScene)
        tools.ShowMainScene();
    else
        tools.ShowManagementScene();
    tools.isManagementScene = !tools.isManagementScene;
}

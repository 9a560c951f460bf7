#pragma once
// The management scene as its scripts see it: MallBuildWindow, CustomerController with its stop
// record CustomerControllerData and CustomerControllerPosMode, ChangeToManagement, and the few
// steps of the lobby the scene takes: the crossing (UIMgr.ShowManagementScene), hiding and showing
// the node map (SetMapShown) and tinting a placed piece (SetMeshColor). Registers them with
// the script environment (LuaExternalExports, under "MallBuildWindow" and "CustomerController").
void RegisterManagementScriptExports();

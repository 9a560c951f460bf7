#pragma once
// The towns' templates built in code (the panel, its rows and slot views, the claim offer, the build
// list, the level preview, the ranking window, the effects) and the management scene's pieces, and
// their placing into the main scene: the towns panel on the canvas (UIMgr.TownsCtrl, inactive), the
// towns' entrance and the mall's button in the node map's entrance column, and the culture panels'
// container "BeautyWindow".
struct UIShell;

void RegisterTownTemplates();
void RegisterManagementTemplates();
void PlaceTownScreens(const UIShell& shell);

#pragma once
// The world map's screens, built in code and placed in the main scene: the world map (UIMgr.MapPanel)
// just above the node map, the country panel beside it, its button in the node map's entrance column,
// and the contents of the two overview windows (the stage drum and the country rows). The link the
// city stage window returns through (VideoWindow::showWorldMap) is installed by InstallWorldMapHooks.
struct UIShell;

void PlaceWorldMap(const UIShell& shell);
void InstallWorldMapHooks();

#pragma once
// The map's templates built in code, and the node map screen placed into the main scene.
struct UIShell;

// Every template of the map: pages, node views, popups, reward views, crossings, overview windows.
void RegisterMapTemplates();
void RegisterNodeTemplates();
void RegisterPopupTemplates();

// The node map screen under the canvas (bottom-most, below every window), the popup containers of
// MapUIMgr and the overview windows; sets UIMgr.MapContainer and UIMgr.overviewWindow.
void PlaceMapScreen(const UIShell& shell);

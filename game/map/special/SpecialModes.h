#pragma once
// The special modes in the composed game: the ring modes' templates, the map's popup containers and
// reward list for them, and the constellation stages' windows.
struct UIShell;

// After the table's and the map's templates.
void RegisterSpecialModeTemplates();
// Installs StageModeHooks and ShellLinks.openSpecialStageWindow.
void InstallSpecialModes();
// The map's launchers of the lucky-ring and constellation stages, under the map panel.
void PlaceSpecialModeButtons(const UIShell& shell);

#pragma once
// The game's two scenes and the composition the program and the start-up tests share.
#include "ui/SceneNames.h"

// Registers every folder's object templates (once per process).
void RegisterGameTemplates();
// Registers the scene builders "Loading" and "01_Main" with the current runtime.
void RegisterGameScenes();
// Points the backend client's tips, no-network panel and all-combo count at the UI shell and the
// player store, the player store's attribution events at the attribution wrapper, and registers
// the audio manager's and the backend client's script exports.
void InstallGameHooks();

// The setting that draws the main scene's error console (off by default).
inline constexpr const char* kErrorConsoleSetting = "errorConsole";

void BuildLoadingScene();
void BuildMainScene();

#pragma once
// The game's two scenes and the composition the program and the start-up tests share.
#include "ui/SceneNames.h"

// Registers every folder's object templates (once per process).
void RegisterGameTemplates();
// Registers the scene builders "Loading" and "01_Main" with the current runtime.
void RegisterGameScenes();
// Points the backend client's tips, no-network panel and all-combo count at the UI shell and the
// player store, the scripts' watch-an-ad entry points at the watch-an-ad popup, and the ad layer's
// debug tip at the UI shell.
void InstallGameHooks();

void BuildLoadingScene();
void BuildMainScene();

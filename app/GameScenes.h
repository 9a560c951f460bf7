#pragma once
// The game's two scenes and the composition the program and the start-up tests share.
#include "ui/SceneNames.h"

// The game as the program runs it: every template, both scenes and every hook.
void ComposeGame();

// Registers every folder's object templates (once per process).
void RegisterGameTemplates();
// Registers the scene builders "Loading" and "01_Main" with the current runtime.
void RegisterGameScenes();
// Installs the hooks whose owners have no start of their own: the backend client's tips and
// no-network panel point at the UI shell, the scripts' watch-an-ad entry points open the watch-an-ad
// popup, the secondary ad network's debug tip goes to the UI shell, and the player store's
// attribution events go to the attribution wrapper, and the out-of-lives window reaches the match
// controller; registers the audio manager's and the backend client's script exports.
void InstallGameHooks();
// The stage modes: every folder that plays some registers them with StageModes.
void InstallStageModes();
// The economy's links: the out-of-lives window's way to the match controller (restart, leave, the
// count of turns) and the profile's to the map's reward popup.
void InstallEconomyLinks();

// Whether the error console of both scenes shows the log on the screen (--console).
void SetErrorConsoleShown(bool shown);

void BuildLoadingScene();
void BuildMainScene();

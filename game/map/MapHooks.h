#pragma once
// What the map installs in the floors below it when the game is composed: the crossing animation
// the saved state plays when a boss win opens the next scene of the map, and the reward list and
// level-up popups of the report windows.
void InstallMapHooks();

#pragma once
// What the map installs in the floors below it when the game is composed: the crossing animation
// the saved state plays when a boss win opens the next scene of the map, the shop's links (its
// purchase popup in the map's global popup layer, the map's bird while the shop is shown), and the
// reward list and level-up popups of the report windows.
void InstallMapHooks();

#pragma once
// What the towns install in the floors below them when the game is composed: their set-up when the
// node map screen wakes (the unlock mediators, then the block tables), and the management scene's
// exports to the scripts.
void InstallTownHooks();

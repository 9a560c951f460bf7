#pragma once
// What the dice gambles install when the game is composed: the guess-dice window for the three-star
// report's guess button (building 1, the report's rewards at stake) and for the challenge buildings
// (nothing at stake); and the item dice button in the node map's entrance column.
struct UIShell;

void InstallDiceHooks();
void PlaceGamblingEntrance(const UIShell& shell);

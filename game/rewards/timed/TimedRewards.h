#pragma once
// The timed rewards in the game: the templates of the daily chest window, the online-bonus popups
// and their slots; the four entrances in the node map's entrance column (daily chests, cup box,
// online bonuses, extra online bonus); and the online bonuses' link to the global tick.

struct UIShell;

void RegisterTimedRewardTemplates();
// After the map screen is placed.
void PlaceTimedRewardEntrances(const UIShell& shell);
// The global tick's three online-bonus services.
void InstallOnlineBonusTick();

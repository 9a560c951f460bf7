#pragma once
// The login-reward windows built in code ("GameWindow/SevenDaysWindow", "GameWindow/WeekLoginWindow"),
// and the map's login button.
struct UIShell;

void RegisterLoginTemplates();

// The login button in the node map's entrance column.
void PlaceLoginEntrance(const UIShell& shell);

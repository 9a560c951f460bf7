#pragma once
// The ring modes in the game: their templates (the ring obstacle with its zones and animator, the
// stop effect, the info window and the three popups) and the match controller's slots for them.

// Registers the templates; after the table's, since the ring obstacle replaces the table's one.
void RegisterRingTemplates();
// Installs MatchHooks.SpecialStageFunction and MatchHooks.KingOfRing.
void InstallRingModes();

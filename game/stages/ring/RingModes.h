#pragma once
// The ring modes in the game: their templates (the ring obstacle with its zones and animator, the
// stop effect, the info window and the three popups) and their registration as stage modes.

// Registers the templates; after the table's, since the ring obstacle replaces the table's one.
void RegisterRingTemplates();
namespace RingStages {
// Registers the lucky-ring (Special), King of Ring (Ring) and hard stage modes.
void InstallStageModes();
}  // namespace RingStages

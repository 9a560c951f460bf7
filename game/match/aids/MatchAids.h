#pragma once
// The in-match aids on the match controller's object: the regret ball, the locking-ball aid, the
// trick-shot gold, the buff balls and the last-ball camera. The composition installs their attachers
// (and the buff balls' answer to the effects displayer) before the main scene is built, and
// registers the aids' object templates with the game's.
void InstallMatchAids();
void RegisterMatchAidTemplates();

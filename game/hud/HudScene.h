#pragma once
// The match HUD in the main scene: the match panel under the canvas (below the windows in drawing
// order, hidden, as UIMgr's GamePanel), the gold-combo effect and the effects' container under the
// canvas's effect container, and the effects displayer on the match controller's object; and the
// match's slots that the HUD fills.
struct UIShell;

namespace engine {
class GameObject;
}

// Needs RegisterHudTemplates and the match controller's object ("Game").
void PlaceMatchHud(const UIShell& shell, engine::GameObject& game);
// The match's slots for the effects displayer (MatchHooks::SpecialEffectsDisplayer).
void InstallHudHooks();

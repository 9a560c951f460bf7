#pragma once
// The match HUD in the main scene: the match panel under the canvas (below the windows in drawing
// order, hidden, as UIMgr's GamePanel), the gold-combo effect and the effects' container under the
// canvas's effect container, and the effects displayer and the miss feedback on the match
// controller's object; and the slots that the HUD fills.
struct UIShell;

namespace engine {
class GameObject;
}

// Needs RegisterHudTemplates and the match controller's object ("Game").
void PlaceMatchHud(const UIShell& shell, engine::GameObject& game);
// The slots the HUD fills: the match's effects displayer (MatchHooks::SpecialEffectsDisplayer) and
// the cue's hit-point markers on the panel (CueHooks::SetRedPoint).
void InstallHudHooks();

#pragma once
// The duel in the main scene: the referee on the match panel's AI frame with its group-ball rows,
// its tip layer and its drive panel, the tray spot on the match controller's object, and the
// computer player beside the match controller (the duel's mode itself: AIDuelGame).
namespace engine {
class GameObject;
}
class GamePanel;

// Needs RegisterAITemplates, the match panel (may be null: no referee) and the match's object.
void PlaceAIDuel(GamePanel* panel, engine::GameObject& game);

#pragma once
// The pocket events in the main scene: their templates, and the event view, the prediction view and
// the info window placed on the match controller's object and the shell.
struct UIShell;

namespace engine {
class GameObject;
}

void RegisterPocketEventTemplates();
// After the match controller and the manager are on game: the prediction view hears each turn start
// after the controller and before the manager.
void PlacePocketEventViews(const UIShell& shell, engine::GameObject& game);

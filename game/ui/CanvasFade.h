#pragma once
// The show and hide fades shared by pre-placed windows and panels: a linear fade of the object's
// canvas group, interactable only once fully shown, deactivated once hidden.
#include <functional>

namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

namespace CanvasFade {

// Alpha 0 and not interactable, activated; then up to 1 (over fadeTime when isFade), interactable,
// and `call`. Without fade `call` runs before this returns.
void Show(engine::GameObject* object, engine::ui::CanvasGroup* cg, bool isFade, float fadeTime,
          std::function<void()> call);
// Not interactable; down to 0 (over fadeTime when isFade); then interactable again, deactivated,
// and `call`.
void Hide(engine::GameObject* object, engine::ui::CanvasGroup* cg, bool isFade, float fadeTime,
          std::function<void()> call);

}  // namespace CanvasFade

/*
 * Shows and hides an object through its canvas group, at once or by a linear tween whose
 * completion does the last steps. A null object is ignored without running the callback; a missing
 * group still switches the object and runs it.
 */
#include "ui/CanvasFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace CanvasFade {
namespace {

// Calling an empty std::function would throw, so the callback may be left out.
void Run(const std::function<void()>& call) {
    if (call) call();
}

}  // namespace

void Show(engine::GameObject* object, engine::ui::CanvasGroup* cg, bool isFade, float fadeTime,
          std::function<void()> call) {
    if (!object) return;
    if (!cg) {
        engine::Log::Warningf("'{}' has no canvas group to fade; shown at once", object->name());
        object->SetActive(true);
        Run(call);
        return;
    }
    // Set before activation, so that the object never appears at full alpha first.
    cg->SetAlpha(0);
    cg->interactable = false;
    object->SetActive(true);
    if (!isFade) {
        cg->SetAlpha(1);
        cg->interactable = true;
        Run(call);
        return;
    }
    engine::Ref<engine::ui::CanvasGroup> group(cg);
    engine::TweenFade(cg, 1, fadeTime)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([group, call = std::move(call)] {
            group->interactable = true;
            Run(call);
        });
}

void Hide(engine::GameObject* object, engine::ui::CanvasGroup* cg, bool isFade, float fadeTime,
          std::function<void()> call) {
    if (!object) return;
    if (!cg) {
        engine::Log::Warningf("'{}' has no canvas group to fade; hidden at once", object->name());
        object->SetActive(false);
        Run(call);
        return;
    }
    cg->interactable = false;
    if (!isFade) {
        cg->SetAlpha(0);
        // Restored while hidden, so that the group takes input if the object is later activated by
        // other means.
        cg->interactable = true;
        object->SetActive(false);
        Run(call);
        return;
    }
    engine::Ref<engine::ui::CanvasGroup> group(cg);
    engine::Ref<engine::GameObject> target(object);
    engine::TweenFade(cg, 0, fadeTime)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([group, target, call = std::move(call)] {
            group->interactable = true;
            // Deactivated before the callback, which may therefore show the object again.
            if (target) target->SetActive(false);
            Run(call);
        });
}

}  // namespace CanvasFade

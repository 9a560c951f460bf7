/*
 * Fades a window in and out through its canvas group, with interaction off while a fade runs.
 * Without a group it opens at once and is destroyed at once on closing.
 */
#include "ui/GameWindowBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/UiTweens.h"

void GameWindowBase::Open() {
    gameObject()->SetActive(true);
    if (!cg) {
        engine::Log::Warningf("Window '{}' has no canvas group; opened without a fade", gameObject()->name());
        return;
    }
    cg->interactable = false;
    cg->SetAlpha(0);
    // The window may be destroyed before the fade ends, so the callback holds a Ref and tests it
    // first.
    engine::Ref<GameWindowBase> self(this);
    openTw = engine::TweenFade(cg.Get(), 1, kFadeTime)->OnComplete([self] {
        if (!self) return;
        if (self->cg) self->cg->interactable = true;
        self->openTw.reset();
    });
}

void GameWindowBase::Close() {
    if (!cg) {
        engine::Destroy(gameObject());
        return;
    }
    cg->interactable = false;
    engine::Ref<GameWindowBase> self(this);
    closeTw = engine::TweenFade(cg.Get(), 0, kFadeTime)->OnComplete([self] {
        if (!self) return;
        self->closeTw.reset();
        engine::Destroy(self->gameObject());
    });
}

/*
 * Hands a panel's fades to CanvasFade, together with its object, its canvas group and the caller's
 * completion callback.
 */
#include "ui/PanelBase.h"

#include "ui/CanvasFade.h"

void PanelBase::Show(bool isFade, float fadeTime, std::function<void()> call) {
    CanvasFade::Show(gameObject(), cg.Get(), isFade, fadeTime, std::move(call));
}

void PanelBase::Hide(bool isFade, float fadeTime, std::function<void()> call) {
    CanvasFade::Hide(gameObject(), cg.Get(), isFade, fadeTime, std::move(call));
}

/*
 * Passes the window's own object and canvas group to CanvasFade, which does the showing, hiding
 * and callback handling.
 */
#include "ui/WindowBase.h"

#include "ui/CanvasFade.h"

void WindowBase::Show(bool isFade, float fadeTime, std::function<void()> call) {
    CanvasFade::Show(gameObject(), cg.Get(), isFade, fadeTime, std::move(call));
}

void WindowBase::Hide(bool isFade, float fadeTime, std::function<void()> call) {
    CanvasFade::Hide(gameObject(), cg.Get(), isFade, fadeTime, std::move(call));
}

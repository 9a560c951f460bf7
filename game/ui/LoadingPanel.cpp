/*
 * Chains the curtain's fade in, the caller's work behind it and the fade out, each step starting
 * when the last completes.
 */
#include "ui/LoadingPanel.h"

#include "engine/core/Runtime.h"

void LoadingPanel::Show(std::function<void()> inCall, std::function<void()> outCall) {
    engine::Ref<LoadingPanel> self(this);
    PanelBase::Show(true, kFadeTime, [self, inCall = std::move(inCall), outCall = std::move(outCall)] {
        if (inCall) engine::Runtime::Guarded(self.Get(), "LoadingPanel in-call", inCall);
        if (self) self->Hide(true, kFadeTime, outCall);
    });
}

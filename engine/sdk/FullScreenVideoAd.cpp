#include "engine/sdk/FullScreenVideoAd.h"

namespace engine {

void FullScreenVideoAd::ShowFullScreenVideo() {
    if (!BeginShow()) return;
    After(1, [this] {
        if (listener_) listener_->OnAdShow();
    });
    if (script().outcome == AdOutcome::Watched) After(1 + script().playFrames, [this] { Finish(true); });
    if (script().outcome == AdOutcome::ClosedEarly)
        After(1 + script().closeFrames, [this] { Finish(false); });
}

void FullScreenVideoAd::Finish(bool watched) {
    Close();
    auto listener = listener_;
    if (!listener) return;
    if (watched) {
        listener->OnVideoComplete();
    } else {
        listener->OnSkippedVideo();
    }
    listener->OnAdClose();
}

void FullScreenVideoAd::ViewerCloses() {
    After(1, [this] { Finish(false); });
}

void FullScreenVideoAd::ViewerClicks() {
    After(1, [this] {
        if (listener_) listener_->OnAdVideoBarClick();
    });
}

}  // namespace engine

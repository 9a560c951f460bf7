/*
 * Plays a full-screen video through the base class's PlayVideo and reports how it ended; the
 * viewer closing it ends in the same Finish as a skipped one.
 */
#include "engine/sdk/FullScreenVideoAd.h"

namespace engine {

void FullScreenVideoAd::ShowFullScreenVideo() {
    PlayVideo(
        ShownAdKind::FullScreenVideo,
        [this] {
            if (listener_) listener_->OnAdShow();
        },
        [this](bool watched) { Finish(watched); });
}

void FullScreenVideoAd::Finish(bool watched) {
    Close();
    // The copy keeps the listener alive, and both callbacks on the same one, even if the first
    // callback sets another.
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

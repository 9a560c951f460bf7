/*
 * Turns the calls on a banner or interstitial, and what the viewer does to it, into delayed
 * listener callbacks; each callback looks the listener up when it runs, so one set or cleared in
 * between counts.
 */
#include "engine/sdk/ExpressAd.h"

namespace engine {

void ExpressAd::Render() {
    After(1, [this] {
        if (listener_) listener_->OnRenderSuccess(slot().expressWidth, slot().expressHeight);
    });
}

void ExpressAd::ShowExpressAd() {
    if (!BeginShow()) return;
    After(1, [this] {
        if (listener_) listener_->OnAdShow();
    });
    if (kind_ != ExpressAdKind::Interstitial) return;
    // A viewer that takes the ad decides when it ends, so the script is not used then.
    if (HandToViewer(ShownAdKind::Interstitial, [this](bool) { Dismiss(); })) return;
    // Counted from the same moment as OnAdShow: with playFrames 10 the dismissal is due at 11,
    // after the show at 1. An outcome that is neither of these two schedules no dismissal.
    if (script().outcome == AdOutcome::Watched) After(1 + script().playFrames, [this] { Dismiss(); });
    if (script().outcome == AdOutcome::ClosedEarly) After(1 + script().closeFrames, [this] { Dismiss(); });
}

void ExpressAd::Dismiss() {
    Close();
    if (listener_) listener_->OnAdDismiss();
}

void ExpressAd::Destroy() {
    destroyed_ = true;
    Close();
}

void ExpressAd::ViewerCloses() {
    if (kind_ == ExpressAdKind::Interstitial) After(1, [this] { Dismiss(); });
}

void ExpressAd::ViewerClicks() {
    After(1, [this] {
        if (listener_) listener_->OnAdClicked();
    });
}

void ExpressAd::ViewerDislikes(int index, const std::string& reason) {
    After(1, [this, index, reason] {
        if (dislike_) dislike_->OnSelected(index, reason);
    });
}

}  // namespace engine

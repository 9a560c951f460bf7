/*
 * Plays a rewarded video through the base class's PlayVideo and, when it was watched, reports the
 * slot's reward between the completion and the close; a skipped one reports no reward.
 */
#include "engine/sdk/RewardVideoAd.h"

namespace engine {

void RewardVideoAd::ShowRewardVideoAd() {
    PlayVideo(
        ShownAdKind::RewardVideo,
        [this] {
            if (listener_) listener_->OnAdShow();
        },
        [this](bool watched) { Finish(watched); });
}

void RewardVideoAd::Finish(bool watched) {
    Close();
    // Held locally so that a callback that sets another listener neither destroys this one nor
    // splits the sequence between two.
    auto listener = listener_;
    if (!listener) return;
    if (watched) {
        listener->OnVideoComplete();
        listener->OnRewardVerify(true, slot().rewardAmount, slot().rewardName);
    } else {
        listener->OnSkippedVideo();
    }
    listener->OnAdClose();
}

void RewardVideoAd::ViewerCloses() {
    After(1, [this] { Finish(false); });
}

void RewardVideoAd::ViewerClicks() {
    After(1, [this] {
        if (listener_) listener_->OnAdVideoBarClick();
    });
}

}  // namespace engine

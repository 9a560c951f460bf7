#include "engine/sdk/RewardVideoAd.h"

namespace engine {

void RewardVideoAd::ShowRewardVideoAd() {
    if (!BeginShow()) return;
    After(1, [this] {
        if (listener_) listener_->OnAdShow();
    });
    if (script().outcome == AdOutcome::Watched) After(1 + script().playFrames, [this] { Finish(true); });
    if (script().outcome == AdOutcome::ClosedEarly)
        After(1 + script().closeFrames, [this] { Finish(false); });
}

void RewardVideoAd::Finish(bool watched) {
    Close();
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

#pragma once
// A loaded rewarded video. Shown once; the viewer then watches it (OnAdShow, OnVideoComplete,
// OnRewardVerify(true, amount, name), OnAdClose) or closes it early (OnAdShow, OnSkippedVideo,
// OnAdClose), as the placement's script says.
#include "engine/sdk/Ad.h"

namespace engine {

class RewardVideoAd : public Ad {
  public:
    void SetRewardAdInteractionListener(std::shared_ptr<RewardAdInteractionListener> listener) {
        listener_ = std::move(listener);
    }
    void ShowRewardVideoAd();

  private:
    friend class AdNetwork;
    using Ad::Ad;
    void ViewerCloses() override;
    void ViewerClicks() override;
    void Finish(bool watched);

    std::shared_ptr<RewardAdInteractionListener> listener_;
};

}  // namespace engine

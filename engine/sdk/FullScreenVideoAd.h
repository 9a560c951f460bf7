#pragma once
// A loaded full-screen video. Shown once; the viewer watches it (OnAdShow, OnVideoComplete,
// OnAdClose) or skips it (OnAdShow, OnSkippedVideo, OnAdClose).
#include "engine/sdk/Ad.h"

namespace engine {

class FullScreenVideoAd : public Ad {
  public:
    void SetFullScreenVideoAdInteractionListener(
        std::shared_ptr<FullScreenVideoAdInteractionListener> listener) {
        listener_ = std::move(listener);
    }
    void ShowFullScreenVideo();

  private:
    friend class AdNetwork;
    using Ad::Ad;
    void ViewerCloses() override;
    void ViewerClicks() override;
    void Finish(bool watched);

    std::shared_ptr<FullScreenVideoAdInteractionListener> listener_;
};

}  // namespace engine

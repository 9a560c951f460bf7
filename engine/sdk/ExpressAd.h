#pragma once
// A loaded express ad: a banner or an interstitial view. Render reports the view's size; showing
// reports OnAdShow. A shown interstitial is dismissed by the viewer (OnAdDismiss) as the placement's
// script says; a banner stays until Destroy. The viewer may dislike either (the dislike callback's
// OnSelected); Destroy removes the view and ends its callbacks.
#include "engine/sdk/Ad.h"

namespace engine {

enum class ExpressAdKind { Banner, Interstitial };

class ExpressAd : public Ad {
  public:
    ExpressAdKind kind() const { return kind_; }
    void SetExpressInteractionListener(std::shared_ptr<ExpressAdInteractionListener> listener) {
        listener_ = std::move(listener);
    }
    void SetDislikeCallback(std::shared_ptr<DislikeInteractionCallback> callback) {
        dislike_ = std::move(callback);
    }
    void Render();
    // Shows the view in the current activity.
    void ShowExpressAd();
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

  private:
    friend class AdNetwork;
    ExpressAd(std::weak_ptr<sdkdetail::AdNetworkCore> network, AdSlot slot, AdPlacementScript script,
              ExpressAdKind kind)
        : Ad(std::move(network), std::move(slot), std::move(script)), kind_(kind) {}
    void ViewerCloses() override;
    void ViewerClicks() override;
    void ViewerDislikes(int index, const std::string& reason) override;
    void Dismiss();

    ExpressAdKind kind_;
    std::shared_ptr<ExpressAdInteractionListener> listener_;
    std::shared_ptr<DislikeInteractionCallback> dislike_;
    bool destroyed_ = false;
};

}  // namespace engine

#pragma once
// Who watches the shown ads of the ad network stand-in when a person does: with a viewer set
// (AdNetwork::SetViewer), a shown rewarded video, full-screen video or interstitial plays until the
// viewer ends it, and the placement scripts decide only the loads. Without one (headless, tests) the
// scripts play the shows too.
#include <functional>

#include "engine/sdk/AdSlot.h"

namespace engine {

enum class ShownAdKind { RewardVideo, FullScreenVideo, Interstitial };

class AdViewer {
  public:
    virtual ~AdViewer() = default;
    // Called in a frame once the ad has started showing. The viewer calls end(true) when the ad was
    // watched to its end (a rewarded video's reward is then verified) or end(false) when it was
    // closed early; the ad reports it a frame later. Only the first call counts.
    virtual void Watch(ShownAdKind kind, const AdSlot& slot, std::function<void(bool watched)> end) = 0;
};

}  // namespace engine

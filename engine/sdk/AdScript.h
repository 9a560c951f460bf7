#pragma once
// What the ad network stand-in does for a placement: the test controller's script.
#include <string>

namespace engine {

enum class AdOutcome {
    LoadFails,    // the load reports an error
    Loads,        // the ad loads; once shown it stays open until AdNetwork::CloseShownAds
    ClosedEarly,  // the viewer closes the ad before its end: no reward
    Watched,      // the viewer watches to the end: the reward is verified
};

struct AdPlacementScript {
    AdOutcome outcome = AdOutcome::Watched;
    int loadFrames = 30;        // from the load request to the load report
    int cacheFrames = 10;       // from the load report to the cached report (videos)
    bool reportsCached = true;  // false: a video never reports being cached
    int playFrames = 90;        // from the show to the end of the ad (Watched)
    int closeFrames = 30;       // from the show to the viewer closing it (ClosedEarly)
    int errorCode = 20001;      // reported by LoadFails
    std::string errorMessage = "no ad to show";

    static AdPlacementScript Of(AdOutcome outcome) {
        AdPlacementScript script;
        script.outcome = outcome;
        return script;
    }
};

}  // namespace engine

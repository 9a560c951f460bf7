#pragma once
// The load request of one ad placement, as the ad network SDK takes it.
#include <string>

namespace engine {

enum class AdOrientation { Vertical = 1, Horizontal = 2 };

struct AdSlot {
    std::string codeId;  // the placement's code id at the network
    bool supportDeepLink = true;
    int imageWidth = 1080;  // accepted image size
    int imageHeight = 1920;
    float expressWidth = 0;  // accepted express view size (banners, interstitials)
    float expressHeight = 0;
    std::string rewardName;  // rewarded videos
    int rewardAmount = 0;
    std::string userId;
    std::string mediaExtra;
    AdOrientation orientation = AdOrientation::Vertical;
    int adCount = 1;  // express ads per load
};

}  // namespace engine

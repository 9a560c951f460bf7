#pragma once
// The ads the map's views and popups ask for, in one place: the energy offer, the banner of a
// popup, the interstitial after a treasure stage and the rewarded ad of the triple chest reward.
#include <functional>

namespace MapAds {

// The watch-an-ad-for-energy popup, opened instead of a stage when the energy is out.
void OpenEnergyOffer();
void ShowBanner();
void CloseBanner();
void ShowInterstitial();
// The triple-reward ad; grant runs only when the ad network granted the reward.
// The daily renewal of the ad-to-diamond chances.
void ResetExchangeChancesIfNewDay();
void ShowTripleRewardAd(std::function<void()> grant);

}  // namespace MapAds

#include "map/MapAds.h"

#include "engine/core/Log.h"
#include "ui/WindowMgr.h"

namespace MapAds {

void OpenEnergyOffer() {
    if (WindowMgr* windows = WindowMgr::Instance()) windows->CreateWindow("AdsAddRewardWindow");
}

void ShowBanner() {}

void CloseBanner() {}

void ShowInterstitial() {}

void ResetExchangeChancesIfNewDay() {}

void ShowTripleRewardAd(std::function<void()> grant) {
    (void)grant;
    engine::Log::Warning("MapAds: no ad manager; the triple reward is not offered");
}

}  // namespace MapAds

/*
 * Passes the map's ad requests on to the ad manager, the reward window and the exchange service,
 * keeping no state of its own.
 */
#include "map/MapAds.h"

#include "core/Tools.h"
#include "services/ADExchangeService.h"
#include "services/AdsMgr.h"
#include "services/windows/AdsAddRewardWindow.h"

namespace MapAds {

void OpenEnergyOffer() {
    AdsAddRewardWindow::OpenNew(static_cast<int>(AdsRewardType::Phy));
}

void ShowBanner() {
    AdsMgr::Instance()->ShowBannerAD(AdsType::None, nullptr);
}

void CloseBanner() {
    // HasInstance is asked first, so closing a banner does nothing when no manager exists.
    if (AdsMgr::HasInstance()) AdsMgr::Instance()->CloseBanner();
}

void ShowInterstitial() {
    AdsMgr::Instance()->ShowInterstitialAd(AdsType::None, nullptr);
}

void ResetExchangeChancesIfNewDay() {
    ADExchangeService().ResetIfNewDay(Tools::GetNowTime());
}

void ShowTripleRewardAd(std::function<void()> grant) {
    AdsMgr::Instance()->Show(AdsType::TripleReward, std::move(grant));
}

}  // namespace MapAds

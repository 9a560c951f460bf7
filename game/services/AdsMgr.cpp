/*
 * Shows ads through the union SDK adapter and reloads them after they close. A rewarded ad runs
 * from Show through ShowReward to OnRewardADClosed, which starts a delayed reload and then runs
 * the grant if the reward was earned. rewardShowing_ admits one rewarded ad at a time, while
 * _adPlatform is shared by all formats and returns to NONE in SetIdle. Init has to run first, as
 * the show methods that use the adapter do nothing without it.
 */
#include "services/AdsMgr.h"

#include <utility>

#include "core/framework/GameMessages.h"
#include "core/framework/GameModule.h"
#include "engine/core/Log.h"
#include "script/LuaTools.h"
#include "services/AnalyticsSDK.h"
#include "services/AnalyticsTools.h"
#include "services/SecondAdsMgr.h"

namespace {

void PlayAds(AdsType adsType) {
    if (auto* sdk = AnalyticsSDK::Instance()) sdk->OnEvent("PlayAds", AdsTypeName(adsType));
}

}  // namespace

void AdsMgr::Init() {
    _adPlatform = ADPlatform::NONE;
    unionAdsSDK = std::make_shared<UnionSDK>();
    // The preload starts kPreloadDelay after the SDK's callback, not after Init itself.
    unionAdsSDK->Initialize([this] { Invoke(&AdsMgr::LoadUnionReardAD, kPreloadDelay); });
}

void AdsMgr::OnDestroy() {
    // The network's listeners hold the adapter weakly: nothing reaches this manager afterwards.
    unionAdsSDK.reset();
}

// Types without a placement of their own share Generic; AddGem, for one, ends up there.
RewardPlacement AdsMgr::PlacementOf(AdsType adsType) {
    switch (adsType) {
        case AdsType::AddHP:
            return RewardPlacement::AddHp;
        case AdsType::AddPhy:
            return RewardPlacement::Phy;
        case AdsType::DoubleReward:
            return RewardPlacement::DoubleReward;
        case AdsType::TreasureChest:
            return RewardPlacement::TreasureChest;
        case AdsType::TreasureChestDouble:
            return RewardPlacement::TreasureChestDouble;
        default:
            return RewardPlacement::Generic;
    }
}

std::string_view AdsMgr::PlacementName(RewardPlacement placement) {
    std::string_view name = UnionSDK::Info(placement).name;
    return name.empty() ? kGenericRewardName : name;
}

void AdsMgr::WatchAdHook() {
    AnalyticsTools::Instance().WatchAds();
    LuaTools::Instance().WatchADS();
    Velmora::GameModule::GameManager::GetInstance()->SendNotification(GameMessages::WATCHAD);
}

// The grant passed on wraps the caller's reward and then WatchAdHook, so a watched ad is reported
// even when onEvent is empty, but not when the ad closes without a reward.
void AdsMgr::Show(AdsType adsType, Callback onEvent) {
    engine::Log::Info("播放广告=" + AdsTypeName(adsType));
    Callback grant = [onEvent = std::move(onEvent)] {
        if (onEvent) onEvent();
        WatchAdHook();
    };
    ShowReward(PlacementOf(adsType), std::move(grant));
    // Requests are counted whether or not an ad was shown.
    PlayAds(adsType);
    if (auto* sdk = AnalyticsSDK::Instance()) {
        if (adsType == AdsType::AddGem) sdk->OnEvent("ADToDiamond");
        if (adsType == AdsType::AddPhy) sdk->OnEvent("BuyHP");
        if (adsType == AdsType::AddHP) sdk->OnEvent("BuyResurrection");
    }
}

// With no adapter, another rewarded ad showing or no ad ready, the grant is dropped without being
// called, and the caller gets no result to tell it so.
void AdsMgr::ShowReward(RewardPlacement placement, Callback grant) {
    if (!unionAdsSDK) return;
    if (rewardShowing_) {
        engine::Log::Warningf("A rewarded ad ({}) is on the screen; the request for {} is refused",
                              rewardName, PlacementName(placement));
        return;
    }
    const bool ready = placement == RewardPlacement::Phy ? unionAdsSDK->IsRewardAdPhyReady()
                                                         : unionAdsSDK->IsRewardAdReady(placement);
    if (!ready) return;
    // The state is set before the SDK call: OnRewardADClosed ignores a close while rewardShowing_
    // is false, so a close reported from within ShowRewardAd would otherwise be lost.
    _callBack = std::move(grant);
    _adPlatform = ADPlatform::UNION;
    rewardName = PlacementName(placement);
    rewardShowing_ = true;
    shownPlacement_ = placement;
    unionAdsSDK->ShowRewardAd(placement, [this] { OnRewardADClosed(); });
}

void AdsMgr::OnRewardADClosed() {
    // A repeated close report ends here, so one showing grants at most once.
    if (!rewardShowing_) return;
    rewardShowing_ = false;
    // Emptying the member before the grant runs lets the grant show another ad, whose own callback
    // then stays in _callBack.
    Callback grant = std::exchange(_callBack, nullptr);
    const bool rewarded = unionAdsSDK && unionAdsSDK->DidRewardADSucceed();
    // The reload first: a grant that fails must not leave the placement without an ad.
    StartCoroutine(ReloadRewardAD(shownPlacement_));
    if (rewarded && grant) grant();
}

engine::Routine AdsMgr::ReloadRewardAD(RewardPlacement placement) {
    co_await engine::WaitForSeconds(kReloadDelay);
    // The placement that closed, even when another one is on the screen by now.
    LoadRewardPlacement(placement);
    // If ad A closes and B opens within the delay, A's placement is reloaded while the name and
    // platform stay B's.
    if (!rewardShowing_) rewardName.clear();
    SetIdle();
}

void AdsMgr::LoadRewardPlacement(RewardPlacement placement) {
    if (unionAdsSDK) unionAdsSDK->LoadRewardAd(placement);
}

// Called at the end of the delayed reloads; a rewarded ad on the screen keeps its platform.
void AdsMgr::SetIdle() {
    if (!rewardShowing_) _adPlatform = ADPlatform::NONE;
}

// ---- banners ----

void AdsMgr::ShowBannerAD(AdsType adsType, Callback onEvent) {
    ShowBannerAD(std::move(onEvent));
    PlayAds(adsType);
}

void AdsMgr::ShowBannerAD(Callback onEvent) {
    if (!unionAdsSDK) return;
    _bannerCallBack = std::move(onEvent);
    _adPlatform = ADPlatform::UNION;
    unionAdsSDK->ShowBanner([this] { OnBannerAdClosed(); });
}

// The callback stays stored, unlike those of rewarded ads and interstitials, so a further close
// report runs it again.
void AdsMgr::OnBannerAdClosed() {
    if (_bannerCallBack) _bannerCallBack();
}

// The next banner is requested at once, without the delay the other formats use.
void AdsMgr::CloseBanner() {
    if (!unionAdsSDK) return;
    unionAdsSDK->CloseNativeBannerAD();
    unionAdsSDK->LoadBanner();
}

// ---- interstitials ----

void AdsMgr::ShowInterstitialAd(AdsType adsType, Callback onEvent) {
    engine::Log::Info("播放插页广告=" + AdsTypeName(adsType));
    ShowInterstitialAd(std::move(onEvent));
    PlayAds(adsType);
}

// When no interstitial is ready, onEvent is dropped uncalled, though the overload with an AdsType
// still counts the request.
void AdsMgr::ShowInterstitialAd(Callback onEvent) {
    if (!unionAdsSDK || !unionAdsSDK->IsInterstitialADReady()) return;
    _interstitialCallBack = std::move(onEvent);
    _adPlatform = ADPlatform::UNION;
    unionAdsSDK->ShowInterstitialAD([this] { OnInterstitialAdClosed(); });
}

void AdsMgr::ShowInterstitialAd(SecondAdsMgr& secondary, Callback onEvent) {
    if (!secondary.IsInterstitialReady()) {
        engine::Log::Info("The secondary ad network has no interstitial ready");
        return;
    }
    secondary.ShowInterstitial(std::move(onEvent));
}

void AdsMgr::OnInterstitialAdClosed() {
    // The member is emptied before the call, so a callback that shows another interstitial can
    // store a new one.
    if (auto callBack = std::exchange(_interstitialCallBack, nullptr)) callBack();
    StartCoroutine(ReloadInterstitialAd());
}

engine::Routine AdsMgr::ReloadInterstitialAd() {
    co_await engine::WaitForSeconds(kReloadDelay);
    if (_adPlatform == ADPlatform::UNION && unionAdsSDK) unionAdsSDK->LoadInterstitialAD();
    SetIdle();
}

// ---- full-screen video ----

void AdsMgr::ShowFullScreenVideoAd(Callback callback) {
    if (!unionAdsSDK) return;
    _adPlatform = ADPlatform::UNION;
    // The callback travels inside the lambda rather than in a member, and runs after the reload
    // has been scheduled.
    unionAdsSDK->ShowFullScreenVideoAd([this, callback = std::move(callback)] {
        OnFullScreenADClosed();
        if (callback) callback();
    });
}

void AdsMgr::OnFullScreenADClosed() {
    StartCoroutine(ReloadFullScreenAD());
}

engine::Routine AdsMgr::ReloadFullScreenAD() {
    co_await engine::WaitForSeconds(kReloadDelay);
    if (unionAdsSDK) unionAdsSDK->LoadFullScreenVideoAd();
    SetIdle();
}

// ---- preload ----

void AdsMgr::LoadUnionReardAD() {
    // The delayed call can find the adapter already released by OnDestroy.
    if (!unionAdsSDK) return;
    unionAdsSDK->LoadRewardAD();
    unionAdsSDK->LoadRewardADPhy();
    unionAdsSDK->LoadRewardADAddHp();
    unionAdsSDK->LoadRewardADDoubleReward();
    unionAdsSDK->LoadBanner();
    unionAdsSDK->LoadInterstitialAD();
    unionAdsSDK->LoadFullScreenVideoAd();
    unionAdsSDK->LoadRewardAdTreasureChest();
    unionAdsSDK->LoadRewardAdTreasureChestDouble();
}

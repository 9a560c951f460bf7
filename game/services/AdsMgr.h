#pragma once
// The one entry point through which the game shows ads: rewarded videos per AdsType, whose grant
// runs only when the network verified the reward while the ad was showing; banners; interstitials;
// and a full-screen video. It drives the ad network adapter UnionSDK and sends the analytics events
// and the framework notification that count ad views.
//
// The rewarded contract callers rely on: the grant runs at most once, when the ad closes, and only
// after a verified reward; when no ad of the placement is ready nothing is shown and the grant never
// runs; the caller is not told either way, so callers grant only inside the callback. While a
// rewarded ad is on the screen a second rewarded show is refused (logged), so that a watched ad
// never pays another offer's grant. Each granted ad also counts: "mix_WatchAds", the scripts'
// "WatchADS" and the notification "WatchAD".
//
// The game's composition places the manager in the main scene, where it becomes the instance when
// it wakes; Instance() makes one on its own object where none was placed. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/ComponentSingletonBase.h"
#include "engine/core/Routine.h"
#include "services/AdsType.h"
#include "services/UnionSDK.h"

class SecondAdsMgr;

enum class ADPlatform { NONE = 0, UNION = 4 };

class AdsMgr : public ComponentSingletonBase<AdsMgr> {
  public:
    using Callback = std::function<void()>;

    // The name of the generic rewarded placement.
    static constexpr std::string_view kGenericRewardName = "onlineBonus";
    static constexpr float kPreloadDelay = 1.0f;
    static constexpr float kReloadDelay = 1.0f;

    // The adapter, made when the manager wakes.
    std::shared_ptr<UnionSDK> unionAdsSDK;
    // UNION from the show of an adapter ad until its reload step; NONE when idle.
    ADPlatform _adPlatform = ADPlatform::NONE;
    // The placement name of the rewarded ad on the screen; empty when idle.
    std::string rewardName;
    // The pending grant of the rewarded ad on the screen.
    Callback _callBack;
    // The caller's callback of the interstitial being shown (kept apart from the rewarded grant).
    Callback _interstitialCallBack;
    Callback _bannerCallBack;

    // The waking steps: the adapter is made and initialised; the preload follows 1 second later.
    void Init() override;
    void OnDestroy() override;

    // ---- rewarded ads ----
    void Show(AdsType adsType, Callback onEvent);
    // The placement Show uses for a type.
    static RewardPlacement PlacementOf(AdsType adsType);
    static std::string_view PlacementName(RewardPlacement placement);
    // Whether a rewarded ad is on the screen (from its show to its close).
    bool IsRewardADShowing() const { return rewardShowing_; }

    // The show operation of each placement: nothing when the placement is not ready (or a rewarded
    // ad is on the screen), else the grant is kept and the ad shown.
    void ShowRewardAD(Callback grant) { ShowReward(RewardPlacement::Generic, std::move(grant)); }
    void ShowRewardAdPhy(Callback grant) { ShowReward(RewardPlacement::Phy, std::move(grant)); }
    void ShowRewardAdAddHp(Callback grant) { ShowReward(RewardPlacement::AddHp, std::move(grant)); }
    void ShowRewardAdDoubleReward(Callback grant) {
        ShowReward(RewardPlacement::DoubleReward, std::move(grant));
    }
    void ShowRewardADTreasureChest(Callback grant) {
        ShowReward(RewardPlacement::TreasureChest, std::move(grant));
    }
    void ShowRewardADTreasureChestDouble(Callback grant) {
        ShowReward(RewardPlacement::TreasureChestDouble, std::move(grant));
    }

    // ---- banners ----
    // The banner, then "PlayAds" labelled with the type.
    void ShowBannerAD(AdsType adsType, Callback onEvent);
    // Shows the loaded banner and runs onEvent right after; without a loaded banner nothing.
    void ShowBannerAD(Callback onEvent);
    // Removes the shown banner and starts loading a new one.
    void CloseBanner();

    // ---- interstitials and the full-screen video ----
    // The interstitial with a log line, then "PlayAds" labelled with the type.
    void ShowInterstitialAd(AdsType adsType, Callback onEvent);
    // Shows the loaded interstitial and runs onEvent right after the show; without one nothing.
    void ShowInterstitialAd(Callback onEvent);
    // Asks the secondary network, which never has an interstitial ready: nothing is shown.
    void ShowInterstitialAd(SecondAdsMgr& secondary, Callback onEvent);
    // Shows the cached full-screen video; callback runs when it closes. Without one, nothing.
    void ShowFullScreenVideoAd(Callback callback);

    // The preload of every placement, the banner, the interstitial and the full-screen video.
    void LoadUnionReardAD();

    // ---- the adapter's close handlers and the reloads ----
    void OnRewardADClosed();
    void OnBannerAdClosed();
    void OnInterstitialAdClosed();
    void OnFullScreenADClosed();
    engine::Routine ReloadRewardAD(RewardPlacement placement);
    engine::Routine ReloadInterstitialAd();
    engine::Routine ReloadFullScreenAD();

  private:
    void ShowReward(RewardPlacement placement, Callback grant);
    void LoadRewardPlacement(RewardPlacement placement);
    // After a grant: the analytics event, the scripts' ad counter and the notification.
    static void WatchAdHook();
    // Back to NONE unless a rewarded ad is on the screen.
    void SetIdle();

    bool rewardShowing_ = false;
    RewardPlacement shownPlacement_ = RewardPlacement::Generic;
};

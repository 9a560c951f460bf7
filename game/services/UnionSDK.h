#pragma once
// The wrapper of the ad network SDK (engine::AdNetwork): one rewarded-video placement per purpose,
// an express banner, an express interstitial and a full-screen video. It builds each placement's
// load request from its setting, keeps the loaded ads and whether their videos are cached, answers
// readiness, shows ads, and turns the network's listener callbacks into the kept callbacks and the
// reward flag. One ad is shown at a time: one kept callback serves every rewarded placement.
//
// Made by AdsMgr and held through a shared pointer: the network's listeners hold it weakly, so a
// callback that comes after the wrapper is gone does nothing. Main thread only.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/sdk/AdSlot.h"
#include "services/IADSDK.h"

namespace engine {
class RewardVideoAd;
class ExpressAd;
class FullScreenVideoAd;
}  // namespace engine

enum class RewardPlacement { Generic = 0, Phy, AddHp, DoubleReward, TreasureChest, TreasureChestDouble };

class UnionSDK : public IADSDK, public std::enable_shared_from_this<UnionSDK> {
  public:
    static constexpr std::string_view kUserId = "user123";
    static constexpr std::string_view kMediaExtra = "media_extra";
    static constexpr std::string_view kBannerSetting = "adBannerPlacement";
    static constexpr std::string_view kInterstitialSetting = "adInterstitialPlacement";
    static constexpr std::string_view kFullScreenVideoSetting = "adFullScreenVideoPlacement";

    // What tells the rewarded placements apart.
    struct PlacementInfo {
        std::string_view name;        // the listener's name ("" for the generic placement)
        std::string_view setting;     // the setting that holds the network's code id
        std::string_view rewardName;  // the reward label of the request
        int rewardAmount;
        std::string_view notCachedLog;  // written when asked to show before it is cached; "" none
        bool readyWhenHeld;             // the chest placements: ready as soon as an ad is held
    };
    static const PlacementInfo& Info(RewardPlacement placement);

    // ---- the contract (the generic placement for the rewarded operations) ----
    // Runs finished at once: the stand-in network needs no start-up.
    void Initialize(CallBack finished) override;
    void LoadRewardAD() override { LoadRewardAd(RewardPlacement::Generic); }
    bool IsRewardADReady() override { return IsRewardAdReady(RewardPlacement::Generic); }
    bool DidRewardADSucceed() override { return _rewardSucceed; }
    void ShowRewardAD(CallBack callBack) override {
        ShowRewardAd(RewardPlacement::Generic, std::move(callBack));
    }
    void ClearRewardAD() override {}
    void LoadInterstitialAD() override;
    bool IsInterstitialADReady() override { return mExpressInterstitialAd != nullptr; }
    void ShowInterstitialAD(CallBack callBack) override;
    void ClearInterstitialAD() override {}
    void LoadBanner() override;
    bool IsBannerADReady() override { return true; }
    bool DidBannerADSucceed() override { return true; }
    void ShowBanner(CallBack callBack) override;
    void ClearBannerAD() override {}

    // ---- the rewarded placements ----
    // Requests an ad unless one is held ("广告已经加载" is logged then).
    void LoadRewardAd(RewardPlacement placement);
    // Held and cached; the chest placements: held (which marks the held ad cached).
    bool IsRewardAdReady(RewardPlacement placement);
    // Shows the held ad when it is cached (the chest placements mark it first) and keeps callBack
    // for its close; otherwise logs the placement's line and keeps nothing.
    void ShowRewardAd(RewardPlacement placement, CallBack callBack);

    void LoadRewardADPhy() { LoadRewardAd(RewardPlacement::Phy); }
    void LoadRewardADAddHp() { LoadRewardAd(RewardPlacement::AddHp); }
    void LoadRewardADDoubleReward() { LoadRewardAd(RewardPlacement::DoubleReward); }
    void LoadRewardAdTreasureChest() { LoadRewardAd(RewardPlacement::TreasureChest); }
    void LoadRewardAdTreasureChestDouble() { LoadRewardAd(RewardPlacement::TreasureChestDouble); }
    bool IsRewardAdPhyReady();
    bool IsRewardAdAddHpReady() { return IsRewardAdReady(RewardPlacement::AddHp); }
    bool IsRewardAdDoubleRewardReady() { return IsRewardAdReady(RewardPlacement::DoubleReward); }
    bool IsRewardAdTreasureChestReady() { return IsRewardAdReady(RewardPlacement::TreasureChest); }
    bool IsRewardAdTreasureChestDoubleReady() {
        return IsRewardAdReady(RewardPlacement::TreasureChestDouble);
    }
    void ShowRewardADPhy(CallBack callBack) { ShowRewardAd(RewardPlacement::Phy, std::move(callBack)); }
    void ShowRewardADAddHp(CallBack callBack) { ShowRewardAd(RewardPlacement::AddHp, std::move(callBack)); }
    void ShowRewardADDoubleReward(CallBack callBack) {
        ShowRewardAd(RewardPlacement::DoubleReward, std::move(callBack));
    }
    void ShowRewardADTreasureChest(CallBack callBack) {
        ShowRewardAd(RewardPlacement::TreasureChest, std::move(callBack));
    }
    void ShowRewardADTreasureChestDouble(CallBack callBack) {
        ShowRewardAd(RewardPlacement::TreasureChestDouble, std::move(callBack));
    }

    // ---- banner and full-screen video ----
    // Removes the held banner's view and holds nothing.
    void CloseNativeBannerAD();
    void LoadFullScreenVideoAd();
    // With a video held, keeps callback for its close and shows it when it is cached (holding
    // nothing from then on); without one logs "请先加载广告" and keeps nothing.
    void ShowFullScreenVideoAd(CallBack callback);

    // ---- what is held (for the manager's checks and tests) ----
    bool HoldsRewardAd(RewardPlacement placement) const { return Slot(placement).ad != nullptr; }
    bool HoldsBanner() const { return mExpressBannerAd != nullptr; }
    bool HoldsFullScreenVideo() const { return fullScreenVideoAd.ad != nullptr; }

  private:
    class RewardLoadListener;
    class RewardInteractionListener;
    class ExpressLoadListener;
    class BannerDislike;
    class FullScreenLoadListener;
    class FullScreenInteractionListener;

    // A placement holds nothing (null ad) or a loaded ad with its cached flag.
    struct HeldRewardAd {
        std::shared_ptr<engine::RewardVideoAd> ad;
        bool cached = false;
    };
    struct HeldFullScreenVideo {
        std::shared_ptr<engine::FullScreenVideoAd> ad;
        bool cached = false;
    };

    HeldRewardAd& Slot(RewardPlacement placement);
    const HeldRewardAd& Slot(RewardPlacement placement) const;
    static engine::AdSlot RewardRequest(RewardPlacement placement);
    // Shows a held express ad in the current activity, keeps callBack and runs it at once; without
    // one logs notLoadedLog and keeps nothing.
    void ShowExpress(const std::shared_ptr<engine::ExpressAd>& ad, std::string_view notLoadedLog,
                     CallBack& kept, CallBack callBack);

    HeldRewardAd rewardAd;
    HeldRewardAd rewardAdPhy;
    HeldRewardAd rewardAdAddHp;
    HeldRewardAd rewardAdDoubleReward;
    HeldRewardAd rewardAdTreasureChest;
    HeldRewardAd rewardAdTreasureChestDouble;
    HeldFullScreenVideo fullScreenVideoAd;
    std::shared_ptr<engine::ExpressAd> mExpressBannerAd;
    std::shared_ptr<engine::ExpressAd> mExpressInterstitialAd;

    bool _rewardSucceed = false;
    CallBack _rewardVideoCallBack;
    CallBack _interstitialCallBack;
    CallBack _bannerCallBack;
    CallBack _fullScreenVideoCallBack;
};

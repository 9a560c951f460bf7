#pragma once
// The contract of an ad-network wrapper: rewarded videos, interstitials and banners with their
// readiness. Callbacks take no arguments.
#include <functional>

class IADSDK {
  public:
    using CallBack = std::function<void()>;

    virtual ~IADSDK() = default;

    virtual void Initialize(CallBack finished) = 0;
    virtual void LoadRewardAD() = 0;
    virtual bool IsRewardADReady() = 0;
    virtual bool DidRewardADSucceed() = 0;
    virtual void ShowRewardAD(CallBack callBack) = 0;
    virtual void ClearRewardAD() = 0;
    virtual void LoadInterstitialAD() = 0;
    virtual bool IsInterstitialADReady() = 0;
    virtual void ShowInterstitialAD(CallBack callBack) = 0;
    virtual void ClearInterstitialAD() = 0;
    virtual void LoadBanner() = 0;
    virtual bool IsBannerADReady() = 0;
    virtual bool DidBannerADSucceed() = 0;
    virtual void ShowBanner(CallBack callBack) = 0;
    virtual void ClearBannerAD() = 0;
};

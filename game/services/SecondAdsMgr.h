#pragma once
// The component of a secondary ad network that this game does not use: it never has an ad ready and
// its requests do nothing. Its rewarded-video handlers, which no network calls here, only show a
// debug tip each.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SecondAdsMgr : public engine::Behaviour {
  public:
    // The SecondAdsMgr woken last; null when none is alive.
    static SecondAdsMgr* Instance() { return instance_.Get(); }

    void Awake() override { instance_ = this; }

    bool IsInterstitialReady() const { return false; }
    bool IsReady() const { return false; }
    void RequestInterstitial() {}
    void ShowInterstitial(std::function<void()> callBack) {}
    void CreateAndRequest() {}
    void RequestRewardVideo() {}
    void Show(std::function<void()> finishedCall) {}

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

  private:
    static inline engine::Ref<SecondAdsMgr> instance_;
};

// The component of a third ad network, empty.
class ThirdAdsMgr : public engine::Behaviour {};

/*
 * Runs each ad through load, hold, cache and show. A load call sends a request with a listener;
 * the listener stores the arriving ad in its slot, and for videos a later cached event marks it
 * ready. A show call keeps the caller's callback; for videos the close event takes it out and runs
 * it, while express ads run it right after showing. Listeners compare ads by pointer, so late
 * events for a replaced ad leave the current one alone.
 */
#include "services/UnionSDK.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/res/Settings.h"
#include "engine/sdk/AdNetwork.h"

namespace {

using Weak = std::weak_ptr<UnionSDK>;

// The download reports of every shown ad that can download an app.
class DownloadListener : public engine::AppDownloadListener {
  public:
    void OnDownloadActive(long, long, const std::string&, const std::string&) override {
        engine::Log::Info("下载中，点击下载区域暂停");
    }
    void OnDownloadPaused(long, long, const std::string&, const std::string&) override {
        engine::Log::Info("下载暂停，点击下载区域继续");
    }
    void OnDownloadFailed(long, long, const std::string&, const std::string&) override {
        engine::Log::Error("下载失败，点击下载区域重新下载");
    }
    void OnDownloadFinished(long, const std::string&, const std::string&) override {
        engine::Log::Info("下载完成，点击下载区域重新下载");
    }
    void OnInstalled(const std::string&, const std::string&) override {
        engine::Log::Info("安装完成，点击下载区域打开");
    }
};

// Makes a new listener for each ad; it has no state, so nothing is shared between ads.
std::shared_ptr<engine::AppDownloadListener> Downloads() {
    return std::make_shared<DownloadListener>();
}

std::string CodeId(std::string_view setting) {
    return engine::Settings::GetString(setting);
}

}  // namespace

// ---- listeners ----

class UnionSDK::RewardInteractionListener : public engine::RewardAdInteractionListener {
  public:
    // The ad is given this listener, so the listener refers back to it weakly; a strong pointer
    // could keep both alive in a cycle.
    RewardInteractionListener(Weak sdk, RewardPlacement placement, std::weak_ptr<engine::RewardVideoAd> ad)
        : sdk_(std::move(sdk)), placement_(placement), ad_(std::move(ad)) {}

    void OnAdShow() override {
        // Clears the result of the previous video, so a reward counts for the current showing.
        if (auto sdk = sdk_.lock()) sdk->_rewardSucceed = false;
    }
    void OnRewardVerify(bool rewardVerify, int, const std::string&) override {
        // A failed verification leaves the flag as it is: false since the show, unless a
        // successful one came earlier.
        if (auto sdk = sdk_.lock(); sdk && rewardVerify) sdk->_rewardSucceed = true;
    }
    void OnAdClose() override {
        // The locked pointer keeps the wrapper alive until the end of this method, even if the
        // callback releases its last other owner.
        auto sdk = sdk_.lock();
        if (!sdk) return;
        // Emptied before the call, so a callback that shows another rewarded ad can store its own
        // callback without losing it afterwards. It runs with or without a reward; the caller
        // learns which from DidRewardADSucceed.
        if (auto callBack = std::exchange(sdk->_rewardVideoCallBack, nullptr)) callBack();
        // The next load asks for a new ad; a newer ad held meanwhile stays.
        HeldRewardAd& slot = sdk->Slot(placement_);
        if (slot.ad && slot.ad == ad_.lock()) slot = {};
    }

  private:
    Weak sdk_;
    RewardPlacement placement_;
    std::weak_ptr<engine::RewardVideoAd> ad_;
};

class UnionSDK::RewardLoadListener : public engine::RewardVideoAdListener {
  public:
    RewardLoadListener(Weak sdk, RewardPlacement placement) : sdk_(std::move(sdk)), placement_(placement) {}

    void OnRewardVideoAdLoad(std::shared_ptr<engine::RewardVideoAd> ad) override {
        auto sdk = sdk_.lock();
        if (!sdk || !ad) return;
        // Both listeners are attached before the ad reaches its slot, where a show call could find
        // it.
        ad->SetRewardAdInteractionListener(std::make_shared<RewardInteractionListener>(sdk_, placement_, ad));
        ad->SetDownloadListener(Downloads());
        // Must come before the move below, which leaves ad null.
        loaded_ = ad;
        // Replaces whatever the placement held and starts uncached, even if the previous ad was
        // cached.
        sdk->Slot(placement_) = {std::move(ad), false};
    }
    void OnRewardVideoCached() override {
        auto sdk = sdk_.lock();
        if (!sdk) return;
        // Only the ad of this load: the placement may hold another one by now.
        HeldRewardAd& slot = sdk->Slot(placement_);
        // The null test matters: an empty slot and an expired loaded_ would compare equal, and an
        // empty slot would be marked cached.
        if (slot.ad && slot.ad == loaded_.lock()) slot.cached = true;
    }

  private:
    Weak sdk_;
    RewardPlacement placement_;
    std::weak_ptr<engine::RewardVideoAd> loaded_;
};

// Holds the first ad of a non-empty load as the banner or the interstitial.
class UnionSDK::ExpressLoadListener : public engine::NativeExpressAdListener {
  public:
    ExpressLoadListener(Weak sdk, bool banner) : sdk_(std::move(sdk)), banner_(banner) {}

    void OnNativeExpressAdLoad(std::vector<std::shared_ptr<engine::ExpressAd>> ads) override {
        auto sdk = sdk_.lock();
        // An empty result or a null first ad leaves the previously held ad in place.
        if (!sdk || ads.empty() || !ads.front()) return;
        (banner_ ? sdk->mExpressBannerAd : sdk->mExpressInterstitialAd) = ads.front();
    }

  private:
    Weak sdk_;
    bool banner_;
};

class UnionSDK::BannerDislike : public engine::DislikeInteractionCallback {
  public:
    BannerDislike(Weak sdk, std::weak_ptr<engine::ExpressAd> ad) : sdk_(std::move(sdk)), ad_(std::move(ad)) {}

    void OnSelected(int, const std::string& reason) override {
        engine::Log::Error("express dislike OnSelected:" + reason);
        // Locked once and kept, so the ad survives Destroy and the comparison that follows.
        auto ad = ad_.lock();
        if (ad) ad->Destroy();
        auto sdk = sdk_.lock();
        // Lets go of the banner if it is still the disliked one; a banner loaded since then stays
        // held.
        if (sdk && ad && sdk->mExpressBannerAd == ad) sdk->mExpressBannerAd = nullptr;
    }

  private:
    Weak sdk_;
    std::weak_ptr<engine::ExpressAd> ad_;
};

class UnionSDK::FullScreenInteractionListener : public engine::FullScreenVideoAdInteractionListener {
  public:
    explicit FullScreenInteractionListener(Weak sdk) : sdk_(std::move(sdk)) {}

    void OnAdShow() override { engine::Log::Info("fullScreenVideoAd show"); }
    void OnAdVideoBarClick() override { engine::Log::Info("fullScreenVideoAd bar click"); }
    void OnVideoComplete() override { engine::Log::Info("fullScreenVideoAd complete"); }
    void OnSkippedVideo() override { engine::Log::Info("fullScreenVideoAd OnSkippedVideo"); }
    void OnAdClose() override {
        auto sdk = sdk_.lock();
        if (!sdk) return;
        // Taken out before it runs, so one close calls it once and a callback kept during the call
        // is not overwritten.
        auto callBack = std::exchange(sdk->_fullScreenVideoCallBack, nullptr);
        if (callBack) callBack();
        engine::Log::Info("fullScreenVideoAd close");
        sdk->fullScreenVideoAd = {};
    }

  private:
    Weak sdk_;
};

class UnionSDK::FullScreenLoadListener : public engine::FullScreenVideoAdListener {
  public:
    explicit FullScreenLoadListener(Weak sdk) : sdk_(std::move(sdk)) {}

    void OnError(int, const std::string& message) override {
        engine::Log::Error("OnFullScreenError: " + message);
    }
    void OnFullScreenVideoAdLoad(std::shared_ptr<engine::FullScreenVideoAd> ad) override {
        engine::Log::Info("OnFullScreenAdLoad");
        auto sdk = sdk_.lock();
        if (!sdk || !ad) return;
        ad->SetFullScreenVideoAdInteractionListener(std::make_shared<FullScreenInteractionListener>(sdk_));
        ad->SetDownloadListener(Downloads());
        // Remembers this load's ad for the cached event, and must precede the move on the next
        // line.
        loaded_ = ad;
        sdk->fullScreenVideoAd = {std::move(ad), false};
    }
    void OnFullScreenVideoCached() override {
        engine::Log::Info("OnFullScreenVideoCached");
        auto sdk = sdk_.lock();
        // Once the video has been taken out for showing, the slot is empty and a late cached event
        // changes nothing.
        if (sdk && sdk->fullScreenVideoAd.ad && sdk->fullScreenVideoAd.ad == loaded_.lock())
            sdk->fullScreenVideoAd.cached = true;
    }

  private:
    Weak sdk_;
    std::weak_ptr<engine::FullScreenVideoAd> loaded_;
};

// ---- placements ----

const UnionSDK::PlacementInfo& UnionSDK::Info(RewardPlacement placement) {
    // Indexed by the enum value, so the rows must follow the order of RewardPlacement:
    // TreasureChest is 4 and reads the fifth row, with amount 1 and ready when held. A new
    // placement needs a row here, a larger array size and a case in Slot.
    static const std::array<PlacementInfo, 6> kInfo = {{
        {"", "adRewardedPlacementOnlineBonus", "在线奖励", 3, "激励视频还没有加载完成", false},
        {"phy", "adRewardedPlacementPhy", "体力", 3, "体力激励视频还没有加载完成", false},
        {"addHp", "adRewardedPlacementAddHp", "复活", 3, "复活激励视频还没有加载完成", false},
        {"doubleReward", "adRewardedPlacementDoubleReward", "双倍", 3, "双倍激励视频还没有加载完成", false},
        {"treasureChest", "adRewardedPlacementTreasureChest", "宝箱", 1, "", true},
        {"treasureChestDouble", "adRewardedPlacementTreasureChestDouble", "宝箱双倍奖励", 1, "", true},
    }};
    return kInfo[static_cast<size_t>(placement)];
}

UnionSDK::HeldRewardAd& UnionSDK::Slot(RewardPlacement placement) {
    // Reuses the const lookup to keep one switch. Casting const away is valid because this
    // overload runs on a non-const object.
    return const_cast<HeldRewardAd&>(std::as_const(*this).Slot(placement));
}

const UnionSDK::HeldRewardAd& UnionSDK::Slot(RewardPlacement placement) const {
    switch (placement) {
        case RewardPlacement::Phy:
            return rewardAdPhy;
        case RewardPlacement::AddHp:
            return rewardAdAddHp;
        case RewardPlacement::DoubleReward:
            return rewardAdDoubleReward;
        case RewardPlacement::TreasureChest:
            return rewardAdTreasureChest;
        case RewardPlacement::TreasureChestDouble:
            return rewardAdTreasureChestDouble;
        // Generic leaves the switch and gets rewardAd, as does a value outside the enum.
        case RewardPlacement::Generic:
            break;
    }
    return rewardAd;
}

// The placements differ in code id, reward name and amount, all read from the Info table; the
// remaining fields are the same for each.
engine::AdSlot UnionSDK::RewardRequest(RewardPlacement placement) {
    const PlacementInfo& info = Info(placement);
    engine::AdSlot slot;
    slot.codeId = CodeId(info.setting);
    slot.supportDeepLink = true;
    slot.imageWidth = 1080;
    slot.imageHeight = 1920;
    slot.rewardName = info.rewardName;
    slot.rewardAmount = info.rewardAmount;
    slot.userId = kUserId;
    slot.mediaExtra = kMediaExtra;
    slot.orientation = engine::AdOrientation::Horizontal;
    return slot;
}

void UnionSDK::Initialize(CallBack finished) {
    if (finished) finished();
}

void UnionSDK::LoadRewardAd(RewardPlacement placement) {
    // A held ad blocks a new request until its close event empties the slot, whether or not its
    // video is cached.
    if (Slot(placement).ad) {
        engine::Log::Error("广告已经加载");
        return;
    }
    // weak_from_this gives a usable pointer when a shared pointer owns the wrapper; otherwise it
    // is empty and the listener drops the loaded ad.
    engine::AdNetwork::Instance().LoadRewardVideoAd(
        RewardRequest(placement), std::make_shared<RewardLoadListener>(weak_from_this(), placement));
}

bool UnionSDK::IsRewardAdReady(RewardPlacement placement) {
    HeldRewardAd& slot = Slot(placement);
    if (!slot.ad) return false;
    // This query changes state: for a chest placement it sets the flag without waiting for the
    // cached event.
    if (Info(placement).readyWhenHeld) slot.cached = true;
    return slot.cached;
}

bool UnionSDK::IsRewardAdPhyReady() {
    // Adds a log line when nothing is held; the answer comes from the common check.
    if (!rewardAdPhy.ad) engine::Log::Error("this.rewardAdPhy is null");
    return IsRewardAdReady(RewardPlacement::Phy);
}

void UnionSDK::ShowRewardAd(RewardPlacement placement, CallBack callBack) {
    HeldRewardAd& slot = Slot(placement);
    // Repeats the marking done in IsRewardAdReady, so a chest ad can be shown without asking for
    // readiness first.
    if (slot.ad && Info(placement).readyWhenHeld) slot.cached = true;
    if (!slot.ad || !slot.cached) {
        const std::string_view line = Info(placement).notCachedLog;
        if (!line.empty()) engine::Log::Info(line);
        // Drops a callback kept by an earlier show as well, since the rewarded placements share
        // this one field. The new callback is not run.
        _rewardVideoCallBack = nullptr;
        return;
    }
    // Stored before the show call, so a close reported during that call already finds it.
    _rewardVideoCallBack = std::move(callBack);
    slot.ad->ShowRewardVideoAd();
}

// ---- express ads ----

void UnionSDK::LoadInterstitialAD() {
    engine::AdSlot slot;
    slot.codeId = CodeId(kInterstitialSetting);
    slot.expressWidth = 350;
    slot.expressHeight = 0;
    slot.supportDeepLink = true;
    slot.adCount = 1;
    slot.imageWidth = 1080;
    slot.imageHeight = 1920;
    engine::AdNetwork::Instance().LoadExpressInterstitialAd(
        slot, std::make_shared<ExpressLoadListener>(weak_from_this(), false));
}

void UnionSDK::ShowInterstitialAD(CallBack callBack) {
    ShowExpress(mExpressInterstitialAd, "未加载插页", _interstitialCallBack, std::move(callBack));
}

// kept refers to the member for this kind of ad, which lets banner and interstitial share the
// steps. The callback runs as soon as the show call returns, so it does not mean that the ad was
// closed.
void UnionSDK::ShowExpress(const std::shared_ptr<engine::ExpressAd>& ad, std::string_view notLoadedLog,
                           CallBack& kept, CallBack callBack) {
    if (!ad) {
        engine::Log::Info(notLoadedLog);
        kept = nullptr;
        return;
    }
    // Listeners go on before Render and ShowExpressAd, so events raised by those calls have a
    // receiver.
    ad->SetDownloadListener(Downloads());
    ad->SetExpressInteractionListener(std::make_shared<engine::ExpressAdInteractionListener>());
    ad->Render();
    ad->ShowExpressAd();
    kept = std::move(callBack);
    if (kept) kept();
}

void UnionSDK::LoadBanner() {
    const float width = static_cast<float>(engine::Screen::width());
    engine::AdSlot slot;
    slot.codeId = CodeId(kBannerSetting);
    slot.expressWidth = width;
    // Keeps a 12 to 1 shape at the full screen width: 1080 wide gives 1080 / 600 * 50 = 90 high.
    slot.expressHeight = width / 600.0f * 50.0f;
    slot.imageWidth = 600;
    slot.imageHeight = 90;
    slot.adCount = 1;
    slot.supportDeepLink = true;
    slot.orientation = engine::AdOrientation::Horizontal;
    engine::AdNetwork::Instance().LoadExpressBannerAd(
        slot, std::make_shared<ExpressLoadListener>(weak_from_this(), true));
}

void UnionSDK::ShowBanner(CallBack callBack) {
    // The dislike callback belongs to the banner alone, so it is set here before the shared steps.
    // Without a banner this is skipped and ShowExpress logs the line.
    if (mExpressBannerAd)
        mExpressBannerAd->SetDislikeCallback(
            std::make_shared<BannerDislike>(weak_from_this(), mExpressBannerAd));
    ShowExpress(mExpressBannerAd, "未加载banner", _bannerCallBack, std::move(callBack));
}

void UnionSDK::CloseNativeBannerAD() {
    if (!mExpressBannerAd) return;
    // Destroy comes before the pointer is cleared, while the ad can still be reached through it.
    mExpressBannerAd->Destroy();
    mExpressBannerAd = nullptr;
}

// ---- full-screen video ----

void UnionSDK::LoadFullScreenVideoAd() {
    engine::Log::Error("加载了广告");
    // A held video blocks another request; showing it empties the slot, so the next one can be
    // loaded during playback.
    if (fullScreenVideoAd.ad) {
        engine::Log::Error("广告已经加载");
        return;
    }
    engine::AdSlot slot;
    slot.codeId = CodeId(kFullScreenVideoSetting);
    slot.supportDeepLink = true;
    slot.imageWidth = 1080;
    slot.imageHeight = 1920;
    slot.orientation = engine::AdOrientation::Horizontal;
    engine::AdNetwork::Instance().LoadFullScreenVideoAd(
        slot, std::make_shared<FullScreenLoadListener>(weak_from_this()));
}

void UnionSDK::ShowFullScreenVideoAd(CallBack callback) {
    if (!fullScreenVideoAd.ad) {
        engine::Log::Error("请先加载广告");
        return;
    }
    _fullScreenVideoCallBack = std::move(callback);
    // Not cached yet: the video stays held and the callback stays kept. A later call replaces the
    // callback and tries again.
    if (!fullScreenVideoAd.cached) return;
    // The local pointer keeps the video alive through the show call after the slot is emptied.
    auto video = std::move(fullScreenVideoAd.ad);
    // Moving the pointer out leaves the cached flag set, so the whole slot is reset.
    fullScreenVideoAd = {};
    video->ShowFullScreenVideo();
}

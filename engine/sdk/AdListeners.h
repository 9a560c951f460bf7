/*
 * Declares the callbacks through which loads, shows, dislikes and app downloads are reported.
 * AdNetwork calls the three load listeners from its event queue, and Ad::ReportDownload drives the
 * download listener. The queue holds a load listener by shared_ptr until its report has run, so
 * the caller may drop its own reference after asking for a load.
 */
#pragma once
// The listener interfaces of the ad network SDK. Every callback has an empty default, so that a
// listener overrides only what it needs. All of them are called on the main thread, in a frame.
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Forward declarations are enough here, since the callbacks only pass these types inside
// shared_ptr.
class RewardVideoAd;
class ExpressAd;
class FullScreenVideoAd;

// A load ends in either OnError or OnRewardVideoAdLoad. OnRewardVideoCached can follow a load but
// does not carry the ad, so a listener that waits for it must have kept the pointer from the
// earlier call.
class RewardVideoAdListener {
  public:
    virtual ~RewardVideoAdListener() = default;
    virtual void OnError(int code, const std::string& message) {}
    virtual void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) {}
    virtual void OnRewardVideoCached() {}
};

class RewardAdInteractionListener {
  public:
    virtual ~RewardAdInteractionListener() = default;
    virtual void OnAdShow() {}
    virtual void OnAdVideoBarClick() {}
    virtual void OnAdClose() {}
    virtual void OnVideoComplete() {}
    virtual void OnVideoError() {}
    virtual void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName) {}
    virtual void OnSkippedVideo() {}
};

class NativeExpressAdListener {
  public:
    virtual ~NativeExpressAdListener() = default;
    virtual void OnError(int code, const std::string& message) {}
    // Called once per successful request with the whole batch, which has at least one ad: an
    // adCount of 3 gives three, and 0 gives one.
    virtual void OnNativeExpressAdLoad(std::vector<std::shared_ptr<ExpressAd>> ads) {}
};

class ExpressAdInteractionListener {
  public:
    virtual ~ExpressAdInteractionListener() = default;
    virtual void OnAdClicked() {}
    virtual void OnAdShow() {}
    virtual void OnRenderFail(int code, const std::string& message) {}
    virtual void OnRenderSuccess(float width, float height) {}
    virtual void OnAdDismiss() {}
};

class DislikeInteractionCallback {
  public:
    virtual ~DislikeInteractionCallback() = default;
    virtual void OnSelected(int index, const std::string& reason) {}
    virtual void OnCancel() {}
};

class FullScreenVideoAdListener {
  public:
    virtual ~FullScreenVideoAdListener() = default;
    virtual void OnError(int code, const std::string& message) {}
    virtual void OnFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> ad) {}
    virtual void OnFullScreenVideoCached() {}
};

// Has the callbacks of RewardAdInteractionListener except OnVideoError and OnRewardVerify. The two
// share no base, so one cannot be passed for the other.
class FullScreenVideoAdInteractionListener {
  public:
    virtual ~FullScreenVideoAdInteractionListener() = default;
    virtual void OnAdShow() {}
    virtual void OnAdVideoBarClick() {}
    virtual void OnAdClose() {}
    virtual void OnVideoComplete() {}
    virtual void OnSkippedVideo() {}
};

// Ad::ReportDownload maps each state to one callback in a switch without a default, so a new state
// needs a case there too.
enum class AppDownloadState { Idle, Active, Paused, Failed, Finished, Installed };

// An ad holds one such listener; setting another replaces it.
class AppDownloadListener {
  public:
    virtual ~AppDownloadListener() = default;
    virtual void OnIdle() {}
    virtual void OnDownloadActive(long totalBytes, long currentBytes, const std::string& fileName,
                                  const std::string& appName) {}
    virtual void OnDownloadPaused(long totalBytes, long currentBytes, const std::string& fileName,
                                  const std::string& appName) {}
    virtual void OnDownloadFailed(long totalBytes, long currentBytes, const std::string& fileName,
                                  const std::string& appName) {}
    virtual void OnDownloadFinished(long totalBytes, const std::string& fileName,
                                    const std::string& appName) {}
    virtual void OnInstalled(const std::string& fileName, const std::string& appName) {}
};

}  // namespace engine

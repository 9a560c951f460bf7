#pragma once
// A stand-in for the ad network SDK, with its shape: per-placement loads of rewarded videos,
// express banners and interstitials and full-screen videos, each reported to a load listener, and
// the loaded ads' own show, interaction and download callbacks. It "plays" ads over frames and calls
// back in the order a real network does, on the main thread inside a frame, never from inside the
// call that caused it.
//
// What happens per placement is a script (AdScript.h) that tests set; the default loads after a short
// delay and rewards the viewer who watches. The controller part below also acts as the viewer.
//
// One network per runtime, made on first use of Instance.
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/AdListeners.h"
#include "engine/sdk/AdScript.h"
#include "engine/sdk/AdSlot.h"
#include "engine/sdk/AdViewer.h"
#include "engine/sdk/ExpressAd.h"
#include "engine/sdk/FullScreenVideoAd.h"
#include "engine/sdk/RewardVideoAd.h"

namespace engine {

class Runtime;

class AdNetwork {
  public:
    explicit AdNetwork(Runtime& runtime);
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    static AdNetwork& Instance();

    // Loads report OnError, or the ad (and later, for videos, that it is cached).
    void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoAdListener> listener);
    void LoadExpressBannerAd(const AdSlot& slot, std::shared_ptr<NativeExpressAdListener> listener);
    void LoadExpressInterstitialAd(const AdSlot& slot, std::shared_ptr<NativeExpressAdListener> listener);
    void LoadFullScreenVideoAd(const AdSlot& slot, std::shared_ptr<FullScreenVideoAdListener> listener);

    // A person watching the shown ads (the desktop's stand-in panel); null: the scripts play them.
    void SetViewer(std::shared_ptr<AdViewer> viewer);
    const std::shared_ptr<AdViewer>& viewer() const;

    // ---- test controller ----
    void SetScript(const std::string& codeId, AdPlacementScript script);
    void SetDefaultScript(AdPlacementScript script);
    AdPlacementScript ScriptFor(const std::string& codeId) const;
    // Every load request so far, in order.
    const std::vector<AdSlot>& loadRequests() const;
    // The viewer closes every open rewarded or full-screen video (skipped, no reward) and dismisses
    // every open interstitial; banners stay.
    void CloseShownAds();
    // The viewer clicks every open ad.
    void ClickShownAds();
    // The viewer dislikes every open express ad with this choice.
    void DislikeShownAds(int index, const std::string& reason);
    // Every open ad with a download listener reports this download state.
    void ReportDownload(AppDownloadState state);
    // Callbacks scheduled and not yet made.
    size_t PendingCallbacks() const;

  private:
    std::vector<std::shared_ptr<Ad>> OpenAds() const;
    void LoadExpress(const AdSlot& slot, std::shared_ptr<NativeExpressAdListener> listener,
                     ExpressAdKind kind);
    // Schedules the error report of a placement whose load fails; false when it loads.
    template <typename Listener>
    bool ReportLoadError(const AdSlot& slot, const AdPlacementScript& script,
                         const std::shared_ptr<Listener>& listener);

    Runtime& runtime_;
    int hook_;
    std::shared_ptr<sdkdetail::AdNetworkCore> core_;
};

}  // namespace engine

/*
 * Turns load requests into listener calls on later frames and lets a controller act on the ads
 * being shown. A load copies the placement's script, queues an error or creates the ad, and leaves
 * the report in the core's event queue. The runtime's Input hook steps that queue once per call,
 * and callbacks run from there. Ads share the core through weak references, because queued events
 * own ads and a strong link back would form a cycle.
 */
#include "engine/sdk/AdNetwork.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeLocal.h"
#include "engine/sdk/AdNetworkCore.h"

namespace engine {

namespace sdkdetail {

void AdNetworkCore::After(int frames, std::function<void()> run) {
    // A count of 0 or less is treated as 1: asked at frame 10, the event is due at frame 11.
    events.push_back({frame + std::max(frames, 1), nextOrder++, std::move(run)});
}

void AdNetworkCore::Step() {
    ++frame;
    std::vector<Event> due;
    // Due events are moved out before any of them runs. A callback may call After, and growing the
    // vector during this walk would invalidate the iterator; its new event waits for a later Step.
    for (auto it = events.begin(); it != events.end();) {
        if (it->due <= frame) {
            due.push_back(std::move(*it));
            it = events.erase(it);
        } else {
            ++it;
        }
    }
    // std::sort is not stable, so order breaks ties. With cacheFrames 0 the load and cached
    // reports fall on the same frame, and the load report still comes first.
    std::sort(due.begin(), due.end(), [](const Event& a, const Event& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& event : due)
        Runtime::Guarded(nullptr, "ad network callback", event.run);
    std::erase_if(shown, [](const std::weak_ptr<Ad>& ad) { return ad.expired(); });
}

}  // namespace sdkdetail

AdNetwork::AdNetwork(Runtime& runtime)
    : runtime_(runtime), core_(std::make_shared<sdkdetail::AdNetworkCore>()) {
    // Assigned in the body because hook_ is declared before core_, which the lambda needs. The
    // hook captures the core rather than this.
    hook_ = runtime_.AddHook(FramePhase::Input, [core = core_] { core->Step(); });
}

AdNetwork::~AdNetwork() {
    runtime_.RemoveHook(hook_);
}

AdNetwork& AdNetwork::Instance() {
    return RuntimeLocal<AdNetwork>::Get();
}

// A template because the load listeners have OnError in common but no base class.
template <typename Listener>
bool AdNetwork::ReportLoadError(const AdSlot& slot, const AdPlacementScript& script,
                                const std::shared_ptr<Listener>& listener) {
    // Recorded before the outcome is known, so failing requests are listed as well.
    core_->loadRequests.push_back(slot);
    int code = script.errorCode;
    std::string message = script.errorMessage;
    // An empty code id fails whatever the script's outcome is, and replaces the script's code and
    // message. It still waits loadFrames like any other report.
    if (slot.codeId.empty()) {
        code = 40004;
        message = "the request has no code id";
    } else if (script.outcome != AdOutcome::LoadFails) {
        return false;
    }
    core_->After(script.loadFrames, [listener, code, message] {
        if (listener) listener->OnError(code, message);
    });
    return true;
}

void AdNetwork::LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoAdListener> listener) {
    AdPlacementScript script = ScriptFor(slot.codeId);
    if (ReportLoadError(slot, script, listener)) return;
    std::shared_ptr<RewardVideoAd> ad(new RewardVideoAd(core_, slot, script));
    // The event owns the new ad until it has run; if the listener keeps no copy, the ad is
    // destroyed afterwards. With the defaults this report comes 30 frames after the request and
    // the cached one after 40.
    core_->After(script.loadFrames, [listener, ad] {
        if (listener) listener->OnRewardVideoAdLoad(ad);
    });
    if (script.reportsCached)
        core_->After(script.loadFrames + script.cacheFrames, [listener] {
            if (listener) listener->OnRewardVideoCached();
        });
}

void AdNetwork::LoadFullScreenVideoAd(const AdSlot& slot,
                                      std::shared_ptr<FullScreenVideoAdListener> listener) {
    AdPlacementScript script = ScriptFor(slot.codeId);
    if (ReportLoadError(slot, script, listener)) return;
    std::shared_ptr<FullScreenVideoAd> ad(new FullScreenVideoAd(core_, slot, script));
    core_->After(script.loadFrames, [listener, ad] {
        if (listener) listener->OnFullScreenVideoAdLoad(ad);
    });
    if (script.reportsCached)
        core_->After(script.loadFrames + script.cacheFrames, [listener] {
            if (listener) listener->OnFullScreenVideoCached();
        });
}

void AdNetwork::LoadExpressBannerAd(const AdSlot& slot, std::shared_ptr<NativeExpressAdListener> listener) {
    LoadExpress(slot, std::move(listener), ExpressAdKind::Banner);
}

void AdNetwork::LoadExpressInterstitialAd(const AdSlot& slot,
                                          std::shared_ptr<NativeExpressAdListener> listener) {
    LoadExpress(slot, std::move(listener), ExpressAdKind::Interstitial);
}

void AdNetwork::LoadExpress(const AdSlot& slot, std::shared_ptr<NativeExpressAdListener> listener,
                            ExpressAdKind kind) {
    AdPlacementScript script = ScriptFor(slot.codeId);
    if (ReportLoadError(slot, script, listener)) return;
    std::vector<std::shared_ptr<ExpressAd>> ads;
    // Each ad is a separate object with its own shown and closed state, made from the same slot
    // and script.
    for (int i = 0; i < std::max(slot.adCount, 1); ++i)
        ads.emplace_back(new ExpressAd(core_, slot, script, kind));
    core_->After(script.loadFrames, [listener, ads] {
        if (listener) listener->OnNativeExpressAdLoad(ads);
    });
}

void AdNetwork::SetViewer(std::shared_ptr<AdViewer> viewer) {
    core_->viewer = std::move(viewer);
}

const std::shared_ptr<AdViewer>& AdNetwork::viewer() const {
    return core_->viewer;
}

void AdNetwork::SetScript(const std::string& codeId, AdPlacementScript script) {
    // Applies to later loads only, since an ad keeps the script copied when it was requested.
    core_->scripts[codeId] = std::move(script);
}

void AdNetwork::SetDefaultScript(AdPlacementScript script) {
    core_->defaultScript = std::move(script);
}

AdPlacementScript AdNetwork::ScriptFor(const std::string& codeId) const {
    auto it = core_->scripts.find(codeId);
    return it == core_->scripts.end() ? core_->defaultScript : it->second;
}

const std::vector<AdSlot>& AdNetwork::loadRequests() const {
    return core_->loadRequests;
}

// Returns owning pointers in a separate list, so the ads stay alive while the callers loop and a
// change to the shown list cannot disturb them.
std::vector<std::shared_ptr<Ad>> AdNetwork::OpenAds() const {
    std::vector<std::shared_ptr<Ad>> open;
    for (auto& weak : core_->shown)
        if (auto ad = weak.lock(); ad && !ad->IsClosed()) open.push_back(ad);
    return open;
}

void AdNetwork::CloseShownAds() {
    for (auto& ad : OpenAds())
        ad->ViewerCloses();
}

void AdNetwork::ClickShownAds() {
    for (auto& ad : OpenAds())
        ad->ViewerClicks();
}

void AdNetwork::DislikeShownAds(int index, const std::string& reason) {
    for (auto& ad : OpenAds())
        ad->ViewerDislikes(index, reason);
}

void AdNetwork::ReportDownload(AppDownloadState state) {
    for (auto& ad : OpenAds())
        ad->ReportDownload(state);
}

size_t AdNetwork::PendingCallbacks() const {
    // Events are removed before they run, so a callback that asks does not count itself or others
    // due in the same Step.
    return core_->events.size();
}

}  // namespace engine

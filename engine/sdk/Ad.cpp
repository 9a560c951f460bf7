/*
 * Carries one ad from its show to its result by queuing events on the network's core, which runs
 * them on later frames. A video passes BeginShow first, then goes to the viewer if one is set, and
 * otherwise ends as the placement's script says. The network is held weakly, so an ad that
 * outlives it schedules nothing and cannot be shown.
 */
#include "engine/sdk/Ad.h"

#include "engine/core/Log.h"
#include "engine/sdk/AdNetworkCore.h"

namespace engine {

Ad::Ad(std::weak_ptr<sdkdetail::AdNetworkCore> network, AdSlot slot, AdPlacementScript script)
    : network_(std::move(network)), slot_(std::move(slot)), script_(std::move(script)) {}

void Ad::After(int frames, std::function<void()> event) {
    auto network = network_.lock();
    if (!network) return;
    // The queued event owns a reference to the ad, so events that capture a bare this still find
    // the object alive when they run. closed_ is read at run time, which lets Close silence events
    // queued before it.
    network->After(frames, [self = shared_from_this(), event = std::move(event)] {
        if (!self->closed_) event();
    });
}

bool Ad::BeginShow() {
    auto network = network_.lock();
    if (!network) return false;
    if (shown_ || closed_) {
        Log::Warning("Ad network: the ad of placement " + slot_.codeId + " has been shown already");
        return false;
    }
    shown_ = true;
    // AdNetwork::OpenAds finds shown ads through this list; the weak entry does not keep the ad
    // alive.
    network->shown.push_back(weak_from_this());
    return true;
}

void Ad::PlayVideo(ShownAdKind kind, std::function<void()> onShow, std::function<void(bool watched)> finish) {
    if (!BeginShow()) return;
    After(1, std::move(onShow));
    if (HandToViewer(kind, finish)) return;
    // With the default playFrames of 90, onShow runs 1 frame after the show and finish(true) 91
    // frames after it. AdOutcome::Loads matches neither test, so no end is queued.
    if (script().outcome == AdOutcome::Watched) After(1 + script().playFrames, [finish] { finish(true); });
    if (script().outcome == AdOutcome::ClosedEarly)
        After(1 + script().closeFrames, [finish] { finish(false); });
}

bool Ad::HandToViewer(ShownAdKind kind, std::function<void(bool watched)> finish) {
    auto network = network_.lock();
    if (!network || !network->viewer) return false;
    std::weak_ptr<AdViewer> viewer = network->viewer;
    After(1, [this, viewer, kind, finish] {
        auto watcher = viewer.lock();
        if (!watcher) return;
        auto self = shared_from_this();
        // The answer keeps the ad alive while it is on the screen, as a network does with what it shows.
        auto answered = std::make_shared<bool>(false);
        // The flag is shared because copies of this std::function must agree on it; a bool
        // captured by value would be separate in each copy.
        watcher->Watch(kind, self->slot_, [self, finish, answered](bool watched) {
            if (*answered) return;
            *answered = true;
            self->After(1, [finish, watched] { finish(watched); });
        });
    });
    return true;
}

void Ad::ReportDownload(AppDownloadState state) {
    if (!download_) return;
    After(1, [this, state] {
        // Active, Paused and Failed each report half of the total: 524288 of 1048576 bytes.
        constexpr long kTotal = 1 << 20;
        const std::string file = "app.apk";
        const std::string app = "app";
        switch (state) {
            case AppDownloadState::Idle:
                download_->OnIdle();
                break;
            case AppDownloadState::Active:
                download_->OnDownloadActive(kTotal, kTotal / 2, file, app);
                break;
            case AppDownloadState::Paused:
                download_->OnDownloadPaused(kTotal, kTotal / 2, file, app);
                break;
            case AppDownloadState::Failed:
                download_->OnDownloadFailed(kTotal, kTotal / 2, file, app);
                break;
            case AppDownloadState::Finished:
                download_->OnDownloadFinished(kTotal, file, app);
                break;
            case AppDownloadState::Installed:
                download_->OnInstalled(file, app);
                break;
        }
    });
}

}  // namespace engine

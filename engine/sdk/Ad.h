#pragma once
// What every ad of the ad network stand-in has: its request, whether it was shown and closed, and a
// download listener. Callbacks of an ad come in later frames, never inside the call that causes them;
// once an ad is closed or destroyed it reports nothing more.
#include <functional>
#include <memory>
#include <string>

#include "engine/sdk/AdListeners.h"
#include "engine/sdk/AdScript.h"
#include "engine/sdk/AdSlot.h"
#include "engine/sdk/AdViewer.h"

namespace engine {

namespace sdkdetail {
struct AdNetworkCore;
}

class Ad : public std::enable_shared_from_this<Ad> {
  public:
    virtual ~Ad() = default;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    const AdSlot& slot() const { return slot_; }
    bool IsShown() const { return shown_; }
    bool IsClosed() const { return closed_; }
    void SetDownloadListener(std::shared_ptr<AppDownloadListener> listener) {
        download_ = std::move(listener);
    }

  protected:
    Ad(std::weak_ptr<sdkdetail::AdNetworkCore> network, AdSlot slot, AdPlacementScript script);

    // The test controller's viewer (see AdNetwork).
    virtual void ViewerCloses() {}
    virtual void ViewerClicks() {}
    virtual void ViewerDislikes(int index, const std::string& reason) {}

    // Runs event `frames` frames later (at least one) unless the ad has been closed by then.
    void After(int frames, std::function<void()> event);
    // Marks the ad shown; false, with a log line, when it was shown before or the network is gone.
    bool BeginShow();
    // Shows a video ad: onShow a frame later, then finish(true) when watched to the end or
    // finish(false) when closed early, as the network's viewer or else the placement's script says.
    void PlayVideo(ShownAdKind kind, std::function<void()> onShow, std::function<void(bool watched)> finish);
    // With a viewer on the network: hands it the shown ad in the frame after the show and returns
    // true; finish runs a frame after the viewer's answer unless the ad was closed meanwhile.
    bool HandToViewer(ShownAdKind kind, std::function<void(bool watched)> finish);
    // No callbacks after this.
    void Close() { closed_ = true; }
    const AdPlacementScript& script() const { return script_; }

  private:
    friend class AdNetwork;
    void ReportDownload(AppDownloadState state);

    std::weak_ptr<sdkdetail::AdNetworkCore> network_;
    AdSlot slot_;
    AdPlacementScript script_;
    std::shared_ptr<AppDownloadListener> download_;
    bool shown_ = false;
    bool closed_ = false;
};

}  // namespace engine

#pragma once
// The desktop's viewer of the ad network stand-in: every shown rewarded video, full-screen video and
// interstitial opens a full-screen panel over everything else that says it stands in for an
// advertisement and counts down 3 seconds. "close early" is there from the start and ends the ad
// without its reward; "close" appears when the count reaches 0 and ends it watched (a rewarded
// video's reward is verified). Banners are not covered: they show nothing on the desktop.
//
// The panel belongs to the stand-in network, not to the game: on a phone the network draws its own
// ad screen, and the game only hears the listener callbacks, the same with or without the panel.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/sdk/AdViewer.h"

namespace engine {

class GameObject;

namespace ui {
class Text;
}

class AdStandInPanel : public AdViewer {
  public:
    static constexpr std::string_view kObjectName = "AdStandInPanel";
    static constexpr std::string_view kCloseButton = "close";
    static constexpr std::string_view kCloseEarlyButton = "close early";
    static constexpr float kCountdownSeconds = 3.0f;
    // Above every canvas of the game.
    static constexpr int kSortingOrder = 32000;

    // Makes the panel the viewer of the current runtime's ad network.
    static void Install();

    void Watch(ShownAdKind kind, const AdSlot& slot, std::function<void(bool watched)> end) override;
};

// The panel on the screen: counts down on unscaled time, then shows "close".
class AdStandInPanelView : public Behaviour {
  public:
    std::function<void(bool watched)> end;
    Ref<ui::Text> countdown;
    Ref<GameObject> closeButton;
    float remaining = AdStandInPanel::kCountdownSeconds;

    void Update() override;
    void OnClose() { End(true); }
    void OnCloseEarly() { End(false); }

  private:
    void ShowRemaining();
    void End(bool watched);
};

}  // namespace engine

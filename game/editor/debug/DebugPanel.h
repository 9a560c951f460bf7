#pragma once
// The on-screen debug console: the UI root's debug tips (UIMgr::TipsDebug, only while the main
// manager's showDebug is on) are queued here and shown one per frame, the newest line on top.
#include <queue>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/InputField.h"
#include "ui/PanelBase.h"
#include "ui/ShellLinks.h"

namespace engine {
class Transform;
}

class DebugPanel : public PanelBase, public IDebugConsole {
  public:
    // The console under parent, stretched over it; it lets taps through to the game.
    static DebugPanel* Create(engine::Transform* parent);

    engine::Ref<engine::ui::InputField> inputField;
    std::queue<std::string> infoQueue;

    void AddConsole(const std::string& content) override;
    void Update() override;

    // The ad-network test buttons of the console: they do nothing here.
    void OnLoadAdClick() {}
    void OnShowAdClick() {}
    void OnShowBannerClick() {}

  private:
    // Shown with the first line, so that an empty console hides nothing of the screen.
    engine::Ref<engine::GameObject> backdrop;
};

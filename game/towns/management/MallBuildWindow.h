#pragma once
// The management scene's build-window bridge, called by the scripts: it shows and hides the
// scripts' build window ("ShowMallBuildWindow", "HideMallBuildWindow") and opens what the window
// offers: the culture panel, the next stage, or nothing for a meeting.
#include <functional>

#include "core/SingletonBase.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class MallBuildWindow : public SingletonBase<MallBuildWindow> {
  public:
    std::function<void()> showMallBuildWindowBridage;
    std::function<void()> hideMallBuildWindowBridage;
    // The UI root's descendant "BeautyWindow" that culture panels go under.
    engine::Ref<engine::Transform> container;

    void ShowMallBuildWindow();
    void HideMallBuildWindow();
    // A new "Prefabs/Beauty/BeautyWindow" under the container at each call.
    void OpenCulturePanel();
    // The map's fight entry starts the next normal stage (ClickFighting).
    void OpenFightingPanel();
    void OpenMeetUnexpectedlyPanel() {}
};

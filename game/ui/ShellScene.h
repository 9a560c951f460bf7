#pragma once
// Builds the UI shell of the main scene in the active scene: the cameras, the "Canvas" with UIMgr,
// WindowMgr and EffectMgr and their containers, the loading panel and the fade overlay, the
// resource and audio managers and the event system. Panels and windows of later parts go under
// the canvas (below windowContainer in drawing order) and into UIMgr's fields.
//
// Children of "Canvas", in drawing order: "WindowContainer", "LoadingPanel", "GuideContainer",
// "UIEffectContainer", "TextEffectContainer", "TipsContainer", "MaskContainer",
// "FadeInAndFadeOut" (inactive), "NoWifiPanelContainer" (inactive).
//
// Needs the templates of RegisterShellTemplates and RegisterServicesTemplates.
#include <string_view>

#include "engine/core/GameObject.h"

namespace engine {
class Camera;
namespace ui {
class EventSystem;
}
}  // namespace engine

class UIMgr;
class WindowMgr;
class EffectMgr;
class ResMgr;
class AudioMgr;
class LoadingPanel;

struct UIShell {
    engine::GameObject* canvas = nullptr;
    engine::Camera* uiCamera = nullptr;
    UIMgr* uiMgr = nullptr;
    WindowMgr* windowMgr = nullptr;
    EffectMgr* effectMgr = nullptr;
    ResMgr* resMgr = nullptr;
    AudioMgr* audioMgr = nullptr;
    LoadingPanel* loadingPanel = nullptr;
    engine::ui::EventSystem* eventSystem = nullptr;
};

UIShell BuildUIShell();

// A copy of the pre-placed window template at path under the canvas, hidden and drawn below the
// window container; null when the shell or the template is missing. PlaceWindow<T> gives its T.
engine::GameObject* PlaceWindow(std::string_view path, const UIShell& shell);
template <typename T>
T* PlaceWindow(std::string_view path, const UIShell& shell) {
    engine::GameObject* window = PlaceWindow(path, shell);
    return window ? window->GetComponent<T>() : nullptr;
}

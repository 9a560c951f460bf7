#pragma once
// Builds the UI shell of the main scene in the active scene: the cameras, the "Canvas" with UIMgr,
// WindowMgr and EffectMgr and their containers, the loading panel and the fade overlay, the
// resource and audio managers and the event system. Panels and windows of later parts go under
// the canvas (below windowContainer in drawing order) and into UIMgr's fields.
//
// Children of "Canvas", in drawing order: "WindowContainer", "LoadingPanel", "HightLight",
// "GuideContainer", "UIEffectContainer", "TextEffectContainer", "TipsContainer", "MaskContainer",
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

// A pre-placed window: the template at path made under the shell's canvas, inactive, just below the
// window container in drawing order; null when the template is missing or the shell is incomplete.
engine::GameObject* PlaceWindow(std::string_view path, const UIShell& shell);
// The same window's T; null also when the template carries no T.
template <typename T>
T* PlaceWindow(std::string_view path, const UIShell& shell) {
    engine::GameObject* window = PlaceWindow(path, shell);
    return window ? window->GetComponent<T>() : nullptr;
}

/*
 * Builds the loading and main scenes in code, as trees of objects and components, and ties the
 * network hooks to the UI and the player data. The scene builders are handed to the scene manager
 * under their names. In the loading scene, components are added first and then given pointers to
 * the objects they drive.
 */
#include "ui/GameScenes.h"

#include <string>

#include "core/GlobalTimerCtrl.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/res/Resources.h"
#include "engine/ui/UI.h"
#include "script/LuaMgr.h"
#include "services/NetWorkHooks.h"
#include "services/NoWifi.h"
#include "services/SdkWrappers.h"
#include "services/ServicesTemplates.h"
#include "ui/Loading.h"
#include "ui/MainMgr.h"
#include "ui/ShellScene.h"
#include "ui/ShellTemplates.h"
#include "ui/StartGameLoadingCtr.h"
#include "ui/UIMgr.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

// Gives null for an object whose transform is a plain Transform. The helpers below use the result
// unchecked, so pass only objects made by CreateUIObject.
RectTransform* RectOf(GameObject* go) {
    return dynamic_cast<RectTransform*>(go->transform());
}

GameObject* Element(const std::string& name, Transform* parent, Vector2 size, Vector2 position = {}) {
    GameObject* go = engine::ui::CreateUIObject(name, parent);
    RectOf(go)->SetSizeDelta(size);
    RectOf(go)->SetAnchoredPosition(position);
    return go;
}

GameObject* Stretched(const std::string& name, Transform* parent) {
    GameObject* go = engine::ui::CreateUIObject(name, parent);
    engine::ui::StretchToParent(RectOf(go));
    return go;
}

// The progress bar of the loading screen: background, fill, range 0 to 100.
engine::ui::Slider* BuildProgressSlider(Transform* parent) {
    // With centred pivots the bar covers y -720 to -680, and the 80 high progress text at -640
    // starts right where it ends, so move the two together.
    GameObject* go = Element("ProgressSlider", parent, {800, 40}, {0, -700});
    go->AddComponent<engine::ui::Image>();
    GameObject* fillArea = Stretched("Fill Area", go->transform());
    GameObject* fill = Stretched("Fill", fillArea->transform());
    fill->AddComponent<engine::ui::Image>();
    auto* slider = go->AddComponent<engine::ui::Slider>();
    slider->fillRect = RectOf(fill);
    slider->SetMinValue(0);
    slider->SetMaxValue(100);
    // Display only: a touch must not drag the bar away from the real progress.
    slider->SetInteractable(false);
    return slider;
}

}  // namespace

void RegisterGameTemplates() {
    static bool registered = false;
    if (registered) return;
    // Set before the two calls, so a repeated or nested call returns at once and registers nothing
    // twice.
    registered = true;
    RegisterShellTemplates();
    RegisterServicesTemplates();
}

void RegisterGameScenes() {
    engine::SceneManager::Register(kLoadingSceneName, BuildLoadingScene);
    engine::SceneManager::Register(kMainSceneName, BuildMainScene);
}

void InstallGameHooks() {
    // The UI manager is looked up at each call, not captured, so the hooks can be installed before
    // it exists; while there is none, a tip or panel request is dropped.
    NetWorkHooks::SetTips([](const std::string& text) {
        if (auto* ui = UIMgr::Instance()) ui->Tips(text);
    });
    NetWorkHooks::SetShowNoWifiPanel([] {
        if (auto* ui = UIMgr::Instance()) ui->ShowNoWifiPanel(NoWifiMode::Main);
    });
    NetWorkHooks::SetAllComboStageCount([]() -> size_t {
        // A missing player record counts as 0 stages.
        const auto& player = UserDataMgr::PlayerData();
        return player ? player->NormalStarStageAllCombo.size() : 0;
    });
}

void BuildLoadingScene() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>()->orthographic = true;

    GameObject* canvasObject = engine::ui::CreateUIObject("Canvas");
    canvasObject->AddComponent<engine::ui::Canvas>()->SetRenderMode(
        engine::ui::RenderMode::ScreenSpaceOverlay);
    canvasObject->AddComponent<engine::ui::CanvasScaler>();
    canvasObject->AddComponent<engine::ui::GraphicRaycaster>();
    Transform* root = canvasObject->transform();

    GameObject* screen = Stretched("StartGameLoading", root);
    auto* background = screen->AddComponent<engine::ui::Image>();
    // The fields are filled in after AddComponent returns, so code that runs inside AddComponent
    // cannot rely on them. The same goes for Loading below.
    auto* pictures = screen->AddComponent<StartGameLoadingCtr>();
    pictures->bg_image = background;
    pictures->g1 = Stretched("FirstStart", screen->transform());
    pictures->g2 = Stretched("Returning", screen->transform());

    auto* loading = screen->AddComponent<Loading>();
    loading->progressSlider = BuildProgressSlider(root);
    GameObject* text = Element("ProgressText", root, {300, 80}, {0, -640});
    loading->progressText = text->AddComponent<engine::ui::Text>();
    loading->tipsContainer = Stretched("TipsContainer", root)->transform();
    // get() passes on a bare pointer, so this assignment takes no share in owning the template.
    loading->noWifiPanelTemplate =
        engine::Resources::Load<GameObject>(ServicesTemplatePaths::NoWifiPanel).get();

    GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    CreateSdkWrappers();
}

void BuildMainScene() {
    BuildUIShell();
    // The match controller's object; the match issue gives it its components.
    GameObject::Create("Game");
    // MainMgr goes on first of the three; its Awake loads the data tables when Loading::isInit is
    // not set.
    GameObject* managers = GameObject::Create("MainMgr");
    managers->AddComponent<MainMgr>();
    managers->AddComponent<LuaMgr>();
    managers->AddComponent<GlobalTimerCtrl>();
}

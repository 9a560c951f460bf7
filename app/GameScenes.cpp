#include "app/GameScenes.h"

#include <string>

#include "core/GlobalTimerCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/res/Resources.h"
#include "engine/ui/UI.h"
#include "match/GameCtl.h"
#include "script/LuaMgr.h"
#include "services/NetWorkHooks.h"
#include "services/NoWifi.h"
#include "services/SdkWrappers.h"
#include "services/ServicesTemplates.h"
#include "table/cue/CueTemplates.h"
#include "table/templates/TableTemplates.h"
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

// The progress bar of the loading screen: background, fill, range 0 to 100.
engine::ui::Slider* BuildProgressSlider(Transform* parent) {
    GameObject* go = engine::ui::CreateUIObject("ProgressSlider", parent, {800, 40}, {0, -700});
    go->AddComponent<engine::ui::Image>();
    GameObject* fillArea = engine::ui::CreateStretchedUIObject("Fill Area", go->transform());
    GameObject* fill = engine::ui::CreateStretchedUIObject("Fill", fillArea->transform());
    fill->AddComponent<engine::ui::Image>();
    auto* slider = go->AddComponent<engine::ui::Slider>();
    slider->fillRect = engine::ui::RectOf(fill);
    slider->SetMinValue(0);
    slider->SetMaxValue(100);
    slider->SetInteractable(false);
    return slider;
}

}  // namespace

void ComposeGame() {
    RegisterGameTemplates();
    RegisterGameScenes();
    InstallGameHooks();
}

void RegisterGameTemplates() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterShellTemplates();
    RegisterServicesTemplates();
    RegisterTableTemplates();
}

void RegisterGameScenes() {
    engine::SceneManager::Register(kLoadingSceneName, BuildLoadingScene);
    engine::SceneManager::Register(kMainSceneName, BuildMainScene);
}

void InstallGameHooks() {
    NetWorkHooks::SetTips([](const std::string& text) {
        if (auto* ui = UIMgr::Instance()) ui->Tips(text);
    });
    NetWorkHooks::SetShowNoWifiPanel([] {
        if (auto* ui = UIMgr::Instance()) ui->ShowNoWifiPanel(NoWifiMode::Main);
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

    GameObject* screen = engine::ui::CreateStretchedUIObject("StartGameLoading", root);
    auto* background = screen->AddComponent<engine::ui::Image>();
    auto* pictures = screen->AddComponent<StartGameLoadingCtr>();
    pictures->bg_image = background;
    pictures->g1 = engine::ui::CreateStretchedUIObject("FirstStart", screen->transform());
    pictures->g2 = engine::ui::CreateStretchedUIObject("Returning", screen->transform());

    auto* loading = screen->AddComponent<Loading>();
    loading->progressSlider = BuildProgressSlider(root);
    GameObject* text = engine::ui::CreateUIObject("ProgressText", root, {300, 80}, {0, -640});
    loading->progressText = text->AddComponent<engine::ui::Text>();
    loading->tipsContainer = engine::ui::CreateStretchedUIObject("TipsContainer", root)->transform();
    loading->noWifiPanelTemplate =
        engine::Resources::Load<GameObject>(ServicesTemplatePaths::NoWifiPanel).get();

    GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    CreateSdkWrappers();
}

void BuildMainScene() {
    BuildUIShell();
    GameObject* game = GameObject::Create("Game");
    auto* match = game->AddComponent<GameCtl>();
    auto container = [game](const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(game->transform(), false);
        return go->transform();
    };
    match->ballContainer = container("BallContainer");
    match->ballFollowContainer = container("BallFollowContainer");
    match->obstacleContainer = container("ObstacleContainer");
    const CueSceneObjects cue = BuildCueScene(game->transform());
    match->cueCtl = cue.cue;
    match->aimLineCtl = cue.aimLine;
    match->targetBallLineCtl = cue.targetLine;
    GameObject* managers = GameObject::Create("MainMgr");
    managers->AddComponent<MainMgr>();
    managers->AddComponent<LuaMgr>();
    managers->AddComponent<GlobalTimerCtrl>();
}

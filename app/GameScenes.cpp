#include "app/GameScenes.h"

#include <memory>
#include <string>

#include "ai/AIDuelScene.h"
#include "ai/duel/AIDuelGame.h"
#include "ai/duel/AIDuelLinks.h"
#include "ai/templates/AITemplates.h"
#include "core/DebugTools.h"
#include "core/ErrorConsoleView.h"
#include "core/GlobalTimerCtrl.h"
#include "economy/EconomyLinks.h"
#include "economy/energy/PhyMgr.h"
#include "economy/templates/EconomyTemplates.h"
#include "editor/markers/EditorMarkerTemplates.h"
#include "editor/video/EditVideoTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/res/Resources.h"
#include "engine/ui/UI.h"
#include "hud/HudLinks.h"
#include "hud/HudScene.h"
#include "hud/panel/GamePanel.h"
#include "hud/report/ReportHooks.h"
#include "hud/report/ReportTemplates.h"
#include "hud/templates/HudTemplates.h"
#include "map/MapHooks.h"
#include "map/boss/BossTemplates.h"
#include "map/model/GameDataModel.h"
#include "map/popups/BoxItemBonus.h"
#include "map/popups/MapUIMgr.h"
#include "map/special/ConstellationGame.h"
#include "map/special/SpecialModes.h"
#include "map/templates/MapTemplatePaths.h"
#include "map/templates/MapTemplates.h"
#include "match/GameCtl.h"
#include "match/GameEventManager.h"
#include "match/aids/BuffBallFunction.h"
#include "match/aids/FreeBallManager.h"
#include "match/aids/LastGoalCameraFunction.h"
#include "match/aids/MatchAids.h"
#include "match/aids/VirtualCameraViewCtl.h"
#include "match/events/PocketEventTemplates.h"
#include "matchui/MatchUITemplates.h"
#include "rewards/dice/DiceHooks.h"
#include "rewards/dice/DiceTemplates.h"
#include "rewards/login/LoginTemplates.h"
#include "rewards/quests/QuestTemplates.h"
#include "rewards/timed/TimedRewards.h"
#include "script/LuaGameHooks.h"
#include "script/LuaMgr.h"
#include "services/AdsMgr.h"
#include "services/InterAdListener.h"
#include "services/NetWorkHooks.h"
#include "services/NetWorkScriptExports.h"
#include "services/NoWifi.h"
#include "services/SdkWrappers.h"
#include "services/SecondAdsMgr.h"
#include "services/ServicesTemplates.h"
#include "services/StoreAttributionSink.h"
#include "services/windows/AdsAddRewardWindow.h"
#include "services/windows/AdsWindowsTemplates.h"
#include "shop/templates/ShopTemplates.h"
#include "shop/windows/ShopWindow.h"
#include "stages/hero/HeroGame.h"
#include "stages/hero/HeroTemplates.h"
#include "stages/report/ReportStages.h"
#include "stages/ring/RingModes.h"
#include "stages/templates/StageTemplates.h"
#include "table/cue/CueTemplates.h"
#include "table/templates/TableTemplates.h"
#include "table/touch/TouchCtl.h"
#include "towns/TownHooks.h"
#include "towns/templates/TownTemplates.h"
#include "towns/video/VideoTemplates.h"
#include "tutorial/GuideMgr.h"
#include "tutorial/TutorialTemplates.h"
#include "ui/AudioScriptExports.h"
#include "ui/Loading.h"
#include "ui/MainMgr.h"
#include "ui/ResMgr.h"
#include "ui/ShellScene.h"
#include "ui/ShellTemplates.h"
#include "ui/StartGameLoadingCtr.h"
#include "ui/UIMgr.h"
#include "ui/wizard/AvatarScene.h"
#include "worldmap/WorldMapTemplates.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

bool errorConsoleShown = false;

// The error console, drawn while its flag is set; kept across the scene change so that it shows
// the start-up's lines in the main scene too.
void AddErrorConsole() {
    GameObject* go = GameObject::Create("ErrorConsole");
    auto* console = go->AddComponent<ErrorConsole>();
    console->Log = errorConsoleShown;
    auto* view = go->AddComponent<ErrorConsoleView>();
    view->console = console;
    view->keepAcrossScenes = true;
}

// The loading screen's colours: a navy screen, a dark track with a gold fill, white figures.
const engine::Color kLoadingBackground{0.078f, 0.129f, 0.239f, 1};
const engine::Color kTrack{0.04f, 0.07f, 0.14f, 1};
const engine::Color kFill{0.969f, 0.702f, 0.169f, 1};
constexpr int kProgressFontSize = 48;

// The progress bar of the loading screen: background, fill, range 0 to 100.
engine::ui::Slider* BuildProgressSlider(Transform* parent) {
    GameObject* go = engine::ui::CreateUIObject("ProgressSlider", parent, {800, 40}, {0, -700});
    go->AddComponent<engine::ui::Image>()->SetColor(kTrack);
    GameObject* fillArea = engine::ui::CreateStretchedUIObject("Fill Area", go->transform());
    GameObject* fill = engine::ui::CreateStretchedUIObject("Fill", fillArea->transform());
    fill->AddComponent<engine::ui::Image>()->SetColor(kFill);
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

void SetErrorConsoleShown(bool shown) {
    errorConsoleShown = shown;
}

void RegisterGameTemplates() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterShellTemplates();
    RegisterServicesTemplates();
    RegisterAdsWindowTemplates();
    RegisterShopTemplates();
    RegisterTableTemplates();
    RegisterEconomyTemplates();
    RegisterHudTemplates();
    RegisterMatchAidTemplates();
    RegisterPocketEventTemplates();
    RegisterReportTemplates();
    RegisterStageTemplates();
    RegisterHeroTemplates();
    RegisterAITemplates();
    RegisterMapTemplates();
    RegisterBossTemplates();
    RegisterMatchUITemplates();
    RegisterVideoTemplates();
    RegisterEditVideoTemplates();
    RegisterSpecialModeTemplates();
    // The timed rewards (daily chests, cup boxes, online bonuses).
    RegisterTimedRewardTemplates();
    RegisterQuestTemplates();
    RegisterLoginTemplates();
    RegisterTownTemplates();
    // The dice gambles.
    RegisterDiceTemplates();
    RegisterTutorialTemplates();
    // The stage editor's selection marker.
    RegisterEditorMarkerTemplates();
}

void RegisterGameScenes() {
    engine::SceneManager::Register(kLoadingSceneName, BuildLoadingScene);
    engine::SceneManager::Register(kMainSceneName, BuildMainScene);
    engine::SceneManager::Register(kAvatarSceneName, BuildAvatarScene);
}

void InstallGameHooks() {
    NetWorkHooks::SetTips([](const std::string& text) {
        if (auto* ui = UIMgr::Instance()) ui->Tips(text);
    });
    NetWorkHooks::SetShowNoWifiPanel([] {
        if (auto* ui = UIMgr::Instance()) ui->ShowNoWifiPanel(NoWifiMode::Main);
    });
    // The scripts' watch-an-ad entry points open the popup through the window manager.
    LuaGameHooks::SetAdsRewardWindow([](int kind) { AdsAddRewardWindow::OpenNew(kind); });
    NetWorkHooks::SetTipsDebug([](const std::string& content) {
        if (auto* ui = UIMgr::Instance()) ui->TipsDebug(content);
    });
    InstallStoreAttributionSink();
    RegisterAudioScriptExports();
    RegisterNetWorkScriptExports();
    InstallHudHooks();
    InstallMatchAids();
    InstallHeroHooks();
    InstallStageModes();
    // A duel's free ball: the player drags the cue ball; the computer places it itself, so the
    // player's drag handle goes.
    AIDuelLinks::ballInHand = [](bool playerHasBall) {
        if (FreeBallManager* freeBall = FreeBallManager::Instance(); freeBall && !playerHasBall)
            freeBall->ReleaseHandle();
    };
    // The reports pay the gold of the buff balls potted in the stage.
    ReportHooks::Instance().BonusBallGold = [] {
        GameCtl* game = GameCtl::Instance();
        auto* buffs = game ? game->GetComponent<BuffBallFunction>() : nullptr;
        return buffs ? buffs->GetRewardGold() : 0;
    };
    // The match panel's cue-ball telescope button opens the quick shop on that page.
    HudLinks::showQuickShop = [](int page) {
        UIMgr* ui = UIMgr::Instance();
        if (auto* shop = ui ? dynamic_cast<ShopWindow*>(ui->ShopWindow.Get()) : nullptr) shop->Show(page);
    };
    InstallMapHooks();
    InstallBossHooks();
    InstallEconomyLinks();
    InstallMatchUIHooks();
    InstallSpecialModes();
    // The towns set themselves up when the node map screen wakes.
    InstallTownHooks();
    // The online bonuses' countdowns on the global tick.
    InstallOnlineBonusTick();
    // The dice gambles of the report's guess button and the challenge buildings.
    InstallDiceHooks();
    InstallWorldMapHooks();
    InstallVideoHooks();
    InstallTutorialHooks();
}

void InstallStageModes() {
    // Each folder registers the modes it plays.
    ReportStages::InstallStageModes();
    HeroStages::InstallStageModes();
    RingStages::InstallStageModes();
    ConstellationStages::InstallStageModes();
    DuelStages::InstallStageModes();
}

void InstallEconomyLinks() {
    EconomyMatchLinks links;
    links.ResetStage = [] {
        if (GameCtl* match = GameCtl::Instance()) match->ResetStage(false);
    };
    links.LeaveStage = [] {
        if (GameCtl* match = GameCtl::Instance()) {
            match->GameResultCall();
            match->ClearStage();
        }
    };
    links.BoutCount = [] {
        GameCtl* match = GameCtl::Instance();
        return match ? static_cast<int>(match->BoutList.size()) : 0;
    };
    EconomyLinks::SetMatch(std::move(links));
    EconomyLinks::SetRewardPopup([](int itemID, int amount) {
        MapUIMgr* popups = MapUIMgr::Instance();
        if (!popups) return;
        auto popup = std::make_shared<engine::Ref<PopupWindow>>();
        *popup = popups->PopupWindowGlobal2(MapTemplatePaths::RewardsWindow,
                                            BoxItemBonusList{{itemID, amount}}, {[popup] {
                                                if (*popup) (*popup)->CloseWindow();
                                            }});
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
    background->SetColor(kLoadingBackground);
    auto* pictures = screen->AddComponent<StartGameLoadingCtr>();
    pictures->bg_image = background;
    pictures->g1 = engine::ui::CreateStretchedUIObject("FirstStart", screen->transform());
    pictures->g2 = engine::ui::CreateStretchedUIObject("Returning", screen->transform());

    auto* loading = screen->AddComponent<Loading>();
    loading->progressSlider = BuildProgressSlider(root);
    GameObject* text = engine::ui::CreateUIObject("ProgressText", root, {300, 80}, {0, -640});
    loading->progressText = text->AddComponent<engine::ui::Text>();
    loading->progressText->SetFontSize(kProgressFontSize);
    loading->progressText->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    loading->progressText->SetColor(engine::Color::white);
    loading->tipsContainer = engine::ui::CreateStretchedUIObject("TipsContainer", root)->transform();
    loading->noWifiPanelTemplate =
        engine::Resources::Load<GameObject>(ServicesTemplatePaths::NoWifiPanel).get();

    GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    CreateSdkWrappers();
    AddErrorConsole();
}

void BuildMainScene() {
    UIShell shell = BuildUIShell();
    PlaceAdsWindows(shell);
    PlaceShopWindows(shell);
    PlaceMapScreen(shell);
    PlaceEconomyWindows(shell);
    PlaceReportWindows(shell);
    PlaceStageWindows(shell);
    PlaceMatchUIWindows(shell);
    PlaceVideoWindows(shell);
    PlaceTownScreens(shell);
    PlaceEditVideoWindow(shell);
    PlaceSpecialModeButtons(shell);
    // The timed rewards' entrances in the map's entrance column.
    PlaceTimedRewardEntrances(shell);
    PlaceGamblingEntrance(shell);
    PlaceWorldMap(shell);
    GameObject* game = GameObject::Create("Game");
    auto* match = game->AddComponent<GameCtl>();
    game->AddComponent<GameEventManager>();
    PlacePocketEventViews(shell, *game);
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
    if (shell.resMgr && shell.resMgr->MainCamera) TouchCtl::InstallPicking(*shell.resMgr->MainCamera);
    PlaceMatchHud(shell, *game);
    if (shell.resMgr) VirtualCameraViewCtl::Place(*shell.resMgr, LastGoalCameraFunction::CameraPoints());
    auto* freeBall = game->AddComponent<FreeBallManager>();
    if (auto* panel = dynamic_cast<GamePanel*>(shell.uiMgr ? shell.uiMgr->GamePanel.Get() : nullptr)) {
        freeBall->topRightLeftBottomMask = panel->topRightLeftBottomMask;
        freeBall->root = panel->transform();
    }
    PlaceAIDuel(dynamic_cast<GamePanel*>(shell.uiMgr ? shell.uiMgr->GamePanel.Get() : nullptr), *game);
    // The guide manager listens before MainMgr loads the saved state (PlayerInfoInitFinish).
    GameObject::Create("GuideMgr")->AddComponent<GuideMgr>();
    GameObject* managers = GameObject::Create("MainMgr");
    managers->AddComponent<MainMgr>();
    managers->AddComponent<LuaMgr>();
    managers->AddComponent<GlobalTimerCtrl>();
    managers->AddComponent<InterAdListener>();
    managers->AddComponent<PhyMgr>();
    // The ad manager becomes the instance when the scene wakes; the other two networks sit beside it.
    GameObject* ads = GameObject::Create("AdsMgr");
    ads->AddComponent<AdsMgr>();
    ads->AddComponent<SecondAdsMgr>();
    ads->AddComponent<ThirdAdsMgr>();
    // A debug component without behaviour (the error console comes from the loading scene).
    GameObject::Create("DebugMgr")->AddComponent<DebugMgr>();
    // After MainMgr, whose waking initialises the configuration tables when the loading scene did
    // not: the progression model reads the level-node table while it restores the player's files.
    shell.canvas->AddComponent<GameDataModel>();
    // After the progression model: the quest button registers the quest strategy as it wakes, behind
    // the progression strategies (a won stage finishes its node before its quests count).
    PlaceQuestWindow(shell);
    PlaceLoginEntrance(shell);
}

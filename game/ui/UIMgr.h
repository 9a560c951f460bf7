#pragma once
// The root of the UI on the scene object "Canvas": references to the pre-placed panels and windows
// and to the containers that on-demand objects are made in, and the shared services the rest of
// the game calls: toasts, crossing animations, input-blocking masks, the full-screen fade, the
// tutorial highlight and the no-network panel.
//
// Fields of panels and windows that later parts of the game build hold their base class here.
#include <any>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "services/NoWifi.h"
#include "ui/GameWindowBase.h"
#include "ui/LoadingPanel.h"
#include "ui/PanelBase.h"
#include "ui/WindowBase.h"

class TipsSlot;

class UIMgr : public engine::Behaviour {
  public:
    static constexpr std::string_view kStageCrossFolder = "Maps/StageCross/";
    static constexpr std::string_view kManagementSceneCross = "StageCross0";
    static constexpr float kHighlightTime = 0.5f;

    // The UIMgr of the scene object "Canvas", looked up again once the remembered one is gone.
    static UIMgr* Instance();

    engine::Ref<engine::Transform> guideContainer;
    // An expandable button panel; its animator has the trigger "click".
    engine::Ref<engine::Transform> ButtonPanel;
    engine::Ref<engine::Behaviour> questWindow;
    engine::Ref<engine::Behaviour> TownsCtrl;
    engine::Ref<engine::Behaviour> MapContainer;
    engine::Ref<engine::GameObject> SceneContainer;
    engine::Ref<engine::GameObject> goldText;

    engine::Ref<PanelBase> MapPanel;
    engine::Ref<PanelBase> GamePanel;
    engine::Ref<::LoadingPanel> LoadingPanel;
    // Its console is reached through IDebugConsole.
    engine::Ref<PanelBase> debugPanel;

    engine::Ref<WindowBase> ReportWindow;
    engine::Ref<WindowBase> normalStarReportWindow;
    engine::Ref<WindowBase> SetWindow;
    engine::Ref<WindowBase> HPNotEnoughWindow;
    engine::Ref<WindowBase> VideoWindow;
    engine::Ref<WindowBase> ShopWindow;
    engine::Ref<WindowBase> CultivateWindow;
    engine::Ref<WindowBase> adsAddGoldWindow;
    engine::Ref<WindowBase> adsAddHPWindow;
    engine::Ref<WindowBase> editVideoWindow;
    engine::Ref<WindowBase> cueTableWindow;
    engine::Ref<WindowBase> overviewWindow;
    engine::Ref<WindowBase> bagRwardInfoWindow;
    engine::Ref<WindowBase> frontReportWindow;
    engine::Ref<WindowBase> buyRegretBallWindow;

    // The open seven-day and special-stage windows, set and cleared by their bus events.
    engine::Ref<GameWindowBase> sevenDaysWindow;
    engine::Ref<GameWindowBase> specialStageWindow;

    engine::Ref<engine::Transform> tipsContainer;
    engine::Ref<engine::GameObject> tipsSlotTemplate;
    engine::Ref<engine::GameObject> tipsUseTelescopeTemplate;
    // The full-screen fade overlay, inactive when idle.
    engine::Ref<engine::ui::CanvasGroup> cg_FadeInAndFadeOut;
    // The crossing-animation template loaded last.
    engine::Ref<engine::GameObject> animator;
    engine::Ref<engine::GameObject> noWifiPanelTemplate;
    // Inactive until the panel is shown.
    engine::Ref<engine::Transform> noWifiPanelContainer;
    engine::Ref<engine::GameObject> maskTemplate;
    engine::Ref<engine::Transform> maskContainer;
    engine::Ref<engine::GameObject> mask_RegretBall;
    // The tutorial highlight, reached through IHighlightController; may be empty.
    engine::Ref<engine::Behaviour> hightLightController;

    // A toast under tipsContainer (or root); the empty text gives a telescope-mode toast.
    TipsSlot* Tips(const std::string& content);
    TipsSlot* Tips(const std::string& content, engine::Transform* root);
    // The use-the-telescope toast; the next shot removes it.
    TipsSlot* TipsUseTelescope();
    // Only while the debug switch is on: a toast, and the text added to the debug console.
    void TipsDebug(const std::string& content);
    // A crossing animation "Maps/StageCross/" + animatorName under tipsContainer, turned a half turn
    // about z when the last scene change went back.
    engine::GameObject* AnimatorTips(const std::string& animatorName);
    // The crossing animation into the management scene, never turned.
    engine::GameObject* ShowManagementScene();
    // An input-blocking mask under maskContainer; with a delay above 0 it removes itself after that
    // many seconds, otherwise the caller destroys it.
    engine::GameObject* CreateMask(float delayDestroy = 0);
    // Fades the overlay in over inTime, runs inEvent, waits waitTime, fades out over outTime, runs
    // outEvent (scaled time).
    void FadeInAndFadeOut(float inTime, std::function<void()> inEvent, float waitTime, float outTime,
                          std::function<void()> outEvent);
    // Points the tutorial highlight at the first UI element named `name`, searching the canvas tree
    // breadth-first from this object.
    void ShowHightLight(const std::string& name);
    void HideHightLight();
    // The no-network panel under noWifiPanelContainer, which is shown. In mode Main (what a failed
    // backend request asks for) the panel's button quits; in mode Loading it runs callBack.
    NoWifi* ShowNoWifiPanel(NoWifiMode mode = NoWifiMode::Main, std::function<void()> callBack = nullptr);

    void Awake() override;
    void OnDestroy() override;

  private:
    TipsSlot* MakeTips(engine::GameObject* tipsTemplate, const std::string& content, engine::Transform* root);
    engine::GameObject* ShowCross(const std::string& path, bool mayTurn);
    engine::Routine FadeRoutine(float inTime, std::function<void()> inEvent, float waitTime, float outTime,
                                std::function<void()> outEvent);

    void OnOpenSevenDays(const std::any&);
    void OnCloseSevenDays(const std::any&);
    void OnExpandButtonPanel(const std::any&);
    void OnOpenSpecialStage(const std::any&);
    void OnCloseSpecialStage(const std::any&);

    static inline engine::Ref<UIMgr> instance_;
};

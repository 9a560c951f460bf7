/*
 * Serves the shared UI requests of the game from one object on the canvas. Toasts, crossing
 * animations and masks are instantiated from templates under their containers, while the fade and
 * the highlight drive objects already referenced here. Timed work runs in coroutines, either on
 * this object or on the toast made. Bus events open the seven-day and special-stage windows
 * through WindowMgr and keep references to them until the matching close event.
 */
#include "ui/UIMgr.h"

#include "core/EventMgr.h"
#include "core/TransFormExtension.h"
#include "data/UserDataMgr.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "ui/MainMgr.h"
#include "ui/ShellLinks.h"
#include "ui/ShellLookup.h"
#include "ui/TipsSlot.h"
#include "ui/WindowMgr.h"

UIMgr* UIMgr::Instance() {
    // A lookup that finds nothing leaves the reference empty, so the next call searches again.
    if (!instance_) instance_ = FindOnNamedObject<UIMgr>("Canvas");
    return instance_.Get();
}

void UIMgr::Awake() {
    // Registration lasts from Awake to OnDestroy, not from enable to disable, so these events are
    // also heard while the object is inactive. Each Add needs its matching Remove in OnDestroy.
    EventMgr::Add(GameEvent::OpenSveneDayPanel, this, &UIMgr::OnOpenSevenDays);
    EventMgr::Add(GameEvent::CloseSveneDayPanel, this, &UIMgr::OnCloseSevenDays);
    EventMgr::Add(GameEvent::ExpandButtonPanel, this, &UIMgr::OnExpandButtonPanel);
    EventMgr::Add(GameEvent::OpenSpecialStagePanel, this, &UIMgr::OnOpenSpecialStage);
    EventMgr::Add(GameEvent::CloseSpecialStagePanel, this, &UIMgr::OnCloseSpecialStage);
}

void UIMgr::OnDestroy() {
    EventMgr::Remove(GameEvent::OpenSveneDayPanel, this, &UIMgr::OnOpenSevenDays);
    EventMgr::Remove(GameEvent::CloseSveneDayPanel, this, &UIMgr::OnCloseSevenDays);
    EventMgr::Remove(GameEvent::ExpandButtonPanel, this, &UIMgr::OnExpandButtonPanel);
    EventMgr::Remove(GameEvent::OpenSpecialStagePanel, this, &UIMgr::OnOpenSpecialStage);
    EventMgr::Remove(GameEvent::CloseSpecialStagePanel, this, &UIMgr::OnCloseSpecialStage);
}

// ---- toasts ----

TipsSlot* UIMgr::MakeTips(engine::GameObject* tipsTemplate, const std::string& content,
                          engine::Transform* root) {
    if (!tipsTemplate) {
        engine::Log::Warning("UIMgr has no toast template");
        return nullptr;
    }
    engine::GameObject* toast = engine::Instantiate(tipsTemplate, root);
    auto* slot = toast->GetComponent<TipsSlot>();
    if (!slot) {
        engine::Log::Warningf("The toast '{}' has no TipsSlot", toast->name());
        return nullptr;
    }
    // Init starts the sequence that destroys the toast, so the returned pointer is good only for
    // the toast's short life; callers should not keep it.
    slot->Init(content);
    return slot;
}

TipsSlot* UIMgr::Tips(const std::string& content) {
    return MakeTips(tipsSlotTemplate.Get(), content, tipsContainer.Get());
}

TipsSlot* UIMgr::Tips(const std::string& content, engine::Transform* root) {
    return MakeTips(tipsSlotTemplate.Get(), content, root);
}

TipsSlot* UIMgr::TipsUseTelescope() {
    // The empty text is what switches the slot to telescope mode; the words shown are those
    // already in the template.
    return MakeTips(tipsUseTelescopeTemplate.Get(), "", tipsContainer.Get());
}

void UIMgr::TipsDebug(const std::string& content) {
    MainMgr* main = MainMgr::Instance();
    if (!main || !main->showDebug) return;
    Tips(content);
    // The cast gives null for a missing panel or one without a console, and the toast is shown all
    // the same.
    if (auto* console = dynamic_cast<IDebugConsole*>(debugPanel.Get())) console->AddConsole(content);
}

// ---- crossing animations ----

engine::GameObject* UIMgr::ShowCross(const std::string& path, bool mayTurn) {
    auto crossTemplate = engine::Resources::Load<engine::GameObject>(path);
    // Assigned before the null check, so a failed load also clears the template remembered from an
    // earlier call.
    animator = crossTemplate.get();
    if (!crossTemplate) return nullptr;
    engine::GameObject* cross = engine::Instantiate(crossTemplate.get(), tipsContainer.Get());
    const auto& player = UserDataMgr::PlayerData();
    // Only the new instance is turned, so the shared template keeps its rotation. Without a player
    // record there is no turn.
    if (mayTurn && player && player->GotoNextScene)
        cross->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 180));
    return cross;
}

engine::GameObject* UIMgr::AnimatorTips(const std::string& animatorName) {
    return ShowCross(std::string(kStageCrossFolder) + animatorName, true);
}

engine::GameObject* UIMgr::ShowManagementScene() {
    return ShowCross(std::string(kStageCrossFolder) + std::string(kManagementSceneCross), false);
}

// ---- masks and the fade ----

engine::GameObject* UIMgr::CreateMask(float delayDestroy) {
    if (!maskTemplate) {
        engine::Log::Warning("UIMgr has no mask template");
        return nullptr;
    }
    engine::GameObject* mask = engine::Instantiate(maskTemplate.Get(), maskContainer.Get());
    if (delayDestroy > 0) engine::Destroy(mask, delayDestroy);
    return mask;
}

void UIMgr::FadeInAndFadeOut(float inTime, std::function<void()> inEvent, float waitTime, float outTime,
                             std::function<void()> outEvent) {
    StartCoroutine(FadeRoutine(inTime, std::move(inEvent), waitTime, outTime, std::move(outEvent)));
}

// The callbacks are taken by value because the coroutine outlives the call that started it;
// references would dangle after the first wait.
engine::Routine UIMgr::FadeRoutine(float inTime, std::function<void()> inEvent, float waitTime, float outTime,
                                   std::function<void()> outEvent) {
    if (cg_FadeInAndFadeOut) {
        // Alpha is reset before activation, so an overlay left opaque does not flash up at the
        // start.
        cg_FadeInAndFadeOut->SetAlpha(0);
        cg_FadeInAndFadeOut->gameObject()->SetActive(true);
        engine::TweenFade(cg_FadeInAndFadeOut.Get(), 1, inTime);
    } else {
        // The waits and both callbacks still run without an overlay, so callers that continue
        // their work in them are not left hanging.
        engine::Log::Warning("UIMgr has no fade overlay; fading without one");
    }
    co_await engine::WaitForSeconds(inTime);
    // Runs once the fade-in time is over, when the overlay covers the screen, so changes made here
    // are hidden. With times 0.5, 1 and 0.5, inEvent runs at 0.5 s, the fade-out starts at 1.5 s
    // and outEvent runs at 2 s.
    if (inEvent) inEvent();
    co_await engine::WaitForSeconds(waitTime);
    // Tested again after the waits, since the overlay may have been destroyed in the meantime.
    if (cg_FadeInAndFadeOut) engine::TweenFade(cg_FadeInAndFadeOut.Get(), 0, outTime);
    co_await engine::WaitForSeconds(outTime);
    if (outEvent) outEvent();
    if (cg_FadeInAndFadeOut) cg_FadeInAndFadeOut->gameObject()->SetActive(false);
}

// ---- tutorial highlight ----

void UIMgr::ShowHightLight(const std::string& name) {
    auto* controller = dynamic_cast<IHighlightController*>(hightLightController.Get());
    if (!controller) return;
    engine::Transform* found = TransFormExtension::FindDescendent(transform(), name);
    auto* element = dynamic_cast<engine::ui::RectTransform*>(found);
    // Covers both a name that is not found and an object without a RectTransform; the highlight
    // then keeps its former target.
    if (!element) return;
    controller->SetTarget(element, false, kHighlightTime);
}

void UIMgr::HideHightLight() {
    if (auto* controller = dynamic_cast<IHighlightController*>(hightLightController.Get()))
        controller->ClearTaget();
}

// ---- no-network panel ----

NoWifi* UIMgr::ShowNoWifiPanel(NoWifiMode mode, std::function<void()> callBack) {
    NoWifi* panel =
        NoWifi::Create(noWifiPanelTemplate.Get(), noWifiPanelContainer.Get(), mode, std::move(callBack));
    // Activated after the panel is created, so the container appears with the panel already in
    // place.
    if (noWifiPanelContainer) noWifiPanelContainer->gameObject()->SetActive(true);
    return panel;
}

// ---- bus events ----

void UIMgr::OnOpenSevenDays(const std::any&) {
    WindowMgr* windows = WindowMgr::Instance();
    engine::GameObject* window = windows ? windows->CreateWindow("SevenDaysWindow") : nullptr;
    // Without a window manager, a window or a GameWindowBase on it, the field ends up null and
    // nothing is opened, which also drops any earlier reference.
    sevenDaysWindow = window ? window->GetComponent<GameWindowBase>() : nullptr;
    if (sevenDaysWindow) sevenDaysWindow->Open();
}

void UIMgr::OnCloseSevenDays(const std::any&) {
    // Forgets the window without closing or destroying it here.
    sevenDaysWindow = nullptr;
}

void UIMgr::OnExpandButtonPanel(const std::any&) {
    if (!ButtonPanel) return;
    // A panel without an animator ignores the event.
    if (auto* panelAnimator = ButtonPanel->GetComponent<engine::Animator>())
        panelAnimator->SetTrigger("click");
}

void UIMgr::OnOpenSpecialStage(const std::any&) {
    WindowMgr* windows = WindowMgr::Instance();
    engine::GameObject* window = windows ? windows->CreateWindow("SpecialStageWindow") : nullptr;
    specialStageWindow = window ? window->GetComponent<GameWindowBase>() : nullptr;
    if (!specialStageWindow) return;
    // A function set in ShellLinks takes over the opening entirely, so Open is not called here as
    // well. It receives the window by reference, which is why the null check comes first.
    if (ShellLinks::openSpecialStageWindow) {
        ShellLinks::openSpecialStageWindow(*specialStageWindow);
    } else {
        specialStageWindow->Open();
    }
}

void UIMgr::OnCloseSpecialStage(const std::any&) {
    // As with the seven-day window, only the reference is dropped.
    specialStageWindow = nullptr;
}

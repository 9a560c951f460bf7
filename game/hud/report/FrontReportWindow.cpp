/*
 * Opens the front report and hands control on through a one-time callback. Show stores the
 * callback and activates the window, Open resets the state and builds the effect, and OnBtn runs
 * the callback during that same opening.
 */
#include "hud/report/FrontReportWindow.h"

#include "engine/res/Resources.h"
#include "match/GameCtl.h"

void FrontReportWindow::OnEnable() {
    Open();
}

void FrontReportWindow::OnDisable() {
    if (viewIn) viewIn->SetActive(false);
    if (comboEffect) engine::Destroy(comboEffect.Get());
    comboEffect = nullptr;
}

void FrontReportWindow::Show(std::function<void()> event) {
    // Stored before the window is shown, because activation can run OnEnable, Open and OnBtn,
    // which uses the callback up.
    onBtnEvent = std::move(event);
    // An overlay still fading out from the last report does not become active anew.
    const bool wasActive = gameObject()->activeInHierarchy();
    WindowBase::Show(true, kFadeTime);
    if (wasActive) Open();
}

void FrontReportWindow::Open() {
    isGoto = false;
    time = 0;
    GameCtl* game = GameCtl::Instance();
    const bool threeStar = game && game->Stage && game->Stage->Type == StageType::NormalThreeStar;
    if (viewIn) viewIn->SetActive(threeStar);
    // Open can run twice with no OnDisable between, so the former effect is removed first.
    if (comboEffect) engine::Destroy(comboEffect.Get());
    comboEffect = nullptr;
    if (auto effect = engine::Resources::Load<engine::GameObject>(kComboEffect))
        comboEffect = engine::Instantiate(effect.get(), container ? container.Get() : transform());
    OnBtn();
}

void FrontReportWindow::OnBtn() {
    if (isGoto) return;
    isGoto = true;
    auto event = std::move(onBtnEvent);
    // Emptied before the call, so a callback that calls Show again can store its successor without
    // losing it.
    onBtnEvent = nullptr;
    if (event) event();
}

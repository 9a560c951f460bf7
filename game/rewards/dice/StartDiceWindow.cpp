/*
 * Runs the single throw of the city selection as a chain of events between two windows. The start
 * button throws the dice and brings up the result dialog, whose button starts the crossing
 * animation. When SelectCityOver arrives, the dialog hides and raises GetSelectCity, which makes
 * the dice window destroy its dice and close.
 */
#include "rewards/dice/StartDiceWindow.h"

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/Tools.h"
#include "data/UserDataMgr.h"
#include "engine/res/Resources.h"
#include "map/MapTools.h"
#include "ui/UIMgr.h"
#include "ui/WindowMgr.h"

// ---- IDW_ResultGameStart ----

void IDW_ResultGameStart::Awake() {
    if (btnClose) btnClose->onClick.AddListener(this, &IDW_ResultGameStart::OnBtn_Close);
}

void IDW_ResultGameStart::OnEnable() {
    EventMgr::Add(GameEvent::SelectCityOver, this, &IDW_ResultGameStart::OnSelectCityOver);
}

void IDW_ResultGameStart::OnDisable() {
    EventMgr::Remove(GameEvent::SelectCityOver, this, &IDW_ResultGameStart::OnSelectCityOver);
}

void IDW_ResultGameStart::OnSelectCityOver(const std::any&) {
    // The dialog starts fading before it raises the event, because StartDiceWindow closes in
    // answer to it.
    Hide(true, kFadeTime);
    EventMgr::Tigger(GameEvent::GetSelectCity);
}

void IDW_ResultGameStart::OnBtn_Close() {
    MapTools::ClickSound();
    // The scene change flag is cleared before the animation starts, so code run by the animation
    // sees it already false.
    UserDataMgr::SetSceneChangeFalse();
    if (UIMgr* ui = UIMgr::Instance()) ui->AnimatorTips(kCrossing);
}

// ---- StartDiceWindow ----

StartDiceWindow* StartDiceWindow::OpenNew() {
    WindowMgr* windows = WindowMgr::Instance();
    StartDiceWindow* dice = windows ? windows->CreateWindow<StartDiceWindow>() : nullptr;
    if (dice) dice->Open();
    return dice;
}

void StartDiceWindow::Awake() {
    if (click_text) click_text->SetText(LocalText("selectCityClick"));
    if (desc_text) desc_text->SetText(LocalText("selectCityDesc"));
    if (begin_btn) begin_btn->onClick.AddListener(this, &StartDiceWindow::OnBtn_Start);
}

void StartDiceWindow::Start() {
    // The opening tween is dropped and the window is fully visible at once.
    if (openTw) openTw->Kill();
    openTw.reset();
    if (cg) {
        cg->SetAlpha(1);
        cg->interactable = true;
    }
    if (auto found = engine::Resources::Load<engine::GameObject>(DiceAnimatorCtl::kStartTemplate)) {
        engine::GameObject* dice =
            engine::Instantiate(found.get(), gameTransform ? gameTransform.Get() : transform());
        diceAnimatorCtl = dice->GetComponent<DiceAnimatorCtl>();
    }
}

void StartDiceWindow::OnEnable() {
    EventMgr::Add(GameEvent::GetSelectCity, this, &StartDiceWindow::OnGetSelectCity);
}

void StartDiceWindow::OnDisable() {
    DestroyDice();
    EventMgr::Remove(GameEvent::GetSelectCity, this, &StartDiceWindow::OnGetSelectCity);
}

void StartDiceWindow::DestroyDice() {
    if (diceAnimatorCtl) engine::Destroy(diceAnimatorCtl->gameObject());
    // Forgetting the dice makes a second call harmless: OnGetSelectCity calls this first, and
    // OnDisable calls it again once the window is disabled.
    diceAnimatorCtl = nullptr;
}

void StartDiceWindow::OnGetSelectCity(const std::any&) {
    DestroyDice();
    Close();
}

void StartDiceWindow::OnBtn_Start() {
    MapTools::ClickSound();
    // Hidden for good, as nothing here shows it again; this keeps the window to one throw.
    if (begin_btn) begin_btn->gameObject()->SetActive(false);
    if (window) window->SetActive(false);
    // The total is fixed: with three dice, 3 can only be 1, 1, 1.
    StartCoroutine(Handler(3));
}

engine::Routine StartDiceWindow::Handler(int total) {
    const std::vector<int> faces = Tools::RandomPoint(total).value_or(std::vector<int>{});
    if (diceAnimatorCtl) diceAnimatorCtl->Throw();
    co_await engine::WaitForSeconds(kThrowTime);
    if (diceAnimatorCtl) diceAnimatorCtl->ShowResult(faces);
    if (resultModal) resultModal->Show(true, WindowBase::kFadeTime);
}

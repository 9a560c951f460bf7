/*
 * Steps a guide through its list and turns a tap into the current step's action. Check shows the
 * current step, whose Update waits for the tap and calls OnBtn; a step's Advance then asks the
 * guide for NextStep.
 */
#include "tutorial/GuideBase.h"

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "ui/ResMgr.h"
#include "ui/UIMgr.h"

// An index outside the list or an empty entry shows nothing and raises no error.
void GuideBase::Check() {
    if (step < 0 || step >= static_cast<int>(guideStepList.size()) || !guideStepList[step]) return;
    guideStepList[step]->Show(this);
}

void GuideBase::Advance(int lastStep) {
    // With lastStep 2 the index goes 0, 1, 2; the next call resets it to 0, records the milestone
    // and shows nothing.
    if (step >= lastStep) {
        step = 0;
        UserDataMgr::AddGuideStep(GuideStep());
        return;
    }
    ++step;
    Check();
}

void GuideStepBase::Show(GuideBase* guide) {
    guideBase = guide;
    gameObject()->SetActive(true);
    if (!cg) cg = GetComponent<engine::ui::CanvasGroup>();
    if (!cg) return;
    cg->SetAlpha(0);
    cg->interactable = false;
    engine::Ref<engine::ui::CanvasGroup> group = cg;
    engine::TweenFade(cg.Get(), 1, kFadeTime)->OnComplete([group] {
        if (group) group->interactable = true;
    });
}

void GuideStepBase::Hide() {
    engine::Ref<GuideStepBase> self = this;
    // Shared by both ways out, so a step without a CanvasGroup still closes and, if last, still
    // reports FinishGuide.
    auto done = [self] {
        if (!self) return;
        self->gameObject()->SetActive(false);
        if (self->cg) self->cg->interactable = true;
        if (self->isLast) EventMgr::Tigger(GameEvent::FinishGuide, self->guideType);
    };
    if (!cg) cg = GetComponent<engine::ui::CanvasGroup>();
    if (!cg) {
        done();
        return;
    }
    cg->SetAlpha(1);
    cg->interactable = false;
    engine::TweenFade(cg.Get(), 0, kFadeTime)->OnComplete(done);
}

void GuideStepBase::Update() {
    if (engine::Input::GetMouseButtonDown(0)) {
        pressPosition_ = engine::Input::mousePosition();
        pressed_ = true;
    }
    // A release counts only if this step saw the press, so a press begun before it appeared is
    // ignored.
    if (!engine::Input::GetMouseButtonUp(0) || !pressed_) return;
    pressed_ = false;
    const engine::Vector3 release = engine::Input::mousePosition();
    if (tapped_ || release != pressPosition_) return;
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform());
    ResMgr* res = ResMgr::Instance();
    engine::Camera* camera = res ? res->UICamera.Get() : nullptr;
    if (!rect ||
        !engine::RectTransformUtility::RectangleContainsScreenPoint(rect, {release.x, release.y}, camera))
        return;
    tapped_ = true;
    // The mask lasts 0.2 s and OnBtn comes after 0.1 s, so input stays blocked until the action
    // has started.
    Blocker(kTapMask);
    Invoke(&GuideStepBase::OnBtn, kTapDelay);
}

void GuideStepBase::Advance() {
    if (guideBase) guideBase->NextStep();
}

void GuideStepBase::Blocker(float seconds) {
    if (UIMgr* ui = UIMgr::Instance()) ui->CreateMask(seconds);
}

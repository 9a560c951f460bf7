/*
 * Runs a step-by-step selection and then loads the main scene with its picks. PeriodModel
 * announces the current step, and OnPeriodChanged connects that step's list to the views. Finish
 * stores the picks, fades in the mask and starts LoadScene, which counts a percentage up while
 * Update writes it out. isStartLoading and the mask's active state keep Finish from running twice.
 */
#include "ui/wizard/AvatarCtrl.h"

#include <string>

#include "data/UserDataMgr.h"
#include "engine/tween/UiTweens.h"
#include "ui/SceneNames.h"

void AvatarCtrl::Awake() {
    _periodModel = std::make_unique<PeriodModel>();
    // This first: it hands each step's list to the row and the bar before they hear the step.
    _periodModel->AddListener(this);
    _periodModel->AddListener(avatarListCtrl.Get());
    _periodModel->AddListener(periodCtrl.Get());
    if (periodCtrl) {
        periodCtrl->onNextBtnClick.Add(this, &AvatarCtrl::OnNext);
        periodCtrl->onPreBtnClick.Add(this, &AvatarCtrl::OnPre);
        periodCtrl->onDoneBtnClick.Add(this, &AvatarCtrl::Finish);
    }
    // Comes after the listeners are added, so they hear the first step too.
    _periodModel->SetPeriod(PeriodModel::SelectPeriod::TABLE);
}

void AvatarCtrl::OnPeriodChanged(PeriodModel::SelectPeriod curPeriod, bool) {
    ListDataModel* list = _periodModel->GetModel(curPeriod);
    if (!list) return;
    // A step may be announced more than once; clearing first keeps the views from being added
    // twice.
    list->ClearAllListener();
    if (avatarListCtrl) list->AddListener(avatarListCtrl.Get());
    if (periodCtrl) list->AddListener(periodCtrl.Get());
    if (model3dCtrl) list->AddListener(model3dCtrl.Get());
}

int AvatarCtrl::Pick(PeriodModel::SelectPeriod period) {
    ListDataModel* list = _periodModel->GetModel(period);
    return list ? list->CurID : -1;
}

void AvatarCtrl::Finish() {
    // The active mask covers the fade, during which isStartLoading is still false.
    if (isStartLoading || (mask && mask->gameObject()->activeSelf())) return;
    UserDataMgr::InitPlayerData(Pick(PeriodModel::SelectPeriod::CUE), Pick(PeriodModel::SelectPeriod::TABLE),
                                Pick(PeriodModel::SelectPeriod::ROOM), kCloth);
    Invoke(&AvatarCtrl::ShowLoading, kLoadingShownAfter);
    // The Ref lets the callback do nothing if this object is destroyed during the fade.
    engine::Ref<AvatarCtrl> self(this);
    auto start = [self] {
        if (!self) return;
        self->isStartLoading = true;
        self->StartCoroutine(self->LoadScene());
    };
    if (!mask) {
        start();
        return;
    }
    mask->gameObject()->SetActive(true);
    engine::TweenFade(mask.Get(), 1, kFadeTime)->SetEase(engine::Ease::Linear)->OnComplete(start);
}

void AvatarCtrl::ShowLoading() {
    if (loading) loading->SetActive(true);
}

engine::Routine AvatarCtrl::LoadScene() {
    async = engine::SceneManager::LoadSceneAsync(kMainSceneName);
    async->allowSceneActivation = false;
    while (true) {
        co_await engine::WaitForEndOfFrame();
        // With activation held back, progress stops at 0.9, so that counts as 100; 0.5 gives 50.
        const float progress = async->progress();
        const int target = progress < 0.9f ? static_cast<int>(progress * 100) : 100;
        // Tested before the rise, so 100 stays on the screen for a frame before the switch.
        if (target == 100 && _currProgress >= 100) break;
        // One step per frame at most: a jump from 45 to 100 is counted up over 55 frames.
        if (_currProgress < target) ++_currProgress;
    }
    async->allowSceneActivation = true;
}

void AvatarCtrl::Update() {
    if (isStartLoading && text) text->SetText(std::to_string(_currProgress) + "%");
}

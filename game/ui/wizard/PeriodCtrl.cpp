/*
 * Turns button clicks into events and keeps the bar in line with the current step and its pick.
 */
#include "ui/wizard/PeriodCtrl.h"

#include "engine/core/GameObject.h"

void PeriodCtrl::Awake() {
    if (preButton) preButton->onClick.AddListener(this, &PeriodCtrl::OnPre);
    if (nextButton) nextButton->onClick.AddListener(this, &PeriodCtrl::OnNext);
    if (doneButton) doneButton->onClick.AddListener(this, &PeriodCtrl::OnDone);
}

void PeriodCtrl::Show(const engine::Ref<engine::ui::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

void PeriodCtrl::OnPeriodChanged(PeriodModel::SelectPeriod curPeriod, bool isLast) {
    _isLastPeriod = isLast;
    Show(preButton, false);
    Show(nextButton, false);
    Show(doneButton, false);
    if (curPeriod == PeriodModel::SelectPeriod::CUE || curPeriod == PeriodModel::SelectPeriod::ROOM)
        Show(preButton, true);
    // CurID belongs to the list last given to SetData, so the new step's list must arrive before
    // this call; a step picked earlier then shows its button at once.
    if (_model && _model->CurID != -1) Show(isLast ? doneButton : nextButton, true);
    // TABLE is 1 and gives marker 0, ROOM is 3 and gives 2; NONE and DONE give -1 and 3, which
    // match none of the three markers.
    const int current = static_cast<int>(curPeriod) - 1;
    for (size_t i = 0; i < _periodImages.size(); ++i)
        if (_periodImages[i])
            _periodImages[i]->transform()->SetLocalScale(
                engine::Vector3::one * (static_cast<int>(i) == current ? kCurrentMarkerScale : 1.0f));
}

void PeriodCtrl::OnItemSelected(int) {
    const engine::Ref<engine::ui::Button>& button = _isLastPeriod ? doneButton : nextButton;
    if (button && !button->gameObject()->activeSelf()) Show(button, true);
}

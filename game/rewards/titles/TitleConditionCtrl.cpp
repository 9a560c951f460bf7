/*
 * Fills one condition row from a name key and two numbers, swapping the bar for the done mark at
 * the limit.
 */
#include "rewards/titles/TitleConditionCtrl.h"

#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"

void TitleConditionCtrl::Show(const std::string& name, int process, int limit) {
    if (_txtName) _txtName->SetText(LocalText(name));
    if (_txtProcess) _txtProcess->SetText(std::to_string(process) + "/" + std::to_string(limit));
    const bool done = process >= limit;
    if (_slider) {
        // Progress 3 of 5 gives 0.6; a limit of zero skips the division.
        _slider->SetValue(limit > 0 ? static_cast<float>(process) / limit : 0.0f);
        _slider->gameObject()->SetActive(!done);
    }
    if (_complete) _complete->SetActive(done);
}

/*
 * Shows one day of the weekly window as text with a mask, and passes its tap to LoginRewards
 * without the extra item. Init must set the day before UpdateUI can find its reward row.
 */
#include "rewards/login/WeekLoginSlot.h"

#include "core/LocalizationManager.h"
#include "data/config/LocalData_Activity.h"
#include "data/config/LocalData_Item.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "rewards/login/LoginRewards.h"

void WeekLoginSlot::Awake() {
    if (button) button->onClick.AddListener(this, &WeekLoginSlot::OnBtn);
}

void WeekLoginSlot::Init(int slotDay) {
    day = slotDay;
    UpdateUI();
}

void WeekLoginSlot::UpdateUI() {
    auto row = LocalData_Activity::Instance().GetWeekLogin(day);
    if (!row) return;
    if (_txtDay) _txtDay->SetText(engine::text::Format(LocalText("Day"), day));
    if (_txtCount) _txtCount->SetText(std::to_string(row->Count));
    if (_txtName) {
        auto item = LocalData_Item::Instance().GetGameItemConfig(row->ItemId);
        // An item missing from the item table gives an empty name.
        _txtName->SetText(item ? LocalText(item->Name) : std::string());
    }
    if (go_receiveMask) go_receiveMask->SetActive(LoginRewards::IsTaken(day));
    // Runs after the day text is set, so that "Available" replaces it.
    if (LoginRewards::IsAvailable(day) && _txtDay) _txtDay->SetText(LocalText("Available"));
}

void WeekLoginSlot::OnBtn() {
    if (LoginRewards::Claim(day, false)) UpdateUI();
}

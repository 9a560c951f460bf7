/*
 * Shows one day of the seven-day ladder and passes its tap to LoginRewards. Init sets the day,
 * UpdateUI reads the reward row and works out the state, and SetState turns that state into
 * visible objects, texts and fading. The background colour must be set before SetState, which may
 * then lower its alpha.
 */
#include "rewards/login/SevenLoginSlot.h"

#include <algorithm>

#include "core/LocalizationManager.h"
#include "data/config/LocalData_Activity.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "rewards/login/LoginRewards.h"
#include "ui/ItemArt.h"
#include "ui/ResMgr.h"

namespace {

// Turns each typed backslash-n pair into a real line break. The search resumes one character on,
// just past the break it put in.
std::string WithLineBreaks(std::string text) {
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

void Dim(engine::ui::Graphic* graphic, float alpha) {
    if (!graphic) return;
    engine::Color color = graphic->color();
    color.a = alpha;
    graphic->SetColor(color);
}

}  // namespace

void SevenLoginSlot::Awake() {
    if (button) button->onClick.AddListener(this, &SevenLoginSlot::OnBtn);
}

void SevenLoginSlot::Init(int slotDay) {
    day = slotDay;
    UpdateUI();
}

void SevenLoginSlot::SetBackground(size_t index) {
    // An index beyond the list leaves the colour as it was.
    if (_imgBg && index < bg_list.size()) _imgBg->SetColor(bg_list[index]);
}

void SevenLoginSlot::UpdateUI() {
    auto row = LocalData_Activity::Instance().GetWeekLogin(day);
    // A day without a reward row keeps whatever look it had.
    if (!row) return;
    const bool taken = LoginRewards::IsTaken(day);
    if (_txtDay) _txtDay->SetText(engine::text::Format(LocalText("Day"), day));
    if (_imgIcon) {
        ResMgr* res = ResMgr::Instance();
        _imgIcon->SetSprite(res ? res->LoadItemIcon(row->ItemId) : nullptr);
        ItemArt::Show(_imgIcon.Get(), row->ItemId);
    }
    if (_txtCount) _txtCount->SetText(std::to_string(row->Count));
    if (gotten) gotten->SetActive(taken);
    ReceiveStateType state = ReceiveStateType::ComingSoon;
    const bool seventh = day == LoginRewards::kSevenDayExtraDay;
    // Resets to the waiting colour first, which also undoes an earlier fade on days 1 to 6.
    if (!seventh) SetBackground(2);
    if (LoginRewards::IsAvailable(day)) {
        state = ReceiveStateType::ReceiveAble;
        // ItemType 1 picks entry 0 and 2 picks entry 1; with the three colours of the template, a
        // type of 4 or more keeps the waiting colour.
        if (!seventh && row->ItemType >= 1) SetBackground(static_cast<size_t>(row->ItemType - 1));
    }
    // Checked last, so taken wins over claimable.
    if (taken) state = ReceiveStateType::Done;
    SetState(state);
}

void SevenLoginSlot::SetState(ReceiveStateType state) {
    const size_t index = static_cast<size_t>(state);
    if (receiveStateObjectArr.empty() || index > receiveStateObjectArr.size()) return;
    for (size_t i = 0; i < receiveStateObjectArr.size(); ++i) {
        if (receiveStateObjectArr[i]) receiveStateObjectArr[i]->SetActive(i == index);
    }
    const char* keys[] = {"will get", "claim", "done"};
    for (size_t i = 0; i < 3 && i < receiveStateObjectArr.size(); ++i) {
        if (!receiveStateObjectArr[i]) continue;
        // The true argument includes inactive objects, needed because the loop above has just
        // hidden the other looks.
        if (auto* text = receiveStateObjectArr[i]->GetComponentInChildren<engine::ui::Text>(true))
            text->SetText(WithLineBreaks(LocalText(keys[i])));
    }
    const bool taken = state == ReceiveStateType::Done;
    if (day == LoginRewards::kSevenDayExtraDay) {
        // Day 7 may show two objects at once, so this replaces the single choice made above: the
        // extra gift stays visible while waiting and when done, and is hidden while claimable.
        auto show = [&](std::initializer_list<size_t> shown) {
            for (size_t i = 0; i < receiveStateObjectArr.size(); ++i) {
                if (receiveStateObjectArr[i])
                    receiveStateObjectArr[i]->SetActive(std::find(shown.begin(), shown.end(), i) !=
                                                        shown.end());
            }
        };
        if (state == ReceiveStateType::Done) show({2, 3});
        if (state == ReceiveStateType::ReceiveAble) show({1});
        if (state == ReceiveStateType::ComingSoon) show({0, 3});
        if (taken) Dim(day7Frame.Get(), kTakenAlpha);
    } else if (taken) {
        Dim(_imgBg.Get(), kTakenAlpha);
    }
}

void SevenLoginSlot::OnBtn() {
    // Refreshing this slot alone is enough, since the next day cannot open on the same calendar
    // day.
    if (LoginRewards::Claim(day, true)) UpdateUI();
}

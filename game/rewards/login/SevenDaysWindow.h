#pragma once
// The seven-day login window ("GameWindow/SevenDaysWindow"), opened by the map's login button and by
// the go-to of a login-reward quest: one slot per day of the ladder, numbered in list order.
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "rewards/login/SevenLoginSlot.h"
#include "ui/GameWindowBase.h"

class SevenDaysWindow : public GameWindowBase {
  public:
    std::vector<engine::Ref<SevenLoginSlot>> sevenLoginSlot;
    engine::Ref<engine::ui::Button> btnClose;

    void Awake() override;
    void OnEnable() override;
    void UpdateUI();
    // The click sound, CloseSveneDayPanel, and the window fades out.
    void OnBtn_Close();
};

#pragma once
// The plainer weekly login window over the same ladder ("GameWindow/WeekLoginWindow"). Nothing in
// the game opens it: the seven-day window shows the ladder.
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "rewards/login/WeekLoginSlot.h"
#include "ui/GameWindowBase.h"

class WeekLoginWindow : public GameWindowBase {
  public:
    std::vector<engine::Ref<WeekLoginSlot>> weekLoginSlot;
    engine::Ref<engine::ui::Button> btnClose;

    void Awake() override;
    void OnEnable() override;
    void UpdateUI();
    // The click sound, and the window fades out; no event.
    void OnBtn_Close();
};

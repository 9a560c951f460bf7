#pragma once
// Sells 5 regret balls for 10 diamonds (no ad): a pre-placed window that the in-match regret-ball
// window holds.
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "ui/WindowBase.h"

class AdsAddRegretBallWindow : public WindowBase {
  public:
    static constexpr int kCount = 5;
    static constexpr int kPrice = 10;

    engine::Ref<engine::ui::Text> text_buyCount;
    engine::Ref<engine::ui::Text> text_buyPrice;
    engine::Ref<engine::ui::Button> btn_play;
    engine::Ref<engine::ui::Button> btn_close;

    void Awake() override;
    void OnEnable() override;
    void OnBtn_Play();
    void OnBtn_Close();
};

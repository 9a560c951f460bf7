#pragma once
// The out-of-lives window of a match, pre-placed under the UI root (UIMgr::HPNotEnoughWindow), which
// the match controller shows when the lives run out. It offers a replay for one energy, five lives
// for a rewarded ad, or leaving the match; its regret frame offers to undo the last shot (with a
// five-second countdown that restarts the stage), and its item frame sells regret balls for gold
// when none are left. Each showing starts at the regret frame.
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "ui/WindowBase.h"

class HNEW_RegretBallFrame;
class HNEW_ItemEnougnFrame;

class HPNotEnoughWindow : public WindowBase {
  public:
    static constexpr float kGamePanelFadeTime = 0.18f;

    engine::Ref<HNEW_RegretBallFrame> regretBallFrame;
    engine::Ref<HNEW_ItemEnougnFrame> itemEnougnFrame;
    engine::Ref<engine::ui::Text> text_ads_hp;
    engine::Ref<engine::ui::Text> quit_text;
    engine::Ref<engine::ui::Text> playAgain_text;
    // Replay (OnBtn_Close), leave (OnBtn_Return) and lives for an ad.
    engine::Ref<engine::ui::Button> btn_close;
    engine::Ref<engine::ui::Button> btn_return;
    engine::Ref<engine::ui::Button> btn_ads;

    void Awake() override;
    void OnEnable() override;

    void OnBtn_Close();
    void OnBtn_Return();
    void OnBtn_Ads();

    // The window's own fading hide; the regret frame's countdown stops at once.
    void HideWindow();

    // What the window and its frames ask of the match: the stage again (no energy spent), and the
    // rewind of the last shot (RegretBall, by hand). Logged and skipped without a match controller.
    static void RestartStage();
    static void RequestRegretBall();
    // The window that holds a frame, else the UI root's.
    static HPNotEnoughWindow* Holding(const engine::Component& frame);
};

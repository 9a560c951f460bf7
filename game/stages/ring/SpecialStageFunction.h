#pragma once
// The match side of a lucky-ring stage, on the match controller's object while the stage is played:
// the ring's display, the 2 s pause when the cue ball rests in it, the prize of a win (the item of the
// zone holding the cue ball) and the failure popup (give up, or an ad and the stage again).
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/PopupWindow.h"

class RingCtl;

class SpecialStageFunction : public engine::Behaviour {
  public:
    static constexpr const char* kFailedPopup = "Maps/RingModeFailedWindow";
    static constexpr float kGuideLine = 5.5f;
    static constexpr float kStopDelay = 2.0f;

    engine::Ref<::RingCtl> RingCtl;
    engine::Ref<PopupWindow> _popupWindow;

    void Awake() override;
    void OnDestroy() override;

    void Quit();
    void QuitStage();
    void WatchAD();
    void ResetGame();

  private:
    void OnStageLoadComplete(const std::any&);
    void OnClearStage(const std::any&);
    void OnSetPowerDire(const std::any&);
    void OnTargetBallIntoBag(const std::any&);
    void OnAllBallStop(const std::any&);
    void OnRegretBall(const std::any&);
    void OnSpecialStageWin(const std::any& arg);
    void OnSpecialStageFailed(const std::any&);
    void OnQuitSpecialStage(const std::any&);
    void ClosePopup();
};

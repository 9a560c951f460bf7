#pragma once
// The regret frame of the out-of-lives window: undo the last shot with a regret ball (free on the
// first stage), or let the five-second countdown run out, which restarts a normal stage. In a
// special stage there is no countdown and closing quits the stage.
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "ui/FrameBase.h"

class HNEW_RegretBallFrame : public FrameBase {
  public:
    static constexpr float kCountdown = 5;

    engine::Ref<engine::ui::RectTransform> text_back;
    engine::Ref<engine::ui::Text> text_RegretBallItemCount;
    engine::Ref<engine::ui::Text> text_downCount;
    engine::Ref<engine::ui::Button> btn_close;
    engine::Ref<engine::ui::Button> btn_regretBall;
    float downCountTime = kCountdown;
    bool isClosed = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void OnBtn_Close();
    void OnBtn_RegretBall();
};

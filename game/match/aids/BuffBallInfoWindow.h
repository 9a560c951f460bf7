#pragma once
// The explanation window of the buff balls ("GameWindow/BuffBallInfoWindow"): a picture and a close
// text; its button closes it. Nothing in the match opens it (the first gold or diamond ball only
// records its guide step).
#include "engine/core/Object.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "ui/GameWindowBase.h"

class BuffBallInfoWindow : public GameWindowBase {
  public:
    static constexpr const char* kTemplate = "GameWindow/BuffBallInfoWindow";

    engine::Ref<engine::ui::Text> close_text;
    engine::Ref<engine::ui::Image> BG;

    void Awake() override;
    void OnEnable() override;

    void OnBtn_Close();
};

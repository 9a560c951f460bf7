#pragma once
// The offer at the end of a three-star stage: use a regret ball to take the last shot back, or accept
// the result, which finishes the stage as won and shows the three-star report. Without a regret ball
// the window that sells them shows.
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "ui/GameWindowBase.h"
#include "ui/WindowBase.h"

class RegretBallWindow : public GameWindowBase {
  public:
    engine::Ref<WindowBase> adsAddRegretBallWindow;
    engine::Ref<engine::ui::Text> text_count;
    engine::Ref<engine::ui::Text> tips_text;
    engine::Ref<engine::ui::Text> use_text;
    engine::Ref<engine::ui::Button> btn_use;
    engine::Ref<engine::ui::Button> btn_close;
    // Given to Open; nothing reads it.
    bool isWin = false;

    void Awake() override;
    void OnEnable() override;

    void Open(bool win);
    void OnBtn_Use();
    void OnBtn_Close();
    void UpdataUI(bool) {}
};

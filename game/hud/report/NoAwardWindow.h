#pragma once
// The notice after a boss stage that pays nothing: its text, and both buttons closing it. Starting it
// marks the player's first boss three-star in memory (the next save of the player stores it).
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "ui/GameWindowBase.h"

class NoAwardWindow : public GameWindowBase {
  public:
    engine::Ref<engine::ui::Text> msg_text;
    engine::Ref<engine::ui::Button> BtnClose;
    engine::Ref<engine::ui::Button> BtnConfirm;

    void Awake() override;
    void Start() override;
    // Destroys the window.
    void CloseSelf();
};

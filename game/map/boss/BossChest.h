#pragma once
// The star chest of the boss windows: the next chest to open with the player's total of boss stars
// against the stars it needs, a light when it can be opened, a preview of its reward while it cannot,
// and its whole reward granted once when it is opened.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

class BossChest : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> chest;
    engine::Ref<engine::GameObject> light;
    engine::Ref<engine::ui::Text> progress_text;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ui::Image> preview_icon;
    engine::Ref<engine::ui::Text> preview_count;
    // The building list window keeps the preview icon's size; the boss window sets it to native.
    bool previewNativeSize = true;

    void Awake() override;

    // UpdateUI_BossChest: shows the next chest and its progress, hides the chest when none is left.
    void Refresh();
    // OnBtn_ReceiveBossChest: previews the reward while stars are missing, else opens the chest.
    void OnBtn_ReceiveBossChest();
};

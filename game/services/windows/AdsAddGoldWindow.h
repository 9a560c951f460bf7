#pragma once
// The gold-for-an-ad window behind the gold counter's "+": a pre-placed window (UIMgr's
// adsAddGoldWindow) that adds 30000 gold after a rewarded ad.
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "ui/WindowBase.h"

class AdsAddGoldWindow : public WindowBase {
  public:
    engine::Ref<engine::ui::Text> text_addGold;
    engine::Ref<engine::ui::Button> btn_ads;
    engine::Ref<engine::ui::Button> btn_return;

    void Awake() override;
    void OnBtn_Ads();
    void OnBtn_Return();
};

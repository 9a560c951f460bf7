#pragma once
// The lives-for-an-ad window: a pre-placed window (UIMgr's adsAddHPWindow) that fills the lives up
// by at most 5 after a rewarded ad.
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "ui/WindowBase.h"

class AdsAddHPWindow : public WindowBase {
  public:
    engine::Ref<engine::ui::Text> text_addHP;
    engine::Ref<engine::ui::Button> btn_ads;
    engine::Ref<engine::ui::Button> btn_return;

    void Awake() override;
    void OnBtn_Ads();
    void OnBtn_Return();
    // The lives the ad adds: min(Default_HP - lives, 5), never below 0.
    static int LivesToAdd();
};

#pragma once
// The growth window: one frame per aid (regret balls, free balls, telescope, lives). It always hides
// without a fade.
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "shop/growth/CW_ArrowCultivateFrame.h"
#include "shop/growth/CW_HPCultivateFrame.h"
#include "shop/growth/CW_TelescopeCultivateFrame.h"
#include "ui/WindowBase.h"

class CultivateWindow : public WindowBase {
  public:
    engine::Ref<CW_RegretBallCultivateFrame> regretBallFrame;
    engine::Ref<CW_FreeBallCultivateFrame> freeBallFrame;
    engine::Ref<CW_TelescopeCultivateFrame> telescopeFrame;
    engine::Ref<CW_HPCultivateFrame> hpFrame;
    engine::Ref<engine::ui::Button> btnClose;

    void Awake() override;
    void Hide(bool isFade = true, float fadeTime = kFadeTime, std::function<void()> call = nullptr) override;
    void OnBtn_Close();
};

#pragma once
// The settings window of a running match (pre-placed, UIMgr.SetWindow, opened by the match panel's
// function button): music and sound volume, left- or right-handed layout, the stage label, restart
// and quit to the map. Settings take effect at once and are saved on every change.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "ui/WindowBase.h"

class SetWindow : public WindowBase {
  public:
    static constexpr float kHideTime = 0.2f;
    static constexpr float kGamePanelHideTime = 0.18f;

    engine::Ref<engine::ui::Slider> slider_bgm;
    engine::Ref<engine::ui::Slider> slider_se;
    engine::Ref<engine::ui::Text> text_bgm;
    engine::Ref<engine::ui::Text> text_se;
    engine::Ref<engine::ui::Text> text_stage;
    // The restart button's object; its child text is the label.
    engine::Ref<engine::GameObject> go_Reset;
    engine::Ref<engine::ui::Image> _handChange;
    engine::Ref<engine::ui::Text> _handChangeText;

    void OnEnable() override;
    void OnDisable() override;

    void OnBtn_Clost();
    void OnChange_BGM(float n);
    void OnChange_SE(float n);
    void OnBtn_Switch();
    void OnBtn_Reset();
    void OnBtn_Quit();

    // A volume label: the volume times 100, truncated (0.999 gives "99").
    static std::string VolumeText(float volume);

  private:
    void RefreshVolumeLabels();
    void ShowHand(bool left);
};

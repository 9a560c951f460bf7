#pragma once
// The settings button of the map screen: it opens and closes a drop-down with a music toggle, a
// sound toggle and a quit button. The toggles switch between full volume and silence and save it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"

class SettingCtl : public engine::Behaviour {
  public:
    static constexpr const char* kMusicOn = "Textures/m";
    static constexpr const char* kMusicOff = "Textures/Musice_Silence";
    static constexpr const char* kSoundOn = "Textures/s";
    static constexpr const char* kSoundOff = "Textures/Sound_Siilence";

    engine::Ref<engine::ui::Button> settingBtn;
    engine::Ref<engine::ui::Button> music;
    engine::Ref<engine::ui::Button> sound;
    engine::Ref<engine::ui::Button> quit;
    // The drop-down.
    engine::Ref<engine::GameObject> bg;
    // Covers the screen behind the drop-down.
    engine::Ref<engine::ui::Image> _mask;

    void Start() override;
    void OnEnable() override;

    void OnBtn_Setting();
    void OnBtn_Music();
    void OnBtn_Sound();
    void OnBtn_Quit();
    void RefreshIcons();
};

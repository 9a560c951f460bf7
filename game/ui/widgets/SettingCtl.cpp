/*
 * Connects four buttons to the saved volumes, the running audio and the drop-down's visibility. A
 * toggle works out the new volume from the saved one, saves it, passes it to AudioMgr and lets
 * RefreshIcons redraw both pictures. The saved settings are thus the one source for what is on,
 * and no toggle state is kept here.
 */
#include "ui/widgets/SettingCtl.h"

#include "data/UserData.h"
#include "data/UserDataMgr.h"
#include "engine/core/Time.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "ui/AudioMgr.h"

namespace {

void ShowPicture(engine::ui::Button* button, const char* path) {
    if (!button) return;
    // The button draws its own face; its picture is the image on it or below it, found also while
    // the drop-down is closed.
    if (auto* image = button->GetComponentInChildren<engine::ui::Image>(true))
        image->SetSprite(engine::Resources::Load<engine::Sprite>(path));
}

}  // namespace

// Connected once here and not in OnEnable, where each showing would add the handlers again.
void SettingCtl::Start() {
    if (settingBtn) settingBtn->onClick.AddListener(this, &SettingCtl::OnBtn_Setting);
    if (music) music->onClick.AddListener(this, &SettingCtl::OnBtn_Music);
    if (sound) sound->onClick.AddListener(this, &SettingCtl::OnBtn_Sound);
    if (quit) quit->onClick.AddListener(this, &SettingCtl::OnBtn_Quit);
    RefreshIcons();
}

// Starts closed each time, which also brings bg and _mask into the same state; OnBtn_Setting flips
// the two independently.
void SettingCtl::OnEnable() {
    RefreshIcons();
    if (bg) bg->SetActive(false);
    if (_mask) _mask->gameObject()->SetActive(false);
}

void SettingCtl::OnBtn_Setting() {
    if (bg) bg->SetActive(!bg->activeSelf());
    if (_mask) _mask->gameObject()->SetActive(!_mask->gameObject()->activeSelf());
}

void SettingCtl::OnBtn_Music() {
    const auto& settings = UserDataMgr::UserData();
    // Any volume above 0 counts as on, so 0.4 goes to 0; 0 or missing settings go to 1.
    const float volume = settings && settings->VolumeBGM > 0 ? 0.0f : 1.0f;
    UserDataMgr::SetVolumeBGM(volume);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->SetVolumeBGM(volume);
    RefreshIcons();
}

void SettingCtl::OnBtn_Sound() {
    const auto& settings = UserDataMgr::UserData();
    const float volume = settings && settings->VolumeSE > 0 ? 0.0f : 1.0f;
    UserDataMgr::SetVolumeSE(volume);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->SetVolumeSE(volume);
    // Last, because it reads the volumes back from the saved settings.
    RefreshIcons();
}

void SettingCtl::OnBtn_Quit() {
    engine::Application::Quit();
}

void SettingCtl::RefreshIcons() {
    const auto& settings = UserDataMgr::UserData();
    if (!settings) return;
    ShowPicture(music.Get(), settings->VolumeBGM > 0 ? kMusicOn : kMusicOff);
    ShowPicture(sound.Get(), settings->VolumeSE > 0 ? kSoundOn : kSoundOff);
}

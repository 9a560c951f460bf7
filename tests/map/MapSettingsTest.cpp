// The settings button of the node map in the composed main scene: tapped as a finger taps it, it
// opens its drop-down, whose toggles switch music and sound between full volume and silence.
#include <gtest/gtest.h>

#include <string>

#include "data/UserData.h"
#include "data/UserDataMgr.h"
#include "engine/input/InputInjector.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "map/screen/MapContainerCtrl.h"
#include "support/HeadlessMatch.h"
#include "ui/AudioMgr.h"
#include "ui/ResMgr.h"
#include "ui/UIMgr.h"
#include "ui/widgets/SettingCtl.h"

namespace {

// Runs on the full main scene with the map switched on. The tests find the settings control inside
// the map screen, tap its buttons at their real place on the screen, and compare the icons with
// the stored volumes.
class MapSettingsTest : public test::HeadlessMatch {
  protected:
    MapSettingsTest() {
        UIMgr::Instance()->MapContainer->gameObject()->SetActive(true);
        // The map has just been activated; two frames pass before anything is looked up or tapped.
        Frames(2);
    }
    SettingCtl& Settings() const {
        auto* settings = UIMgr::Instance()->MapContainer->GetComponentInChildren<SettingCtl>(true);
        EXPECT_NE(settings, nullptr) << "the map screen carries its settings control";
        return *settings;
    }
    void Tap(engine::Component* target) {
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre of the button.
        // It is projected through the UI camera because the injector takes screen points. A button
        // covered by something else would not receive the tap.
        auto corners = engine::ui::RectOf(target->gameObject())->GetWorldCorners();
        engine::Camera* camera = ResMgr::Instance()->UICamera.Get();
        engine::InputInjector::Tap(
            engine::RectTransformUtility::WorldToScreenPoint(camera, (corners[0] + corners[2]) * 0.5f));
        Frames(3);
    }
    // Gives the name of the sprite, or an empty string when the button has no image or the image
    // no sprite, so a missing icon fails the comparison and does not crash.
    static std::string Icon(engine::ui::Button* button) {
        auto* image = button->GetComponentInChildren<engine::ui::Image>(true);
        return image && image->sprite() ? image->sprite()->name : "";
    }
};

TEST_F(MapSettingsTest, TheDropDownTogglesMusicAndSoundAndSavesThem) {
    SettingCtl& settings = Settings();
    EXPECT_FALSE(settings.bg->activeSelf());
    EXPECT_EQ(Icon(settings.music.Get()), "On");
    Tap(settings.settingBtn.Get());
    ASSERT_TRUE(settings.bg->activeSelf()) << "the gear in the top bar is reachable";
    EXPECT_TRUE(settings._mask->gameObject()->activeSelf());

    // One tap must reach four places: the user data, the audio manager, the icon and the saved
    // preferences.
    Tap(settings.music.Get());
    EXPECT_FLOAT_EQ(UserDataMgr::UserData()->VolumeBGM, 0);
    EXPECT_FLOAT_EQ(AudioMgr::Instance()->VolumeBGM(), 0);
    EXPECT_EQ(Icon(settings.music.Get()), "Off");
    const std::string saved = engine::PlayerPrefs::GetString(UserDataMgr::UserDataKey());
    // The text is searched for the exact number format, so this also depends on zero being written
    // as 0.0.
    EXPECT_NE(saved.find("\"VolumeBGM\":0.0"), std::string::npos) << saved;

    // A volume set on the match's sliders comes back as full volume.
    UserDataMgr::SetVolumeSE(0.4f);
    // The first tap mutes from 0.4 and the second restores 1, not 0.4: the earlier level is not
    // remembered.
    Tap(settings.sound.Get());
    EXPECT_FLOAT_EQ(UserDataMgr::UserData()->VolumeSE, 0);
    EXPECT_EQ(Icon(settings.sound.Get()), "Off");
    Tap(settings.sound.Get());
    EXPECT_FLOAT_EQ(UserDataMgr::UserData()->VolumeSE, 1);
    EXPECT_EQ(Icon(settings.sound.Get()), "On");

    Tap(settings.settingBtn.Get());
    EXPECT_FALSE(settings.bg->activeSelf());
    EXPECT_FALSE(settings._mask->gameObject()->activeSelf());
}

// No frame passes between hiding, showing and checking, so the drop-down has to close as part of
// the activation change itself and not in a later update.
TEST_F(MapSettingsTest, TheDropDownClosesWheneverTheMapIsShownAgain) {
    SettingCtl& settings = Settings();
    Tap(settings.settingBtn.Get());
    ASSERT_TRUE(settings.bg->activeSelf());
    UIMgr::Instance()->MapContainer->gameObject()->SetActive(false);
    UIMgr::Instance()->MapContainer->gameObject()->SetActive(true);
    EXPECT_FALSE(settings.bg->activeSelf());
    EXPECT_FALSE(settings._mask->gameObject()->activeSelf());
}

}  // namespace

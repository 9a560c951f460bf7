// The settings as a player sees them, drawn under Xvfb: the settings window over a running match
// ("matchui_setwindow*.png") and the map's open drop-down ("map_settings.png").
#include <gtest/gtest.h>

#include <string>

#include "map/screen/MapContainerCtrl.h"
#include "matchui/SetWindow.h"
#include "support/HeadlessMatch.h"
#include "support/LookFixture.h"
#include "ui/UIMgr.h"
#include "ui/widgets/SettingCtl.h"

namespace {

class SetWindowLook : public test::LookFixture<test::HeadlessMatch> {};

TEST_F(SetWindowLook, TheWindowShowsItsRowsOverTheTable) {
    PutStages(StageType::Normal, {MakeStage(9001, StageType::Normal, {{0, -5, 0}, {1, 5, 3}})});
    ASSERT_TRUE(StartStage(StageType::Normal, 9001));
    RunSeconds(2.5);
    auto* window = dynamic_cast<SetWindow*>(UIMgr::Instance()->SetWindow.Get());
    ASSERT_NE(window, nullptr);
    window->Show(false);
    window->slider_bgm->SetValue(0.7f);
    Frames(2);
    test::Picture right = capture.Shot("matchui_setwindow");
    ASSERT_FALSE(right.empty());
    // The window's panel covers the middle of the screen in its navy.
    EXPECT_TRUE(test::Near(right.At(right.width / 2 - 200, right.height / 2 + 200), 0x14, 0x21, 0x3D, 40));
    window->OnBtn_Switch();
    Frames(2);
    EXPECT_FALSE(capture.Shot("matchui_setwindow_left").empty());
}

TEST_F(SetWindowLook, TheMapsDropDownOpensUnderTheGear) {
    UIMgr::Instance()->MapContainer->gameObject()->SetActive(true);
    Frames(2);
    auto* settings = UIMgr::Instance()->MapContainer->GetComponentInChildren<SettingCtl>(true);
    ASSERT_NE(settings, nullptr);
    settings->settingBtn->onClick.Invoke();
    settings->music->onClick.Invoke();
    Frames(2);
    EXPECT_FALSE(capture.Shot("map_settings").empty());
}

}  // namespace

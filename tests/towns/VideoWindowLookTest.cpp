// The city stage window as a player sees it, drawn under Xvfb ("towns_videowindow.png"): the top bar
// and the deck over the table, with a replay on its way to the strike behind them.
#include <gtest/gtest.h>

#include "data/UserDataMgr.h"
#include "map/config/LocalData_Map.h"
#include "script/LuaTools.h"
#include "support/HeadlessMatch.h"
#include "support/LookFixture.h"
#include "towns/video/VideoWindow.h"
#include "ui/UIMgr.h"

namespace {

class VideoWindowLook : public test::LookFixture<test::HeadlessMatch> {};

TEST_F(VideoWindowLook, TheWindowFramesTheReplayOnTheTable) {
    UserDataMgr::PlayerData()->NormalStageProgress = 0;
    // The world map and the main panel give way to the window, as when a city is chosen.
    UIMgr::Instance()->MapContainer->gameObject()->SetActive(false);
    LuaTools::Instance().HideMainPanel();
    VideoWindow* window = VideoWindow::Current();
    ASSERT_NE(window, nullptr);
    window->Show(LocalData_Map::Instance().GetStageFromCity(1), VideoWindowOperate::Init);
    RunSeconds(2.4);
    test::Picture shot = capture.Shot("towns_videowindow");
    ASSERT_FALSE(shot.empty());
    // The top bar stands in the house navy near the top of the screen.
    EXPECT_TRUE(test::Near(shot.At(shot.width / 2 - 100, shot.height / 16), 0x14, 0x21, 0x3D, 40));
}

}  // namespace

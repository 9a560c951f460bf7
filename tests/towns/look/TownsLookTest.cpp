// The town screens and the mall as a player sees them, drawn under Xvfb over the composed main
// scene: "towns_panel.png" (a built, an empty and a locked slot), "towns_buildlist.png" and
// "towns_mall.png", and the ranking "towns_ranking.png". A binary of its own: one look suite per process, as
// the display is the suite's.
#include <gtest/gtest.h>

#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "script/LuaTools.h"
#include "support/HeadlessMatch.h"
#include "support/LookFixture.h"
#include "towns/build/BlocksCtrl.h"
#include "towns/management/ChangeToManagement.h"
#include "towns/management/ManageCameraController.h"
#include "towns/model/TownDAL.h"
#include "towns/panel/BlockSlotCtrl.h"
#include "towns/panel/TownSlotCtrl.h"
#include "towns/panel/TownsCtrl.h"
#include "towns/services/TownManagerService.h"
#include "ui/UIMgr.h"

namespace {

using engine::GameObject;

class TownsLook : public test::LookFixture<test::HeadlessMatch> {
  protected:
    static TownsCtrl* Panel() { return TownsCtrl::Current(); }
};

TEST_F(TownsLook, TheTownsPanelWithABuiltAnEmptyAndALockedSlotAndTheBuildList) {
    UserDataMgr::AddGold(20000, true);
    TownDAL().AddTownData("1");
    ASSERT_TRUE(TownManagerService().BuildBlock("1", 0, "1"));
    ASSERT_TRUE(TownManagerService().UpgradeBlock("1", 0));  // level 2 at once
    ASSERT_NE(Panel(), nullptr);
    Panel()->gameObject()->SetActive(true);
    RunSeconds(1.5);
    test::Picture shot = capture.Shot("towns_panel");
    ASSERT_FALSE(shot.empty());
    // The built slot's green upgrade button in the first town's row.
    EXPECT_GT(shot.Count(0, 0, shot.width / 2, shot.height / 2,
                         [](const std::uint8_t* p) { return test::Near(p, 0x1E, 0x9E, 0x4A, 30); }),
              300);

    BlockSlotCtrl* empty = Panel()->townList[0]->list[1].Get();
    ASSERT_TRUE(empty->_empty->activeSelf());
    EXPECT_TRUE(Panel()->townList[0]->list[3]->_locked->activeSelf());
    empty->_openBuildListBtn->Press();
    RunSeconds(1);
    ASSERT_EQ(UIMgr::Instance()->gameObject()->GetComponentsInChildren<BlocksCtrl>().size(), 1u);
    EXPECT_FALSE(capture.Shot("towns_buildlist").empty());

    UIMgr::Instance()->gameObject()->GetComponentsInChildren<BlocksCtrl>()[0]->CloseWindow();
    Panel()->_btnOpenChart->Press();
    RunSeconds(1);
    EXPECT_FALSE(capture.Shot("towns_ranking").empty());
}

TEST_F(TownsLook, TheMallWithItsBuildingsCustomersAndButtons) {
    GameObject* button = GameObject::Find("Canvas/MapContainer/SafeTop/LeftEntrances/ChangeToManagement");
    ASSERT_NE(button, nullptr);
    button->GetComponent<ChangeToManagement>()->ChangeScene();
    RunSeconds(2.5);
    ASSERT_NE(GameObject::FindWithTag(ManageCameraController::kCameraTag), nullptr);
    test::Picture shot = capture.Shot("towns_mall");
    ASSERT_FALSE(shot.empty());
    // The sky behind the mall at the top corner, not the map.
    EXPECT_TRUE(test::Near(shot.At(4, 8), 0x87, 0xBD, 0xDB, 40));
    button->GetComponent<ChangeToManagement>()->ChangeScene();
    RunSeconds(0.5);
    EXPECT_FALSE(LuaTools::Instance().isManagementScene);
}

}  // namespace

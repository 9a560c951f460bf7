// A challenge building in the composed game: its unlock node finished, it is won by the guess-dice
// gamble the composition wires to it, and its gold machine fills and pays.
#include <gtest/gtest.h>

#include "ComposedGame.h"
#include "core/framework/GameMessages.h"
#include "core/framework/GameModule.h"
#include "data/UserDataMgr.h"
#include "engine/core/Clock.h"
#include "map/buildings/BuildingContainerCtrl.h"
#include "map/buildings/BuildingNodeCtrl.h"
#include "map/buildings/PWBuildingGambling.h"
#include "map/model/GameDataModel.h"
#include "map/model/goldmachine/GoldMachineModel.h"
#include "map/popups/MapUIMgr.h"
#include "map/screen/MapContainerCtrl.h"
#include "map/screen/MapCtrl.h"
#include "rewards/dice/GuessDiceWindow.h"

namespace {

using apptest::ComposedGame;

TEST_F(ComposedGame, PastItsUnlockNodeABuildingIsWonByTheDiceAndItsMachinePays) {
    ASSERT_TRUE(Boot());
    engine::Clock::Set(engine::Clock::Now());
    Velmora::GameModule::GameManager::GetInstance()->SendNotification(GameMessages::NODEFINISHED,
                                                                      std::string("5"));
    auto building = GameDataModel::Instance()->_buildingModel->FindBuilding("1");
    ASSERT_TRUE(building && building->GetActive());

    BuildingNodeCtrl* view = nullptr;
    for (MapCtrl* page : MapContainerCtrl::Instance()->GetMaps())
        if (auto* found = page->GetComponent<BuildingContainerCtrl>()->FindBuildingCtrl("1")) view = found;
    ASSERT_NE(view, nullptr);
    UserDataMgr::AddGold(1000);
    view->OnValidClicked();
    Frames(2);
    auto* popup = dynamic_cast<PWBuildingGambling*>(view->_popupWindow.Get());
    ASSERT_NE(popup, nullptr);
    popup->GetButton(1)->onClick.Invoke();
    Frames(3);
    GuessDiceWindow* dice = GuessDiceWindow::Instance();
    ASSERT_NE(dice, nullptr);
    EXPECT_TRUE(dice->list.empty());

    // The tutorial's first throw matches the bet; the second win is thrown here.
    const int wait = static_cast<int>(
        (GuessDiceWindow::kThrowTime + GuessDiceWindow::kShowTime + GuessDiceWindow::kFrameDelay + 0.3) * 60);
    dice->toggles[1]->SetIsOn(true);
    dice->OnBtn_Begin();
    Frames(wait);
    ASSERT_TRUE(dice->_isWin);
    dice->winFrame->go_Continue->onClick.Invoke();
    dice->StartCoroutine(dice->Handler(14));
    Frames(wait);
    dice->winFrame->go_Close->onClick.Invoke();
    dice->diceWinFrame->btnClose->onClick.Invoke();
    Frames(30);
    EXPECT_EQ(GuessDiceWindow::Instance(), nullptr);
    EXPECT_TRUE(building->GetFinished());
    EXPECT_TRUE(MapContainerCtrl::Instance()->gameObject()->activeSelf());

    // A minute later the machine (half a coin a second) holds 30 gold; a tap collects it.
    Frames(70);
    engine::Clock::Set(engine::Clock::Now().AddSeconds(60));
    Frames(61 * 60);
    EXPECT_EQ(GoldMachineModel().GetAmount("1"), 30);
    EXPECT_EQ(view->goldMachineCtr->_txtAmount->text(), "30");
    const double gold = UserDataMgr::GetGold();
    view->goldMachineCtr->_btn->onClick.Invoke();
    EXPECT_EQ(UserDataMgr::GetGold() - gold, 30);
    EXPECT_EQ(GoldMachineModel().GetAmount("1"), 0);
}

}  // namespace

// The build list, the level preview and the town button's red point.
#include <gtest/gtest.h>

#include "TownsPanelFixture.h"
#include "towns/build/BlockCtrl.h"
#include "towns/build/BlockPreviewCtrl.h"
#include "towns/build/BlocksCtrl.h"
#include "towns/build/PWBlockView.h"
#include "towns/build/TownPopupArgs.h"
#include "towns/entry/TownEntryCtrl.h"
#include "towns/templates/TownTemplatePaths.h"

namespace townstest {
namespace {

class TownBuildList : public TownsPanelTest {
  protected:
    PWBlockView* Preview(const BuildingPreviewInfo& info) {
        auto* popup =
            MapUIMgr::Instance()->PopupWindowGlobal(std::string(TownTemplatePaths::BuildingView), info, {});
        Frame();
        return dynamic_cast<PWBlockView*>(popup);
    }
    BlocksCtrl* List(const std::string& townID, int slotPos) {
        auto* popup = MapUIMgr::Instance()->PopupWindowGlobal(std::string(TownTemplatePaths::BuildList),
                                                              BlockSlotInfo{townID, slotPos}, {});
        Frames(2);
        return dynamic_cast<BlocksCtrl*>(popup);
    }
};

TEST_F(TownBuildList, TilesLightAndLockByTheSlotLevel) {
    Unlock("1");
    Build("1", 0, "11");  // picture rows at levels 5, 15, 30 and 50
    struct Case {
        int level;
        std::vector<int> tileLevels;
        int lit;
    };
    for (const Case& c : {Case{4, {1, 5, 15, 30}, 0}, Case{5, {1, 5, 15, 30}, 1},
                          Case{15, {5, 15, 30, 50}, 1}, Case{50, {5, 15, 30, 50}, 3}}) {
        SCOPED_TRACE(c.level);
        SlotDAL().UpdateSlotInfoDataBlockLevel("1", c.level);
        PWBlockView* view = Preview({"1", 0, "11"});
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->tiles.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            BlockPreviewCtrl* tile = view->tiles[i].Get();
            EXPECT_EQ(tile->_txtLevel->text(), "等级：" + std::to_string(c.tileLevels[i]));
            EXPECT_EQ(tile->_light->activeSelf(), static_cast<int>(i) == c.lit) << i;
            EXPECT_EQ(tile->_locked->activeSelf(), c.tileLevels[i] > c.level) << i;
        }
        view->CloseWindow();
        Frame();
    }
    // A block's preview: the first stage and three locked ones, none lit.
    PWBlockView* block = Preview({"", -1, "11"});
    ASSERT_EQ(block->tiles.size(), 4u);
    EXPECT_EQ(block->_txtTitle->text(), "Florist");
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(block->tiles[i]->_light->activeSelf());
        EXPECT_EQ(block->tiles[i]->_locked->activeSelf(), i > 0);
    }
}

TEST_F(TownBuildList, ChoosingBuildingAndTheBuiltLabel) {
    Unlock("1");
    BlockDAL().Add("10");
    Build("1", 0, "10");
    Build("1", 1, "11");
    BlocksCtrl* list = List("1", 2);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->_blocksCtrl.size(), 4u);
    BlockCtrl* bakery = list->_blocksCtrl[0].Get();
    // Any built slot holding the block reads "Built", not the town's last one.
    EXPECT_EQ(bakery->_txtHasBuilded->text(), LocalText("Built"));
    EXPECT_EQ(list->_blocksCtrl[2]->_txtHasBuilded->text(), LocalText("Can build"));
    EXPECT_FALSE(bakery->_locked->activeSelf());
    EXPECT_TRUE(list->_blocksCtrl[3]->_locked->activeSelf());
    EXPECT_EQ(list->_blocksCtrl[3]->_txtUnlockDiamond->text(), "40");

    EXPECT_FALSE(list->_selected->activeSelf());
    bakery->_button->Press();
    EXPECT_TRUE(list->_selected->activeSelf());
    EXPECT_EQ(list->_txtCost->text(), "100");
    list->_txtCost->SetText("marked");
    bakery->_button->Press();  // the same block again: nothing changes
    EXPECT_TRUE(bakery->_selected->activeSelf());
    EXPECT_EQ(list->_txtCost->text(), "marked");

    // A locked block is not built; an unlocked one is, and the list closes.
    list->_blocksCtrl[3]->_button->Press();
    EXPECT_FALSE(bakery->_selected->activeSelf());
    list->_btnBuild->Press();
    EXPECT_FALSE(SlotDAL().GetActiveSlotData("1", 2).has_value());
    bakery->_button->Press();
    list->_btnBuild->Press();
    Frame();
    EXPECT_TRUE(SlotDAL().GetActiveSlotData("1", 2).has_value());
    EXPECT_TRUE(Popups<BlocksCtrl>().empty());
}

TEST_F(TownBuildList, TheRedPointForABuildOrAnUpgradeThatCanBePaid) {
    auto* entry = GameObject::Create("TownEntry")->AddComponent<TownEntryCtrl>();
    Unlock("1");
    Build("1", 0, "10");  // upgrade cost 400 at level 1; level 2 after a cooldown, level 3 (the top) at once
    struct Case {
        const char* what;
        int64_t gold;
        bool expected;
    };
    for (Case c :
         {Case{"1000 gold and a free slot", 1000, true}, Case{"999 gold pays the upgrade of 400", 999, true},
          Case{"399 gold pays nothing", 399, false}}) {
        SCOPED_TRACE(c.what);
        SetGold(c.gold);
        EXPECT_EQ(entry->NeedRedPoint(), c.expected);
    }
    // Every built slot cools down: no red point for upgrades.
    SetGold(400);
    TownManagerService().UpgradeBlock("1", 0);
    SetGold(999);
    EXPECT_FALSE(entry->ExistNoCD());
    EXPECT_FALSE(entry->NeedRedPoint());
    // At the top level there is no upgrade to pay for.
    TownManagerService().ExitCD("1", 0);
    SetGold(800);
    ASSERT_TRUE(TownManagerService().UpgradeBlock("1", 0));
    SetGold(999);
    EXPECT_FALSE(entry->HasEnoughGoldToUpgrade());
    EXPECT_FALSE(entry->NeedRedPoint());
}

}  // namespace
}  // namespace townstest

// The map's popups: treasure and boss popups, the treasure report and its chest result with the
// triple reward, the reward list, and the quest rewards the node map shows.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "core/LocalizationManager.h"
#include "core/WholeDefine.h"
#include "economy/counters/BonusItemCtrl.h"
#include "economy/counters/GameItemSlot.h"
#include "map/model/nodes/TreasureNode.h"
#include "map/popups/BoxItemBonus.h"
#include "map/popups/PWBoxReward.h"
#include "map/popups/PWTreasure.h"
#include "map/popups/PWTreasureBox.h"
#include "map/popups/PWTreasureReport.h"
#include "map/templates/MapTemplatePaths.h"
#include "script/LuaTools.h"
#include "services/AdsMgr.h"
#include "stages/config/TreasureReport.h"

namespace {

using maptest::MapTest;

// Boots the whole map at progress 0 in the constructor, because the helpers reach the popup
// containers through MapUIMgr's instance, which must exist by then.
class MapPopupsTest : public MapTest {
  protected:
    MapPopupsTest() { Boot(0); }

    MapUIMgr& Spawner() const { return *MapUIMgr::Instance(); }
    std::vector<PopupWindow*> Global() const { return Popups(Spawner()._globalPopupContainer.Get()); }
    std::vector<PopupWindow*> Global2() const { return Popups(Spawner()._global2PopupContainer.Get()); }
    static int Bag(int itemID) { return LuaTools::Instance().GetItemNumFromBag(itemID); }
    // Reads the counts as displayed, as text. The popup has to be a PWBoxReward, because the cast
    // result is used without a check.
    static std::vector<std::string> SlotCounts(PopupWindow* popup) {
        std::vector<std::string> counts;
        for (GameItemSlot* slot : dynamic_cast<PWBoxReward*>(popup)
                                      ->content->gameObject()
                                      ->GetComponentsInChildren<GameItemSlot>())
            counts.push_back(slot->text_count->text());
        return counts;
    }
    // The positions match the popup buttons: 0 is quit, 1 is again. The callbacks keep the raw
    // pointer, so the vector must outlive any tap that can run them.
    void Steps(std::vector<std::string>* steps) {
        callbacks = {[steps] { steps->push_back("quit"); }, [steps] { steps->push_back("again"); }};
    }

    std::vector<PopupWindow::CallBack> callbacks;
};

TEST_F(MapPopupsTest, TheTreasurePopupMarksTheStarsWonAndAllThreeHideTheStartButton) {
    for (int stars : {0, 2, 3}) {
        SCOPED_TRACE(stars);
        auto* popup = dynamic_cast<PWTreasure*>(
            Spawner().PopupWindowGlobal(MapTemplatePaths::PWTreasureWindow, TreasureInfo{stars, 1}, {}));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetButton(0)->gameObject()->activeSelf(), stars < 3);
        // Stars fill from the left. With 2 stars the flags are on, on, off and the box bases have
        // alpha 0, 0, 1, so a won box loses its base image.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(popup->_goDoneFlags[static_cast<size_t>(i)]->activeSelf(), i < stars) << i;
            EXPECT_EQ(popup->_imageBoxBase[static_cast<size_t>(i)]->color().a, i < stars ? 0.0f : 1.0f) << i;
        }
        // The argument true includes inactive children: with three stars the button is hidden, but
        // its label is still read.
        EXPECT_EQ(popup->start_btn->GetComponentInChildren<engine::ui::Text>(true)->text(),
                  LocalText("enter"));
        // Closes the popup before the next star count opens its own.
        popup->CloseWindow();
    }
}

TEST_F(MapPopupsTest, AReportWithoutANewChestShowsItsOwnButtons) {
    std::vector<std::string> steps;
    Steps(&steps);
    auto* report = dynamic_cast<PWTreasureReport*>(
        Spawner().PopupWindowGlobal(MapTemplatePaths::TreasureReport, TreasureReportInfo{2, {}}, callbacks));
    ASSERT_NE(report, nullptr);
    Frames(2);
    EXPECT_EQ(report->anim->GetInteger("Star"), 2);
    EXPECT_TRUE(report->btnContainer->activeSelf());
    EXPECT_EQ(Global().size(), 1u) << "no chest popup";
    EXPECT_EQ(report->close_text->text(), LocalText("Quit"));
    // Button 1 runs the second callback, so the list holds "again" and no "quit".
    Tap(report->GetButton(1)->gameObject());
    EXPECT_EQ(steps, (std::vector<std::string>{"again"}));
}

TEST_F(MapPopupsTest, ANewChestOpensTheChestPopupWhichGrantsItsItemsAtOnce) {
    std::vector<std::string> steps;
    Steps(&steps);
    const int telescopes = Bag(1000);
    TreasureReportInfo info{2, {{"chest_silver", {{1000, 2}}}, {"chest_gold", {{600, 30}}}}};
    auto* report = Spawner().PopupWindowGlobal(MapTemplatePaths::TreasureReport, info, callbacks);
    // Opening the report also opens the chest popup in the same container, and the newest popup is
    // last. Without a chest popup the last one would be the report and the cast would give
    // nullptr.
    auto* box = dynamic_cast<PWTreasureBox*>(Global().back());
    ASSERT_NE(box, report);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(dynamic_cast<PWTreasureReport*>(report)->btnContainer->activeSelf());
    std::vector<bool> shown;
    for (const auto& chest : box->_arrBoxes)
        shown.push_back(chest->activeSelf());
    // The chest name picks the picture: silver is the second and gold the third of six, so one
    // report can show several at once.
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, false, false, false}));
    // The items of all chests are joined into one list in chest order, and the bonus container
    // gets one child for each.
    EXPECT_EQ(box->items, (std::vector<std::pair<int, int>>{{1000, 2}, {600, 30}}));
    EXPECT_EQ(box->_bonusContainer->childCount(), 2);
    // Checked before any tap, so closing the popup cannot be what pays the items.
    EXPECT_EQ(Bag(1000), telescopes + 2) << "granted as the popup opens";

    // Quitting from the chest popup runs the report's quit and closes the chest popup.
    Tap(box->GetButton(0)->gameObject());
    EXPECT_EQ(steps, (std::vector<std::string>{"quit"}));
    Frames(1);
    EXPECT_EQ(Global().size(), 1u);
}

TEST_F(MapPopupsTest, TheTripleRewardGrantsEveryChestItemTwiceMoreAfterTheAd) {
    // Called for its effect alone, so that the ad manager exists; two seconds of frames then pass
    // before the tap asks for an ad.
    AdsMgr::Instance();
    Seconds(2);
    std::vector<std::string> steps;
    Steps(&steps);
    const double gold = UserDataMgr::GetGold();
    auto* box = dynamic_cast<PWTreasureBox*>(Spawner().PopupWindowGlobal(
        MapTemplatePaths::Box, TreasureReportInfo{1, {{"chest_gold", {{100, 100}}}}}, callbacks));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(UserDataMgr::GetGold() - gold, 100);
    Tap(box->_btnTripleReward->gameObject());
    // The limit of 600 frames keeps an ad that never ends from hanging the test; the checks below
    // would then fail instead.
    for (int i = 0; i < 600 && AdsMgr::Instance()->IsRewardADShowing(); ++i)
        Frame();
    Frames(2);
    // Opening paid 100 and the ad adds twice that, 200, which makes 300 in total. The reward list
    // shows just the added part, passed through the cue bonus.
    EXPECT_EQ(UserDataMgr::GetGold() - gold, 300);
    EXPECT_FALSE(box->_btnTripleReward->gameObject()->activeSelf()) << "once per chest popup";
    ASSERT_EQ(Global2().size(), 1u);
    EXPECT_EQ(SlotCounts(Global2()[0]),
              (std::vector<std::string>{std::to_string(GameItemSlot::GoldWithCueBonus(200))}));
    // Closing the reward list also runs the quit callback, so after a triple reward the player
    // needs no second tap on the chest popup.
    Tap(Global2()[0]->GetButton(0)->gameObject());
    EXPECT_TRUE(Global2().empty());
    EXPECT_EQ(steps, (std::vector<std::string>{"quit"}));
}

TEST_F(MapPopupsTest, AChestPopupWithoutItemsHidesTheTripleReward) {
    auto* box = dynamic_cast<PWTreasureBox*>(Spawner().PopupWindowGlobal(
        MapTemplatePaths::Box, TreasureReportInfo{1, {{"chest_copper", {}}}}, {}));
    // Copper is the first chest picture. The chest is shown even though it is empty, but with no
    // items there is nothing to triple.
    EXPECT_TRUE(box->_arrBoxes[0]->activeSelf());
    EXPECT_FALSE(box->_btnTripleReward->gameObject()->activeSelf());
}

TEST_F(MapPopupsTest, AQuestRewardShowsItsItemsUntilClosedAndAnEmptyOneNothing) {
    // An empty list opens no popup at all, so the single popup counted below comes from the second
    // event.
    EventMgr::Tigger(GameEvent::QuestReward, std::vector<WholeDefine::KeyValue>{});
    EXPECT_TRUE(Global2().empty());
    EventMgr::Tigger(GameEvent::QuestReward, std::vector<WholeDefine::KeyValue>{{1000, 3}});
    ASSERT_EQ(Global2().size(), 1u);
    EXPECT_EQ(SlotCounts(Global2()[0]), (std::vector<std::string>{"3"}));
    EXPECT_EQ(dynamic_cast<PWBoxReward*>(Global2()[0])->close_text->text(), LocalText("Click to close"));
    Tap(Global2()[0]->GetButton(0)->gameObject());
    EXPECT_TRUE(Global2().empty());
}

TEST_F(MapPopupsTest, TheMatchesItemAndPottingEventsReachTheQuestsWhileTheMapIsHidden) {
    Journal();
    // The map is hidden during a match, so the forwarding of these events must not depend on the
    // screen being active.
    Screen().SetActive(false);
    EventMgr::Tigger(GameEvent::RegretBall);
    EventMgr::Tigger(GameEvent::Telescope);
    EventMgr::Tigger(GameEvent::TargetBallIntoBag);
    // Two different events, RegretBall and Telescope, both arrive as the same item notification.
    // The strings are the notification names as sent, so the spelling of the last one has to stay
    // as it is.
    EXPECT_EQ(journal, (std::vector<std::string>{"UseItem", "UseItem", "TagetBallIntoBag"}));
}

}  // namespace

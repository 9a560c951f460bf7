// The node map on the shipped tables: pages and scroll from the progress; on the shipped level chain
// made of normal stage nodes: the click rule, the stage popup and its start, the result a stage node
// runs, and the finish animation before the next node unlocks.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "core/LocalizationManager.h"
#include "economy/counters/BonusItemCtrl.h"
#include "engine/anim/Animator.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/graphics/Image.h"
#include "map/model/nodes/StageNode.h"
#include "map/nodes/BossTreasureNodeCtrl.h"
#include "map/nodes/StageNodeCtrl.h"
#include "map/popups/PWNormalStage.h"
#include "map/screen/MapCell.h"
#include "map/templates/MapTemplatePaths.h"
#include "match/config/GameResult.h"
#include "rewards/model/GoldManDB.h"
#include "services/windows/AdsAddRewardWindow.h"
#include "support/LogCapture.h"

namespace {

using maptest::MapTest;
using Velmora::GameModule::GameManager;

// One row of the table: the progress to boot with, the page names expected from top to bottom, and
// the scroll position, where 0 is the bottom.
struct PagesCase {
    int progress;
    std::vector<std::string> pages;
    float scroll;
};

class MapPagesTest : public MapTest, public ::testing::WithParamInterface<PagesCase> {};

// A page stands for ten stages, so the position is the progress over ten times the number of
// pages: 9 / 20 = 0.45 and 25 / 40 = 0.625. The number of pages is the progress divided by ten,
// rounded down, plus two. Progress 9 gives two pages and 10 already gives three.
TEST_P(MapPagesTest, TwoPagesBeyondTheCurrentStageTheHighestFirstScrolledToTheStage) {
    const PagesCase& c = GetParam();
    Boot(c.progress);
    EXPECT_EQ(Pages(), c.pages);
    EXPECT_NEAR(Scenes().mapScrollRect->verticalNormalizedPosition(), c.scroll, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Progress, MapPagesTest,
                         ::testing::Values(PagesCase{0, {"Map_2", "Map_1"}, 0.0f},
                                           PagesCase{9, {"Map_2", "Map_1"}, 0.45f},
                                           PagesCase{10, {"Map_3", "Map_2", "Map_1"}, 10.0f / 30},
                                           PagesCase{25, {"Map_4", "Map_3", "Map_2", "Map_1"}, 0.625f}));

// Plays on the level chain through the views of the stage nodes. Most tests first bring the chain
// to a given level with WinUpTo, then tap a node or hand it a result, and check the model, the
// popups, the journal or the animations.
class NodeMapTest : public MapTest {
  protected:
    NodeMapTest() : MapTest(true) {}

    // Plays the chain's levels 1..last as the matches and reports would and lets every animation
    // end: the progress is `last` and the next node is open. Then the pages are built again for
    // that progress, as a reward stage's return to the map does.
    void WinUpTo(int last) {
        auto facade = GameManager::GetInstance();
        for (int level = 1; level <= last; ++level) {
            // Every fifth level is a reward stage and is reported with a different notification; a
            // normal win sent for it would not match its node.
            const bool reward = level % 5 == 0;
            facade->SendNotification(reward ? GameMessages::REWARDSTAGEWIN : GameMessages::NORMALSTAGEWIN,
                                     std::to_string(level));
        }
        // The progress is written separately from the wins reported above; the click rule goes by
        // this number.
        UserDataMgr::SetNormalStageProgress(last);
        Seconds(3);
        // This event has the pages built again, so views looked up before WinUpTo must not be used
        // after it.
        EventMgr::Tigger(GameEvent::RewardStageWinReturnMap);
        Frames(2);
    }
    // Gives null both when no view has this uid and when the view is of another kind, as on a
    // reward level.
    StageNodeCtrl* StageView(const std::string& uid) const { return dynamic_cast<StageNodeCtrl*>(View(uid)); }
    // Reads the flag in the animator, which shows what the player sees. The model's Active flag
    // can already be true while this is still false.
    static bool Unlocked(StageNodeCtrl* view) { return view->_StageAnim->GetBool("unlock"); }
    static std::shared_ptr<NormalGameResult> Result(bool complete, bool allCombo) {
        auto result = std::make_shared<NormalGameResult>();
        result->Complete = complete;
        result->AllCombo = allCombo;
        result->StageType = StageType::Normal;
        return result;
    }
};

// A normal win only moves the scroll position, while a reward win has the pages rebuilt. The same
// page object before and after proves that they were kept.
TEST_F(NodeMapTest, AWinReturningToTheMapScrollsWithoutRebuildingThePages) {
    Boot(25);
    MapCtrl* lowest = Screen().GetMaps().back();
    // Moved away from the expected position first, so that the event has something to correct.
    Scenes().mapScrollRect->SetVerticalNormalizedPosition(0.1f);
    EventMgr::Tigger(GameEvent::NormalStageWinReturnMap, 25);
    EXPECT_NEAR(Scenes().mapScrollRect->verticalNormalizedPosition(), 25.0f / 40, 1e-4f);
    EXPECT_EQ(Screen().GetMaps().back(), lowest);
}

// At progress 12 node 13 is the furthest that opens. Node 14 answers with a tip and no popup.
TEST_F(NodeMapTest, ANodeOpensUpToOneBeyondTheProgressWhateverItsActiveFlag) {
    // Booted with a single unit of energy, which makes it easy to see at the end that opening and
    // closing the popup cost nothing.
    Boot(0, 1);
    WinUpTo(12);
    // Node 11 was activated at start; it is still behind the progress rule's line at 12.
    StageNodeCtrl* beyond = StageView("14");
    ASSERT_NE(beyond, nullptr);
    Tap(beyond->gameObject());
    EXPECT_EQ(Tips(), (std::vector<std::string>{LocalText("Not activated")}));
    EXPECT_TRUE(MapPopups().empty());

    Tap(StageView("13")->gameObject());
    ASSERT_EQ(MapPopups().size(), 1u);
    auto* popup = dynamic_cast<PWNormalStage*>(MapPopups()[0]);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject()->name(), "PopupWindowNormalStage(Clone)");
    EXPECT_EQ(popup->_title->text(), "13");
    EXPECT_EQ(popup->into_text->text(), LocalText("OK"));
    // Row 13 of the level bonus: 230 gold and 23 experience; in one shot 460 gold and 3 diamonds.
    auto amounts = [](engine::Transform* container) {
        std::vector<std::string> shown;
        for (BonusItemCtrl* item : container->gameObject()->GetComponentsInChildren<BonusItemCtrl>()) {
            shown.push_back(item->_text->text() + (item->_goComplete->activeSelf() ? " done" : ""));
        }
        return shown;
    };
    EXPECT_EQ(amounts(popup->bonusContainer.Get()), (std::vector<std::string>{"230", "23"}));
    EXPECT_EQ(amounts(popup->pellarContainer.Get()), (std::vector<std::string>{"460", "3"}));

    // Closing the popup spends nothing.
    Tap(popup->_btnList[1]->gameObject());
    EXPECT_TRUE(MapPopups().empty());
    EXPECT_EQ(UserDataMgr::PlayerData()->Phy(), 1);
}

// The two groups of rewards are marked separately. The wins sent by WinUpTo finish the node but do
// not clear it in one shot, so only the ordinary rewards count as received.
TEST_F(NodeMapTest, AFinishedNodesPopupMarksItsRewardsAsReceived) {
    Boot(0);
    WinUpTo(3);
    Tap(StageView("3")->gameObject());
    ASSERT_EQ(MapPopups().size(), 1u);
    auto* popup = dynamic_cast<PWNormalStage*>(MapPopups()[0]);
    for (BonusItemCtrl* item : popup->bonusContainer->gameObject()->GetComponentsInChildren<BonusItemCtrl>())
        EXPECT_TRUE(item->_goComplete->activeSelf());
    for (BonusItemCtrl* item : popup->pellarContainer->gameObject()->GetComponentsInChildren<BonusItemCtrl>())
        EXPECT_FALSE(item->_goComplete->activeSelf()) << "not cleared in one shot";
}

// Energy is checked when the node is tapped, so with none left the stage popup is not even opened.
TEST_F(NodeMapTest, WithoutEnergyTheEnergyOfferOpensInsteadOfThePopup) {
    Boot(0, 0);
    Tap(StageView("1")->gameObject());
    EXPECT_TRUE(MapPopups().empty());
    auto* offer =
        shell.windowMgr->windowContainer->gameObject()->GetComponentInChildren<AdsAddRewardWindow>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->adsRewardType, AdsRewardType::Phy);
}

// The stage has no match to start in this set-up. The unit of energy must be back, and the map
// screen, which a started stage would replace, must be visible.
TEST_F(NodeMapTest, AStageThatCannotStartGivesItsEnergyBackAndShowsTheMapAgain) {
    Boot(0, 1);
    Tap(StageView("1")->gameObject());
    ASSERT_EQ(MapPopups().size(), 1u);
    Tap(MapPopups()[0]->_btnList[0]->gameObject());
    EXPECT_TRUE(MapPopups().empty());
    EXPECT_EQ(UserDataMgr::PlayerData()->Phy(), 1);
    EXPECT_TRUE(Screen().gameObject()->activeSelf());
}

// Three results are compared: the first full win, the same win repeated, and a loss. GetGoldMan
// and NormalStagePrefect appear only the first time, AllCombo each time the result has it, and a
// loss leaves just NormalStageEnd.
TEST_F(NodeMapTest, AResultRunsTheNotificationsOfTheNodeInOrder) {
    Boot(0);
    WinUpTo(12);
    // Recording begins after WinUpTo, so the wins used to reach level 12 are not in the list.
    Journal();
    StageNodeCtrl* view = StageView("13");
    // Taken before the result so that the comparison does not depend on how many cups were there
    // already.
    const int cups = GoldManDB().GetGoldManCount();
    view->OnResult(Result(true, true));
    EXPECT_EQ(journal,
              (std::vector<std::string>{"GetGoldMan", "NormalStagePrefect", "AllCombo",
                                        "NormalStageWinReturnMap 13", "NormalStageWin", "NormalStageEnd"}));
    auto* node = dynamic_cast<StageNode*>(Nodes().Find("13").get());
    EXPECT_TRUE(node->IsAllCombo);
    EXPECT_TRUE(node->Finished);
    EXPECT_EQ(GoldManDB().GetGoldManCount(), cups) << "the report counts the cup, not the node";

    journal.clear();
    // Lets the finish animation of the first win end before the node gets its second result.
    Seconds(3);
    view->OnResult(Result(true, true));
    EXPECT_EQ(journal, (std::vector<std::string>{"AllCombo", "NormalStageWinReturnMap 13", "NormalStageWin",
                                                 "NormalStageEnd"}));
    // A repeated win is still counted on the node, although it brings fewer notifications.
    EXPECT_EQ(Nodes().Find("13")->FinishedCount, 2);

    journal.clear();
    StageView("14")->OnResult(Result(false, false));
    EXPECT_EQ(journal, (std::vector<std::string>{"NormalStageEnd"}));
    EXPECT_FALSE(Nodes().Find("14")->Finished);
}

// The model and the view open the next node at different times. The model does it with the result,
// while the view waits until the finished node has played its animation, about two seconds when
// cleared in one shot and half a second otherwise.
TEST_F(NodeMapTest, TheNextNodeUnlocksOnlyOnceTheFinishAnimationHasEnded) {
    Boot(0);
    WinUpTo(12);
    StageNodeCtrl* finished = StageView("13");
    StageNodeCtrl* next = StageView("14");
    ASSERT_FALSE(Unlocked(next));
    finished->OnResult(Result(true, true));
    EXPECT_TRUE(Nodes().Find("14")->Active) << "the model opens the next node at once";
    EXPECT_TRUE(finished->_finish->activeSelf());
    // The node's normal picture is hidden while the finish animation plays in its place.
    EXPECT_FALSE(finished->_StageAnim->gameObject()->activeSelf());
    // The checks at 1.9 and 2.1 seconds enclose the end of the animation; the cup and the
    // unlocking both come with it.
    Seconds(1.9);
    EXPECT_FALSE(Unlocked(next));
    EXPECT_FALSE(finished->_cup->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(Unlocked(next));
    EXPECT_TRUE(finished->_cup->activeSelf());

    // A node not cleared in one shot ends its animation after half a second, without a cup.
    StageNodeCtrl* after = StageView("16");
    // Node 15, the next in the chain, has no stage view, so its opening is read from the model and
    // node 16 must stay locked.
    next->OnResult(Result(true, false));
    Seconds(0.4);
    EXPECT_FALSE(Unlocked(after)) << "15 is a reward node: 14's win opens it, and it has no stage view";
    EXPECT_TRUE(Nodes().Find("15")->Active);
    Seconds(0.2);
    EXPECT_FALSE(next->_cup->activeSelf());
    // No node is left waiting to play its unlock animation once the finished one is done.
    EXPECT_EQ(Screen().readyToPlayActiveNodeUID, "");
}

// The values follow the remainder of the number by five, plus one: 4 gives 5, and 5 starts over at
// 1.
TEST_F(NodeMapTest, TheCupEffectAnimationFollowsTheNodeNumber) {
    EXPECT_EQ(StageNodeCtrl::CupNum("1"), 2);
    EXPECT_EQ(StageNodeCtrl::CupNum("4"), 5);
    EXPECT_EQ(StageNodeCtrl::CupNum("5"), 1);
    EXPECT_EQ(StageNodeCtrl::CupNum("10"), 1);
    EXPECT_EQ(StageNodeCtrl::CupNum("11"), 2);
}

}  // namespace

namespace {

// Works on treasure and boss nodes that are not part of the booted chain. Place puts a view for
// such a node on the lowest page, and the tests then click it, start it or give it a result
// without going through the finger input.
class TreasureNodeTest : public maptest::MapTest {
  protected:
    TreasureNodeTest() { Boot(0); }

    // A view of the template on the lowest page, for a node of the given kind and best stars.
    template <typename Node>
    TreasureNodeCtrl* Place(const std::string& path, int stars) {
        // The stars and the Active flag are set on the node before InitNode, because that call is
        // what fills the view from it.
        auto node = std::make_shared<Node>("3", "1,1,0", "", 0, "");
        node->CurStar = stars;
        node->Active = true;
        auto found = engine::Resources::Load<engine::GameObject>(path);
        engine::Transform* page =
            Screen().GetMaps().back()->GetComponent<NodesContainerCtrl>()->content.Get();
        auto* view = engine::Instantiate(found.get(), page)->GetComponent<TreasureNodeCtrl>();
        // The view gets the same uid as its node, "3".
        view->uid = "3";
        view->InitNode(node);
        return view;
    }
    // These popups open in the container of the whole map interface, so they are looked up there
    // and not with MapPopups.
    std::vector<PopupWindow*> Global() const {
        return Popups(MapUIMgr::Instance()->_globalPopupContainer.Get());
    }
};

// Two stars light the first two of three star objects. The popup must receive the same count with
// its arguments, plus the number that tells a boss from other treasure nodes.
TEST_F(TreasureNodeTest, ATreasureNodeShowsItsStarsAndItsPopupItsKind) {
    TreasureNodeCtrl* view = Place<BossNode>(MapTemplatePaths::BossNode, 2);
    ASSERT_NE(dynamic_cast<BossTreasureNodeCtrl*>(view), nullptr);
    EXPECT_TRUE(view->_goStar[0]->activeSelf());
    EXPECT_TRUE(view->_goStar[1]->activeSelf());
    EXPECT_FALSE(view->_goStar[2]->activeSelf());
    EXPECT_EQ(view->_txtStageID->text(), "3");
    view->OnValidClicked();
    ASSERT_EQ(Global().size(), 1u);
    EXPECT_EQ(Global()[0]->gameObject()->name(), "PWBossWindow(Clone)");
    // The cast throws if the popup was opened with another type of argument, which fails the test.
    const auto& info = std::any_cast<const TreasureInfo&>(Global()[0]->_args);
    EXPECT_EQ(info.starAmount, 2);
    EXPECT_EQ(info.nodeType, 2);
}

// The box event comes before the boss event. The next scene opens about one second after the
// result, so the scene is still 1 at 0.9 seconds and 2 at 1.1.
TEST_F(TreasureNodeTest, ABossWinOpensTheNextSceneASecondLater) {
    Journal();
    std::vector<std::string> raised;
    EventMgr::Add(GameEvent::StageBossReturnMap, engine::HandlerKey{this, "boss"},
                  [&](const std::any&) { raised.push_back("StageBossReturnMap"); });
    EventMgr::Add(GameEvent::StageBoxReturnMap, engine::HandlerKey{this, "box"},
                  [&](const std::any&) { raised.push_back("StageBoxReturnMap"); });
    auto* view = dynamic_cast<BossTreasureNodeCtrl*>(Place<BossNode>(MapTemplatePaths::BossNode, 0));
    auto result = std::make_shared<HeroGameResult>();
    result->Complete = true;
    view->OnResult(result);
    EXPECT_EQ(raised, (std::vector<std::string>{"StageBoxReturnMap", "StageBossReturnMap"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"NormalStageEnd"}));
    Seconds(0.9);
    EXPECT_EQ(UserDataMgr::PlayerData()->NowSceneId, 1);
    Seconds(0.2);
    EXPECT_EQ(UserDataMgr::PlayerData()->NowSceneId, 2);
    EXPECT_EQ(UserDataMgr::PlayerData()->UnlockSceneId, 2);
}

TEST_F(TreasureNodeTest, WithoutEnergyTheTreasureStartOpensTheEnergyOffer) {
    // Taking away exactly what is there brings the energy to zero, whatever Boot gave.
    UserDataMgr::AddPhy(-UserDataMgr::PlayerData()->Phy());
    TreasureNodeCtrl* view = Place<TreasureNode>(MapTemplatePaths::TreasureNode, 0);
    // Started directly, without the popup, so the energy check belongs to the start itself. The
    // map must stay visible because nothing was started.
    view->StartAdvanture();
    EXPECT_NE(shell.windowMgr->windowContainer->gameObject()->GetComponentInChildren<AdsAddRewardWindow>(),
              nullptr);
    EXPECT_TRUE(Screen().gameObject()->activeSelf());
}

// Asking for a page that is not in the table leaves the list as it was and writes a log line. The
// capture has to exist before the call to catch it.
TEST_F(TreasureNodeTest, APageWithoutARowIsNotBuilt) {
    const size_t pages = Pages().size();
    test::LogCapture log;
    Scenes().GotoScene("99");
    EXPECT_EQ(Pages().size(), pages);
    EXPECT_TRUE(log.Contains("Json/Map/Maps: no page 99"));
}

}  // namespace

namespace {

// The map can also show its pages as recycled cells, filled when they come into view. The
// recycling view is built here by hand and handed to the screen before InitScrollView, which
// counts the pages and finds the current one.
TEST_F(TreasureNodeTest, AsCellsOfTheRecyclingViewThePagesFillThemselvesAndTheViewJumpsToTheCurrentPage) {
    engine::GameObject* area = engine::ui::CreateUIObject("Cells", Screen().transform(), {1080, 1920});
    area->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0});
    engine::GameObject* content = engine::ui::CreateUIObject("Content", area->transform());
    engine::ui::RectOf(content)->SetAnchorsAndSize({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* scroll = area->AddComponent<engine::ui::ScrollRect>();
    scroll->content = engine::ui::RectOf(content);
    scroll->horizontal = false;
    auto* view = area->AddComponent<MapScrollView>();
    view->scrollRect = scroll;
    view->cellTemplate = engine::Resources::Load<engine::GameObject>(MapTemplatePaths::Map).get();
    // A cell is as tall as the area, 1920, so one page fills it exactly.
    view->cellSize = 1920;
    Screen().scrollView = view;

    Screen().InitScrollView();
    EXPECT_EQ(Screen()._mapCount, 21);
    EXPECT_EQ(Screen()._curLevelUID, "11") << "node 11 is activated at start";
    EXPECT_EQ(Screen()._curMapUID, "2");
    Screen().JumpToCurrentNode();
    // The jump only moves the view; the cells get time to be placed and filled before they are
    // searched.
    Frames(2);
    // Page 2 stands at index 21 - 2 = 19 of the reversed pages, and fills itself from its cell.
    MapCell* shown = nullptr;
    for (auto* cell : view->Cells())
        if (cell->Index == 19) shown = dynamic_cast<MapCell*>(cell);
    ASSERT_NE(shown, nullptr);
    auto* nodes = shown->GetComponent<NodesContainerCtrl>();
    EXPECT_EQ(nodes->_mapUID, "2");
    EXPECT_NE(nodes->FindNodeCtrl("11"), nullptr);
    // Node 1 belongs to page 1, so finding it here would mean that the cell was filled for the
    // wrong page.
    EXPECT_EQ(nodes->FindNodeCtrl("1"), nullptr);
}

}  // namespace

// The boss mode from the map: the boss window's challenge, result and unlock of the next boss, its
// column's scroll, the building boss list window's locks, and the treasure reporter of a map node.
#include <gtest/gtest.h>

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "map/boss/BossListSlot.h"
#include "map/boss/BossNewWindow.h"
#include "map/boss/BossWindow.h"
#include "map/boss/OpenBossWindow.h"
#include "map/model/GameDataModel.h"
#include "map/model/nodes/NodesModel.h"
#include "map/model/nodes/TreasureNode.h"
#include "map/popups/MapUIMgr.h"
#include "map/popups/PWTreasureReport.h"
#include "map/screen/MapContainerCtrl.h"
#include "stages/config/TreasureReport.h"
#include "stages/hero/HeroReportWindow.h"
#include "support/HeroMatch.h"

namespace {

// Boss ids run on without a gap around kBoss, which is 10004: kBoss + 1 is the boss a win unlocks,
// and kBoss - 1 is another one to switch to.
class BossWindowTest : public test::HeroMatch {
  protected:
    // False for an unset reference as well as for a hidden button, so a report without the button
    // counts as not showing it.
    static bool Shown(const engine::Ref<engine::ui::Button>& button) {
        return button && button->gameObject()->activeSelf();
    }
    static int Unlocked() { return UserDataMgr::PlayerData()->UnlockBossStageID; }
    // Every condition met in one shot: 3 stars.
    bool ThreeStars() { return ShotWithPots({{1, BagType::Top}, {2, BagType::Top}, {3, BagType::Bottom}}); }
    // Asks the current model on each call, so that after a restart the test sees the node as it
    // was loaded and not the one it held before.
    static std::shared_ptr<TreasureNode> TreasureNodeOfTheChain() {
        return GameDataModel::Instance()->_nodesModel->FindNode<TreasureNode>(kTreasureNode);
    }
};

TEST_F(BossWindowTest, AThreeStarWinUnlocksTheNextBossAndItsRewardsComeOnce) {
    BossNewWindow* window = OpenBossWindow(kBoss);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->config);
    EXPECT_EQ(window->config->ID, kBoss);
    // The price is taken from the table and not written out. Whatever the field's name says, it is
    // paid in gold.
    const int price = window->config->ChallengeNeedTicket;
    const int before = Gold();
    ASSERT_TRUE(Challenge(*window));
    EXPECT_EQ(Gold(), before - price);

    ASSERT_TRUE(ThreeStars());
    RunSeconds(0.5);
    // The gold the shot itself earned is in; from here on only the star rewards count.
    int gold = Gold();
    HeroReportWindow* report = FindWindow<HeroReportWindow>();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(Shown(report->btnNext)) << "boss 10004 does not end its list";
    EXPECT_FALSE(Shown(report->btnRepeat));
    EXPECT_FALSE(Shown(report->btnReturn));
    // The unlock is already stored while the report is still open; the star rewards are checked
    // after leaving it.
    EXPECT_EQ(Unlocked(), kBoss + 1);
    EXPECT_TRUE(UserDataMgr::PlayerData()->isUnlockBossStage);

    // Leaving hands the result to the window's callback: the three star rewards, and a new window.
    const int levels123Gold = 500 + 800;
    Tap(report->btnNext->gameObject());
    RunSeconds(0.5);
    // 500 + 800 = 1300 on top of the gold read after the shot.
    EXPECT_EQ(Gold(), gold + levels123Gold);
    EXPECT_EQ(UserDataMgr::GetBossStar(kBoss), 3);
    BossNewWindow* again = FindWindow<BossNewWindow>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->needFullVideo);
    ASSERT_TRUE(again->config);
    EXPECT_EQ(again->config->ID, kBoss) << "the boss just beaten, until the switch";
    // The new window moves on to the next boss by itself, and by the end of this wait it must
    // accept a challenge again.
    RunSeconds(3);
    ASSERT_TRUE(again->config);
    EXPECT_EQ(again->config->ID, kBoss + 1);
    EXPECT_TRUE(again->IsCanChall);

    // At 3 stars the boss is free, and its rewards are not granted a second time.
    again->config = LocalData_Boss::Instance().GetBossConfig(kBoss);
    gold = Gold();
    ASSERT_TRUE(Challenge(*again));
    EXPECT_EQ(Gold(), gold);
    ASSERT_TRUE(ThreeStars());
    RunSeconds(0.5);
    // Read again because the shot may earn gold of its own; from here to the end of the test the
    // amount must not move.
    gold = Gold();
    report = FindWindow<HeroReportWindow>();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->rewardItems.empty());
    // Left by quitting this time and not by the next button: this way out must not pay a second
    // time either.
    report->OnBtn_Quit();
    RunSeconds(0.5);
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Unlocked(), kBoss + 1) << "a boss behind the newest unlocks nothing";
}

TEST_F(BossWindowTest, TheMapButtonUnlocksWhenStage14IsWon) {
    engine::Transform* found = MapContainerCtrl::Instance()->transform()->FindInDescendants("OpenBossWindow");
    // The leading :: names the class of the map button; inside the fixture the plain name finds
    // the method that opens a boss window.
    auto* button = found ? found->GetComponent<::OpenBossWindow>() : nullptr;
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(UserDataMgr::PlayerData()->IsUnLockBoss);
    Tap(button->gameObject());
    EXPECT_EQ(FindWindow<BossNewWindow>(), nullptr) << "locked, it only tells so";
    EXPECT_FALSE(Tips().empty());
    // Neither the stage before the right one nor an event without a value may unlock the button.
    // The empty std::any holds no int, so the handler must not take one for granted.
    for (const std::any& won : {std::any(13), std::any()}) {
        EventMgr::Tigger(GameEvent::NormalStageWinReturnMap, won);
        EXPECT_FALSE(UserDataMgr::PlayerData()->IsUnLockBoss);
    }
    // The unlock happens inside the event call: it is checked at once, with no frame in between.
    EventMgr::Tigger(GameEvent::NormalStageWinReturnMap, 14);
    EXPECT_TRUE(UserDataMgr::PlayerData()->IsUnLockBoss);
    EXPECT_TRUE(button->label->activeSelf());
    Tap(button->gameObject());
    EXPECT_NE(FindWindow<BossNewWindow>(), nullptr);
}

TEST_F(BossWindowTest, NoChallengeStartsWhileTheBossChanges) {
    BossNewWindow* window = OpenBossWindow(kBoss);
    ASSERT_NE(window, nullptr);
    // Picking another boss starts a change of table. From HeroChangeTableBegin to
    // HeroChangeTableOver the window must refuse a challenge, since the boss on show and the one
    // being set up may differ.
    EventMgr::Tigger(GameEvent::ClickHeroStage, LocalData_Boss::Instance().GetBossConfig(kBoss - 1));
    ASSERT_TRUE(WaitFor(GameEvent::HeroChangeTableBegin, 1));
    EXPECT_FALSE(window->IsCanChall);
    const int gold = Gold();
    // Called directly and not through a tap, so that the refusal has to come from the handler
    // itself. The frames after it give a challenge started by mistake the time to show up as a
    // stage or as spent gold.
    window->OnChallengeEvent();
    Frames(3);
    EXPECT_FALSE(Game().Stage);
    EXPECT_EQ(Gold(), gold);
    ASSERT_TRUE(WaitFor(GameEvent::HeroChangeTableOver, 2));
    RunSeconds(0.3);
    ASSERT_TRUE(window->config);
    EXPECT_EQ(window->config->ID, kBoss - 1);
    // The frame's sketch shows the chosen boss's stage: a disc for each of its balls.
    ASSERT_TRUE(window->sketch && window->preview.stage && window->preview.stage->BallList);
    int balls = 0;
    // Counts by the start of the name, so other parts of the sketch do not disturb the sum.
    for (int i = 0; i < window->sketch->transform()->childCount(); ++i)
        balls += window->sketch->transform()->GetChild(i)->gameObject()->name().starts_with("Ball") ? 1 : 0;
    EXPECT_EQ(balls, static_cast<int>(window->preview.stage->BallList->size()));
    // Once the change is over, the same window takes a challenge again, now for the new boss.
    ASSERT_TRUE(Challenge(*window));
}

TEST_F(BossWindowTest, TheColumnScrollsToTheNewestBoss) {
    struct Case {
        int unlocked;
        float steps;  // of cell height plus spacing; negative: h - 2s
    };
    // With a cell height of 100 and a spacing of 10 the three cases expect 80, 220 and 8250. The
    // offset is no plain count of ids: from 10008 to 10100 the id grows by 92, the offset by only
    // 73 steps.
    for (const Case& c : {Case{10003, -1}, Case{10008, 2}, Case{10100, 75}}) {
        BossNewWindow* window = OpenBossWindow(c.unlocked);
        ASSERT_NE(window, nullptr);
        RunSeconds(0.2);
        const float h = window->cellHeight;
        const float s = window->cellSpacing;
        const float y = engine::ui::RectOf(window->slotContainer->gameObject())->anchoredPosition().y;
        EXPECT_FLOAT_EQ(y, c.steps < 0 ? h - 2 * s : c.steps * (h + s)) << c.unlocked;
        // Each case opens its own window, so this one is closed and given time to go before the
        // next.
        window->CloseNow();
        RunSeconds(0.3);
    }
}

TEST_F(BossWindowTest, TheBuildingListLocksRowsAndGreysListsNotYetReached) {
    // Boss 10003 heads list 101 below: with three stars it is free to play and also opens the row
    // after it. The bosses of list 100 get no star.
    UserDataMgr::SetBossStar(10003, 3);
    // The lists open by the map's current level.
    GameDataModel::Instance()->_nodesModel->CurLevel = "1";
    BossWindow* window = BossWindow::Create();
    ASSERT_NE(window, nullptr);
    window->Open(1);
    Frames(3);
    ASSERT_TRUE(window->slot);
    BossListSlot& list = *window->slot;
    ASSERT_EQ(list.config->ID, 100);
    ASSERT_EQ(list.bossSlotList.size(), 2u);
    EXPECT_TRUE(list.bossSlotList[0]->btnPlay->interactable());
    EXPECT_FALSE(list.bossSlotList[1]->btnPlay->interactable()) << "boss 10001 has no star yet";
    EXPECT_EQ(list.bossSlotList[1]->play_text->text(), LocalText("Pass the previous level"));
    EXPECT_FALSE(list.lockMask->activeSelf());

    // The next list needs normal stage 5.
    list.GoToNextBossScene();
    // The map stands at level 1, below the 5 needed, so the list stays where it was and a tip
    // tells why.
    EXPECT_EQ(list.config->ID, 100);
    EXPECT_FALSE(Tips().empty());

    // The event shows list 101 all the same: the level is checked in GoToNextBossScene, not in the
    // switch itself. That is how a list not yet reached can be on show.
    EventMgr::Tigger(GameEvent::BossSceneChange, 101);
    ASSERT_EQ(list.config->ID, 101);
    ASSERT_EQ(list.bossSlotList.size(), 3u);
    // The mask and the buttons follow different rules: the mask depends on the list being reached,
    // a row's button on the boss before it. A greyed list can therefore still have rows that can
    // be pressed.
    EXPECT_TRUE(list.lockMask->activeSelf());
    for (const auto& row : list.bossSlotList)
        EXPECT_FALSE(row->activeExtra->activeSelf());
    EXPECT_TRUE(list.bossSlotList[0]->btnPlay->interactable()) << "greyed, yet its predecessor rule holds";
    EXPECT_TRUE(list.bossSlotList[1]->btnPlay->interactable()) << "boss 10003 has a star";
    EXPECT_EQ(list.bossSlotList[0]->price_text->text(), LocalText("free"));

    // A boss at 3 stars is played for nothing.
    const int gold = Gold();
    list.bossSlotList[0]->OnBtn_Challenge();
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 3));
    EXPECT_EQ(Game().Stage->StageID, 3);
    EXPECT_EQ(Gold(), gold);
}

TEST_F(BossWindowTest, ATreasureNodeListsOnlyTheNewChestsAndKeepsItsBestAfterARestart) {
    auto node = TreasureNodeOfTheChain();
    ASSERT_TRUE(node);
    // One star is already held, so going to two must list just the second chest and not the first
    // again.
    node->CurStar = 1;
    ASSERT_TRUE(StartStage(StageType::Hero, kStage, kTreasureNode, nullptr,
                           LocalData_Boss::Instance().GetBossConfig(kBoss), 1));
    // Two stars: the top pocket takes one ball only.
    ASSERT_TRUE(ShotWithPots({{1, BagType::Top}, {2, BagType::LeftTop}, {3, BagType::Bottom}}));
    RunSeconds(0.5);
    EXPECT_TRUE(Game().GameResult->Complete);
    engine::Transform* popups = MapUIMgr::Instance()->_globalPopupContainer.Get();
    PWTreasureReport* report = nullptr;
    for (int i = 0; i < popups->childCount() && !report; ++i)
        report = popups->GetChild(i)->GetComponent<PWTreasureReport>();
    ASSERT_NE(report, nullptr);
    // Given a pointer, any_cast returns nullptr for another type instead of throwing, so a wrong
    // argument fails at the next line.
    const auto* info = std::any_cast<TreasureReportInfo>(&report->_args);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->star, 2);
    ASSERT_EQ(info->treasures.size(), 1u);
    EXPECT_EQ(info->treasures[0].icon, "box_silver");
    EXPECT_EQ(info->treasures[0].items, (std::vector<std::pair<int, int>>{{100, 100}, {200, 2}}));
    EXPECT_EQ(node->CurStar, 2);

    Restart();
    // Asked of the model again, because node above still points to the object from before the
    // restart.
    ASSERT_TRUE(TreasureNodeOfTheChain());
    EXPECT_EQ(TreasureNodeOfTheChain()->CurStar, 2);
}

}  // namespace

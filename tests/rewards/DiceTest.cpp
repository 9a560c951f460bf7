// The dice gambles: the result rule, the guess-dice window's scripted tutorial throws, its two-win
// rule and the report's stake, and the item dice window's stake, payout and again.
#include <gtest/gtest.h>

#include <any>

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "data/config/GameItemConfig.h"
#include "hud/report/FrontReportWindow.h"
#include "map/MapFixture.h"
#include "map/config/BuildingHooks.h"
#include "map/config/LocalData_WorldMap.h"
#include "rewards/dice/DiceHooks.h"
#include "rewards/dice/DiceTemplates.h"
#include "rewards/dice/GamblingCtrl.h"
#include "rewards/dice/GuessDiceWindow.h"
#include "rewards/dice/ItemDiceWindow.h"
#include "rewards/dice/StartDiceWindow.h"
#include "script/Knapsack.h"
#include "stages/report/NormalStarReportWindow.h"
#include "support/LogCapture.h"
#include "ui/AudioMgr.h"

namespace {

using Rows = std::vector<WholeDefine::KeyValue>;
using Pairs = std::vector<std::pair<int, int>>;

// Plays the dice windows in a booted map and checks faces, payouts and announcements. A throw is
// made by switching a bet on, pressing begin and running the clock past the window's own timings;
// where chance would decide, the test starts Handler with a chosen total instead. The guess-dice
// window reports through its callback and the GuessOver event, which the fixture stores in
// outcomes and guessOver. The item dice window is opened through its map entrance and is judged by
// the gold or items held before and after. Of turns reward rows into pairs, which can be compared
// whole.
Pairs Of(const Rows& rows) {
    Pairs pairs;
    for (const auto& row : rows)
        pairs.emplace_back(row.Key, row.Value);
    return pairs;
}

TEST(DiceRulesTest, ATripleIsNeitherSmallNorBigAndBigIsAboveTen) {
    // The rows 4,3,3 and 5,3,3 sit on either side of the limit: 10 is small and 11 is big. Triples
    // are taken out before the sum is looked at, so 6,6,6 with 18 is not big and 1,1,1 with 3 is
    // not small.
    for (auto [faces, result] :
         std::vector<std::pair<std::vector<int>, StakeType>>{{{3, 3, 3}, StakeType::Leopard},
                                                             {{6, 6, 6}, StakeType::Leopard},
                                                             {{1, 1, 1}, StakeType::Leopard},
                                                             {{4, 3, 3}, StakeType::Min},
                                                             {{5, 3, 3}, StakeType::Max},
                                                             {{5, 4, 3}, StakeType::Max},
                                                             {{1, 2, 3}, StakeType::Min}})
        EXPECT_EQ(DiceRules::ResultOf(faces), result) << faces[0] << faces[1] << faces[2];
}

class DiceTest : public maptest::MapTest {
  protected:
    // Templates and hooks are in place before a test boots the map or opens a window. The
    // GuessOver payload must be exactly a Rows, since std::any_cast throws on another type.
    DiceTest() {
        RegisterDiceTemplates();
        InstallDiceHooks();
        EventMgr::Add(GameEvent::GuessOver, engine::HandlerKey{this, "guessover"},
                      [this](const std::any& list) { guessOver = std::any_cast<Rows>(list); });
    }

    // Switches a bet on and throws; the throw's frames have played.
    void Throw(GuessDiceWindow& window, int bet) {
        // The bet is an index into the toggles: 0 small, 1 big, 2 a triple. It has to be on before
        // the throw begins. The wait adds up the throw, the showing and the delay of the result
        // frame, with 0.2 seconds to spare.
        window.toggles[static_cast<size_t>(bet)]->SetIsOn(true);
        window.OnBtn_Begin();
        Seconds(GuessDiceWindow::kThrowTime + GuessDiceWindow::kShowTime + GuessDiceWindow::kFrameDelay +
                0.2);
    }
    int DiceSum(const GuessDiceWindow& window) const {
        int sum = 0;
        for (int face : window.NewList)
            sum += face;
        return sum;
    }
    // A three-star report that is not showing, holding these rewards.
    NormalStarReportWindow* Report(const Rows& rows) {
        engine::GameObject* go = engine::GameObject::Create("Report");
        // Made inactive before the component is added, so that the report does not come up on
        // screen; the gamble needs only its reward list.
        go->SetActive(false);
        auto* report = go->AddComponent<NormalStarReportWindow>();
        report->getKvList = rows;
        return report;
    }
    // Recording this step ends the scripted throws, so tests call it before they choose a total of
    // their own.
    void PassTutorial() { UserDataMgr::AddGuideStep(GuideStep::Challenge); }
    bool TutorialPassed() const {
        const auto& steps = UserDataMgr::PlayerData()->GuideStepSet;
        return std::find(steps.begin(), steps.end(), GuideStep::Challenge) != steps.end();
    }

    // Empty until the first GuessOver, which tells "nothing announced" from "announced with no
    // rewards". It is not cleared between gambles, so in a test with several of them the contents
    // show which one spoke last.
    std::optional<Rows> guessOver;
    // One entry for each call of the callback; comparing the whole vector also catches a gamble
    // that reports twice.
    std::vector<bool> outcomes;
};

TEST_F(DiceTest, DuringTheTutorialTheFirstThrowMatchesTheBetAndTwoWinsWinTheGamble) {
    Boot(0);
    GuessDiceWindow* window = GuessDiceWindow::OpenNew(2, [this](bool won) { outcomes.push_back(won); });
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(UserDataMgr::GetBuildingChallengeCount(2), 1);
    // One window at a time.
    EXPECT_EQ(GuessDiceWindow::OpenNew(2, nullptr), nullptr);
    // No report was passed to OpenNew, so this gamble has no rewards at stake.
    EXPECT_TRUE(window->list.empty());

    Throw(*window, 1);  // big
    // The scripted total for a bet on big; 14 is above 10, so the first throw wins.
    EXPECT_EQ(DiceSum(*window), 14);
    EXPECT_TRUE(window->_isWin);
    EXPECT_TRUE(window->winFrame->gameObject()->activeSelf());
    // One win is not enough to finish: the frame offers Continue and keeps Close hidden until the
    // second win.
    EXPECT_FALSE(window->winFrame->go_Close->gameObject()->activeSelf());
    EXPECT_TRUE(window->winFrame->go_Continue->gameObject()->activeSelf());

    // The second throw is random (logged); here a second win is thrown.
    window->winFrame->go_Continue->onClick.Invoke();
    {
        test::LogCapture log;
        // Asked directly, just to see that a total comes back and is logged. The value is dropped,
        // as a random one could lose the second round.
        EXPECT_TRUE(window->NextTotal().has_value());
        EXPECT_TRUE(log.Contains("当前随机的数为："));
    }
    // No toggle is touched again, so this win rests on the big bet of the first throw still being
    // on.
    window->StartCoroutine(window->Handler(11));  // big whatever the faces: 11 makes no triple
    Seconds(GuessDiceWindow::kThrowTime + GuessDiceWindow::kShowTime + GuessDiceWindow::kFrameDelay + 0.2);
    EXPECT_TRUE(window->winFrame->go_Close->gameObject()->activeSelf());
    EXPECT_TRUE(UserDataMgr::PlayerData()->ChallengeDiceRecordList.empty());
    // The gamble ends in two steps: closing the win frame comes first, then the button of the
    // final panel, and after that the callback, the event and the tutorial step are checked.
    window->winFrame->go_Close->onClick.Invoke();
    window->diceWinFrame->btnClose->onClick.Invoke();
    Seconds(0.5);
    // The final panel closes as the window's own button does: the outcome is announced.
    EXPECT_TRUE(guessOver.has_value());
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_TRUE(TutorialPassed());
    EXPECT_EQ(GuessDiceWindow::Instance(), nullptr);
}

TEST_F(DiceTest, ClosingAfterOneWinReportsALossAndALossEndsTheGamble) {
    Boot(0);
    GuessDiceWindow* window = GuessDiceWindow::OpenNew(1, [this](bool won) { outcomes.push_back(won); });
    Throw(*window, 0);  // small: 4
    EXPECT_EQ(DiceSum(*window), 4);
    // The one throw was won, but the gamble needs two wins, so leaving now reports false and the
    // tutorial step stays unrecorded.
    window->Btn_Close();
    Frames(2);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_FALSE(TutorialPassed());

    // After the tutorial a total of 3 is three ones: a triple, so the small bet loses, and with
    // its one chance spent only closing is offered.
    PassTutorial();
    // A second window can open only because the first has been closed and given two frames to go.
    window = GuessDiceWindow::OpenNew(1, [this](bool won) { outcomes.push_back(won); });
    window->toggles[0]->SetIsOn(true);
    window->StartCoroutine(window->Handler(3));
    Seconds(GuessDiceWindow::kThrowTime + GuessDiceWindow::kShowTime + GuessDiceWindow::kFrameDelay + 0.2);
    // The faces can be checked exactly because 3 has a single split into three dice; most totals
    // have several.
    EXPECT_EQ(window->NewList, (std::vector<int>{1, 1, 1}));
    EXPECT_FALSE(window->_isWin);
    EXPECT_TRUE(window->failFrame->go_close->gameObject()->activeSelf());
    EXPECT_FALSE(window->failFrame->go_countinue->gameObject()->activeSelf());
    window->Btn_Close();
    Frames(2);
}

TEST_F(DiceTest, TheReportsStakeIsMultipliedForATripleAndEmptiedAfterALoss) {
    Boot(0);
    NormalStarReportWindow* report = Report({{100, 50}, {200, 5}});
    const double gold = UserDataMgr::GetGold();
    GuessDiceWindow* window = GuessDiceWindow::OpenNew(1, nullptr, report);
    // A triple multiplies each row by four: 50 becomes 200 and 5 becomes 20.
    Throw(*window, 2);  // the scripted triple of sixes
    ASSERT_TRUE(window->_isWin);
    EXPECT_EQ(Of(window->list), (Pairs{{100, 200}, {200, 20}}));
    // The gold line is granted again at its new amount; the diamonds travel in the list.
    EXPECT_EQ(UserDataMgr::GetGold() - gold, 200);
    window->Btn_Close();
    Frames(2);
    ASSERT_TRUE(guessOver);
    EXPECT_EQ(Of(*guessOver), (Pairs{{100, 200}, {200, 20}}));
    // The multiplied list is also written back to the report, which is what the next gamble below
    // starts from.
    EXPECT_EQ(Of(report->getKvList), (Pairs{{100, 200}, {200, 20}}));

    // A lost throw closed by the window's own button pays nothing back.
    PassTutorial();
    window = GuessDiceWindow::OpenNew(1, nullptr, report);
    window->toggles[1]->SetIsOn(true);
    // A total of 4 makes the bet on toggle 1 lose without depending on chance.
    window->StartCoroutine(window->Handler(4));  // small against a big bet
    Seconds(GuessDiceWindow::kThrowTime + GuessDiceWindow::kShowTime + 0.2);
    window->Btn_Close();
    Frames(2);
    ASSERT_TRUE(guessOver);
    EXPECT_TRUE(guessOver->empty());
    // The loss has to reach the report too, or it would still hold the 200 and 20 won before.
    EXPECT_TRUE(report->getKvList.empty());

    // A building's gamble never stakes a report's rewards.
    report->getKvList = {{100, 50}};
    // The report was given a row again just before, because after the loss its list was empty and
    // an empty stake here would have proved nothing.
    BuildingHooks::Instance().OpenGuessDice(1, nullptr);
    ASSERT_NE(GuessDiceWindow::Instance(), nullptr);
    EXPECT_TRUE(GuessDiceWindow::Instance()->list.empty());
    // The world map's entry opens the same window for type 0 only.
    GuessDiceWindow::Instance()->Btn_Close();
    Frames(2);
    // The first argument is the building and the second the type: type 1 opens nothing, type 0
    // opens the window with BuildingID 3.
    LocalData_WorldMap::Instance().Open(3, 1, nullptr);
    EXPECT_EQ(GuessDiceWindow::Instance(), nullptr);
    LocalData_WorldMap::Instance().Open(3, 0, nullptr);
    ASSERT_NE(GuessDiceWindow::Instance(), nullptr);
    EXPECT_EQ(GuessDiceWindow::Instance()->BuildingID, 3);
}

class ItemDiceTest : public DiceTest {
  protected:
    // Goes the way a player does: places the entrance, presses its button and looks for the window
    // that appears. Returns null when the button or the window is not found, so callers assert the
    // result before using it.
    ItemDiceWindow* OpenFromTheMap() {
        PlaceGamblingEntrance(shell);
        Frames(2);
        auto* button = shell.canvas->GetComponentInChildren<GamblingCtrl>(true);
        if (!button) return nullptr;
        button->OnBtn();
        Frames(2);
        return shell.windowMgr->windowContainer->gameObject()->GetComponentInChildren<ItemDiceWindow>();
    }
    // Stakes count of the item choice's slot i through the amount dialog.
    StakeItemSlot* Stake(ItemDiceWindow& window, size_t i, float count) {
        StakeItemSlot* slot = window.selectItemFrame->slotList[i].Get();
        // Pressing the slot comes first, as it makes this slot the one whose count the dialog
        // sets. The slider takes a float, and the slot ends up with a whole number.
        slot->OnBtn();
        window.selectCountModal->slider->SetValue(count);
        window.selectCountModal->OnBtn_Confirm();
        Frames(2);
        return slot;
    }
};

TEST_F(ItemDiceTest, AStakeGoesAtTheThrowAndAWinPaysTwiceTheStake) {
    Boot(0);
    // AddGold takes a change, so this leaves exactly 5000, the base of the sums below.
    UserDataMgr::AddGold(5000 - static_cast<int64_t>(UserDataMgr::GetGold()));
    bool closed = false;
    ItemDiceWindow* window = OpenFromTheMap();
    ASSERT_NE(window, nullptr);
    // Opening hides the map screen, changes the music and sets the IsOpenGambling flag. The end of
    // the test checks that closing undoes all three.
    EXPECT_FALSE(Screen().gameObject()->activeSelf());
    EXPECT_EQ(AudioMgr::Instance()->ThisBGM, BGM::bgm_dec);
    EXPECT_TRUE(UserDataMgr::PlayerData()->IsOpenGambling);
    (void)closed;
    // Shown two seconds after it starts.
    EXPECT_FLOAT_EQ(window->cg->alpha(), 0);
    Seconds(2.1);
    EXPECT_FLOAT_EQ(window->cg->alpha(), 1);

    window->operateFrame->toggleList[0]->SetIsOn(true);  // small
    Frames(15);
    // The fraction is cut off, not rounded: 1000.9 stakes 1000.
    StakeItemSlot* gold = Stake(*window, 0, 1000.9f);
    EXPECT_EQ(gold->Count, 1000);
    EXPECT_EQ(window->operateFrame->StakeItemSlot.Get(), gold);
    EXPECT_TRUE(window->operateFrame->go_start->activeSelf());
    // Two tenths of the gold staked: two small coins.
    EXPECT_EQ(gold->iconCloneList.size(), 2u);

    // After GuideGetGamblingNum the next throw totals 7: small.
    EventMgr::Tigger(GameEvent::GuideGetGamblingNum);
    // Until this call the stake is only chosen. The start takes it, 5000 - 1000 = 4000, and the
    // win pays twice the stake, 4000 + 2000 = 6000, a net gain of 1000.
    window->OnBtn_Start();
    EXPECT_EQ(UserDataMgr::GetGold(), 4000);
    Seconds(ItemDiceWindow::kThrowTime + ItemDiceWindow::kResultTime + 0.2);
    EXPECT_TRUE(window->isWin);
    EXPECT_EQ(UserDataMgr::GetGold(), 6000);
    EXPECT_EQ(UserDataMgr::PlayerData()->DiceRecordList.size(), 1u);

    // Again: a fresh window at once, with the same callback; the music stays.
    window->resultModal->OnBtn_Again();
    Frames(3);
    ItemDiceWindow* again =
        shell.windowMgr->windowContainer->gameObject()->GetComponentInChildren<ItemDiceWindow>();
    ASSERT_NE(again, nullptr);
    // The old pointer is only compared, not followed, as its window may be gone by now.
    EXPECT_NE(again, window);
    // A window opened by Again skips the two seconds of waiting and is visible within three
    // frames.
    EXPECT_FLOAT_EQ(again->cg->alpha(), 1);
    // Going again must not bring the map back in between; that is left to the close below.
    EXPECT_FALSE(Screen().gameObject()->activeSelf());
    again->OnBtn_Close();
    Seconds(0.5);
    EXPECT_TRUE(Screen().gameObject()->activeSelf());
    EXPECT_EQ(AudioMgr::Instance()->ThisBGM, BGM::bgm_lobby);
    EXPECT_FALSE(UserDataMgr::PlayerData()->IsOpenGambling);
}

TEST_F(ItemDiceTest, SmallAndBigPayTwiceATriplePaysTwentyTimes) {
    Boot(0);
    // Tops the bag up or down to exactly 10 of the item, so that a stake of 7 is seven tenths and
    // shows seven icons.
    Knapsack::Instance().AddPropToBag(GameItemType::Other, 1000,
                                      10 - Knapsack::Instance().GetPropNum(GameItemType::Other, 1000));
    ItemDiceWindow* window = OpenFromTheMap();
    ASSERT_NE(window, nullptr);
    Seconds(2.1);
    window->operateFrame->toggleList[2]->SetIsOn(true);
    Frames(15);
    StakeItemSlot* telescopes = Stake(*window, 3, 7);
    EXPECT_EQ(telescopes->iconCloneList.size(), 7u);
    // Moving the slider after the confirmation still changes the chosen slot. 2.9 is cut to 2, and
    // this 2 is the stake behind the payouts below: 2 x 2 = 4 and 2 x 20 = 40.
    window->selectCountModal->OnSliderChange(2.9f);
    EXPECT_EQ(telescopes->Count, 2);
    // The win frame pays when it becomes active, so its parent has to be active first. Each round
    // switches the frame off, sets the result and only then switches it on; a result set later
    // would come too late for that payout.
    window->resultModal->gameObject()->SetActive(true);
    for (auto [result, paid] : std::vector<std::pair<StakeType, int64_t>>{
             {StakeType::Min, 4}, {StakeType::Max, 4}, {StakeType::Leopard, 40}}) {
        // Read anew in each round, because the payouts add up in the bag.
        const int64_t before = Knapsack::Instance().GetPropNum(GameItemType::Other, 1000);
        window->resultModal->winFrame->gameObject()->SetActive(false);
        window->resultModal->winFrame->resultStakeType = result;
        window->resultModal->winFrame->gameObject()->SetActive(true);
        EXPECT_EQ(Knapsack::Instance().GetPropNum(GameItemType::Other, 1000) - before, paid);
    }
}

TEST_F(DiceTest, TheStartDiceThrowsThreeOnesAndGoesWithTheSceneChange) {
    Boot(0);
    StartDiceWindow* window = StartDiceWindow::OpenNew();
    ASSERT_NE(window, nullptr);
    Frames(2);
    window->begin_btn->onClick.Invoke();
    // The dice are checked only after the throw time has run out.
    Seconds(StartDiceWindow::kThrowTime + 0.3);
    ASSERT_NE(window->diceAnimatorCtl, nullptr);
    for (const auto& die : window->diceAnimatorCtl->pointList)
        EXPECT_EQ(die->GetInteger("num"), 1);
    EXPECT_TRUE(window->resultModal->gameObject()->activeSelf());
    // The window is not closed by a button here; the event alone must remove it, and half a second
    // is allowed for that.
    EventMgr::Tigger(GameEvent::SelectCityOver);
    Seconds(0.5);
    EXPECT_FALSE(shell.windowMgr->windowContainer->gameObject()->GetComponentInChildren<StartDiceWindow>());
}

}  // namespace

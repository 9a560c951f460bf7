// The guides in the running game: the first-run guide's taps into stage 1, the control guide's steps,
// the guide's fixed-power slider, the guide hand and the tutorial stage's result.
#include <gtest/gtest.h>

#include "GuideMatch.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/EventMgr.h"
#include "core/framework/GameMessages.h"
#include "core/framework/GameModule.h"
#include "data/UserDataMgr.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Slider.h"
#include "map/model/GameDataModel.h"
#include "map/model/nodes/StageModeNodes.h"
#include "map/screen/MapContainerCtrl.h"
#include "rewards/model/GoldManDB.h"
#include "stages/report/NormalStarReportWindow.h"
#include "table/cue/CueCtl.h"
#include "tutorial/GuideHands.h"
#include "tutorial/GuideSteps.h"
#include "tutorial/GuideTools.h"
#include "tutorial/Guides.h"
#include "ui/UIMgr.h"

namespace {

using engine::InputInjector;
using engine::Vector2;
using tutorialtest::GuideMatch;

// The steps are followed in turn: bad input leaves step 0 up, one tap moves to step 1, another to
// step 2, and the tap on step 2 loads the stage. Steps change with a delay, so a check of the step
// comes after a wait of up to a second.
TEST_F(GuideMatch, TheFirstRunGuideAdvancesByTapsAndStartsStageOneWithoutANode) {
    Reopen(GuideType::Init);
    ASSERT_TRUE(GuideTools::Instance().ShowGuide(GuideType::Init));
    Frames(2);
    auto* guide = OpenGuide<Guide_IntoStage1>();
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(Up(guide, 0));
    RunSeconds(0.5);

    // A press that moves, a press beside the step: nothing; one tap: the next step.
    GuideStepBase* first = guide->guideStepList[0].Get();
    // Press, move and release fall on separate frames so that the guide sees a drag. A move of 3
    // pixels along x is enough for the release not to count as a tap.
    InputInjector::Press(ScreenOf(first));
    Frame();
    InputInjector::Move(ScreenOf(first, {3, 0}));
    Frame();
    InputInjector::Release();
    Frames(2);
    TapAt(ScreenOf(first, {0, 400}));
    // A full second passes before the check, since a tap that was wrongly taken would show only
    // after the delay of the step change.
    RunSeconds(1);
    EXPECT_EQ(guide->step, 0);
    TapAt(ScreenOf(first));
    // This tap comes two frames after the first, while the change to step 1 may still be under
    // way. It must not count for the next step, or the guide would stand at 2.
    TapAt(ScreenOf(first));  // taken once
    RunSeconds(1);
    EXPECT_EQ(guide->step, 1);
    ASSERT_TRUE(Up(guide, 1));
    EXPECT_FALSE(Up(guide, 0));

    TapAt(ScreenOf(guide->guideStepList[1].Get()));
    RunSeconds(1);
    ASSERT_TRUE(Up(guide, 2));
    // The start value differs from the expected empty id, so the comparison below also fails if
    // the handler never ran.
    std::string nodeAtLoad = "-";
    EventMgr::Add(GameEvent::StageLoadComplete, engine::HandlerKey{this, "node"},
                  [&](const std::any&) { nodeAtLoad = Game()._nodeID; });
    TapAt(ScreenOf(guide->guideStepList[2].Get()));
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 5));
    // The handler holds a reference to the local nodeAtLoad, so it is removed under the same key
    // before the test ends.
    EventMgr::Remove(GameEvent::StageLoadComplete, engine::HandlerKey{this, "node"});
    EXPECT_EQ(nodeAtLoad, "");
    ASSERT_TRUE(Game().Stage);
    EXPECT_EQ(Game().Stage->Type, StageType::NormalThreeStar);
    EXPECT_EQ(Game().Stage->StageID, 1);
    RunSeconds(1);
    // Recorded asks for exactly one entry in the step set, so a step written twice fails here as
    // well.
    EXPECT_TRUE(Recorded(GuideStep::IntoStage1));
    EXPECT_TRUE(GuideTools::Instance().IsPassGuide(GuideType::Init));
}

// PowDire is written directly and TouchMove is then raised by hand, which makes the guide compare
// the direction with its own line. After that the path is a shot, the balls at rest, a tap, and a
// second shot that finishes the guide.
TEST_F(GuideMatch, TheControlGuideTeachesAimingThenTwoShotsAndEndsOnce) {
    Reopen(GuideType::Control);
    ASSERT_TRUE(StartStage(StageType::NormalThreeStar, 1, ""));
    Frames(2);
    auto* guide = OpenGuide<Guide_Stage1>();
    ASSERT_NE(guide, nullptr);
    CueCtl& cue = *Game().cueCtl;
    // 1.8 s stays just under the two seconds of silence, and the 0.4 s that follow bring the time
    // to about 2.2 s, just past them.
    RunSeconds(1.8);
    EXPECT_FALSE(Up(guide, 0)) << "nothing for the first 2 s";
    RunSeconds(0.4);
    ASSERT_TRUE(Up(guide, 0));
    // The stage was started with an empty node id, yet the id is "1" once the first step is up.
    // The refusal of weak shots further down depends on this node.
    EXPECT_EQ(Game()._nodeID, "1");

    // A table tap does not aim.
    const engine::Vector3 before = cue.PowDire;
    EventMgr::Tigger(GameEvent::TouchClick);
    EXPECT_EQ(Count(GameEvent::TouchClickIgnore), 1);
    EXPECT_FALSE(Game().isClickTableSetPowerDire);
    EXPECT_EQ(cue.PowDire, before);

    // x off by 0.02: not yet; within the tolerance: the aiming step ends on the exact line.
    cue.PowDire = {0.94f, 0, -0.293f};
    // Only x keeps the step open here: 0.94 is 0.02 away from 0.96, while z already matches at
    // -0.293.
    EventMgr::Tigger(GameEvent::TouchMove);
    RunSeconds(0.5);
    ASSERT_TRUE(Up(guide, 0));
    cue.PowDire = {0.965f, 0, -0.30f};
    // Now x is 0.005 off and z 0.007 off, and both are accepted. The exact comparison below shows
    // that the guide then puts its own line in place of the player's nearly right one.
    EventMgr::Tigger(GameEvent::TouchMove);
    RunSeconds(2);
    ASSERT_TRUE(Up(guide, 1));
    EXPECT_TRUE(Game().isClickTableSetPowerDire);
    EXPECT_EQ(cue.PowDire, (engine::Vector3{0.96f, 0, -0.293f}));

    // A weak shot is refused on node 1; a real one moves the guide on once the balls stop.
    Shoot(cue.PowDire, 30);
    // A power of 30 is turned down before any Power event is raised, so nothing was struck and the
    // same aim can be used again at 60.
    EXPECT_EQ(Count(GameEvent::Power), 0);
    Shoot(cue.PowDire, 60);
    EXPECT_EQ(Count(GameEvent::GuideInitStageOnePower), 1);
    ASSERT_TRUE(WaitFor(GameEvent::AllBallStop, 30));
    RunSeconds(2);
    // The step is due only after the balls have come to rest, hence the wait for AllBallStop
    // before this one.
    ASSERT_TRUE(Up(guide, 2));

    TapAt(ScreenOf(guide->guideStepList[2].Get()));
    RunSeconds(1.5);
    ASSERT_TRUE(Up(guide, 3));
    Shoot(cue.PowDire, 60);
    RunSeconds(0.5);
    EXPECT_TRUE(Recorded(GuideStep::Stage1));
    EXPECT_TRUE(GuideTools::Instance().IsPassGuide(GuideType::Control));
    EXPECT_EQ(Count(GameEvent::FinishGuide), 1);
    // The panel is gone from the container within the half second after the last shot, so
    // finishing also removes the guide.
    EXPECT_EQ(UIMgr::Instance()->guideContainer->childCount(), 0);
}

// The last step is switched on and off again, and the guide is set to step 3 by hand. The shot
// event then meets a guide standing at its end, and only the inactive step keeps it from
// finishing.
TEST_F(GuideMatch, ADisabledLastPowerStepIgnoresTheGuidedShot) {
    Reopen(GuideType::Control);
    ASSERT_TRUE(StartStage(StageType::NormalThreeStar, 1, ""));
    auto* guide = OpenGuide<Guide_Stage1>();
    ASSERT_NE(guide, nullptr);
    GuideStepBase* last = guide->guideStepList[3].Get();
    last->gameObject()->SetActive(true);
    last->gameObject()->SetActive(false);
    guide->step = 3;
    EventMgr::Tigger(GameEvent::GuideInitStageOnePower);
    RunSeconds(0.5);
    EXPECT_FALSE(GuideTools::Instance().IsPassGuide(GuideType::Control));
    EXPECT_EQ(guide->step, 3);
}

// A guide that counts its advances and a step that counts its hides.
class CountingGuide : public GuideBase {
  public:
    int advanced = 0;
    ::GuideStep GuideStep() const override { return ::GuideStep::None; }
    // The base advance is not called, so this guide needs no list of steps and a release has no
    // effect on it beyond the count.
    void NextStep() override { ++advanced; }
};

TEST_F(GuideMatch, TheFixedPowerSliderShootsAtItsPowerWhateverItShows) {
    PutStages(StageType::Normal, {MakeStage(9001, StageType::Normal, {{0, -5, 0}, {1, 5, 3}})});
    engine::GameObject* go = engine::ui::CreateUIObject("GuideSlider", UIMgr::Instance()->transform());
    auto* slider = go->AddComponent<engine::ui::Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(100);
    // The object stays inactive while its parts are put together, so the power control first
    // becomes active with its slider, arrow and guide already set.
    go->SetActive(false);
    auto* power = go->AddComponent<GuidePowerSlotCtl>();
    power->slider = slider;
    power->fixedPower = 60;
    power->arrow = engine::ui::RectOf(engine::ui::CreateUIObject("arrow", go->transform()));
    auto* guide = go->AddComponent<CountingGuide>();
    power->guideBase = guide;
    // The slider reports its changes through the base class's handler. Without this listener
    // SetValue(80) below would simply leave 80 on the slider.
    slider->onValueChanged.AddPersistentListener(static_cast<PowerSlotCtl*>(power),
                                                 &PowerSlotCtl::OnSliderChange);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(power->arrow->anchoredPosition().y, -351);
    slider->SetValue(80);
    // A value above the fixed power is brought back to it: 80 was set and 60 is read.
    EXPECT_FLOAT_EQ(slider->value(), 60);

    engine::ui::PointerEventData finger;
    // Each call starts the stage anew and aims the same way, so the shown slider value is the only
    // difference between two speeds. EXPECT_TRUE is used because the ASSERT macros return without
    // a value and cannot stand in a lambda that returns one.
    auto speedOf = [&](float shown) {
        EXPECT_TRUE(StartStage(StageType::Normal, 9001));
        Game().cueCtl->SetPowDire({0, 0, 1}, true);
        slider->SetValue(shown);
        power->OnPointerUp(finger);
        Frame();
        return Game().MainBallCtl->rgd->velocity().magnitude();
    };
    const float at20 = speedOf(20), at45 = speedOf(45);
    EXPECT_GT(at20, 0);
    EXPECT_FLOAT_EQ(at20, at45);
    EXPECT_EQ(guide->advanced, 2);
    ASSERT_TRUE(StartStage(StageType::Normal, 9001));
    // An ordinary shot at 60 gives the reference speed. Equal speeds for 20 and 45 alone would
    // show a constant power, but not that it is fixedPower.
    Shoot({0, 0, 1}, 60);
    Frame();
    EXPECT_FLOAT_EQ(Game().MainBallCtl->rgd->velocity().magnitude(), at20);

    // A release at 0 strikes nothing.
    ASSERT_TRUE(StartStage(StageType::Normal, 9001));
    slider->SetValue(0);
    power->OnPointerUp(finger);
    Frame();
    // Zero is not raised to the fixed power, otherwise this release would shoot. The guide does
    // not advance either, so its count stays at the 2 from the releases at 20 and 45.
    EXPECT_EQ(Count(GameEvent::Power), 0);
    EXPECT_EQ(guide->advanced, 2);
}

TEST_F(GuideMatch, TheHandStaysBelowStageTwentyAndGoesFromIt) {
    GuideTools& guides = GuideTools::Instance();
    UserDataMgr::PlayerData()->NormalStageProgress = 18;  // next stage 19
    guides.ShowGuideHand(UIMgr::Instance()->transform());
    Frame();
    ASSERT_TRUE(guides.handObj);
    EXPECT_EQ(guides.handObj->name(), "hands");
    EXPECT_TRUE(guides.handObj->activeSelf());
    UserDataMgr::PlayerData()->NormalStageProgress = 19;  // next stage 20
    // No parent is needed, since this call takes the hand away. The reference tests false once the
    // object is destroyed, which the next frame allows for.
    guides.ShowGuideHand(nullptr);
    Frame();
    EXPECT_FALSE(guides.handObj);
}

// Writes down the progression notifications and the map's return event, in order.
class Journal : public Velmora::GameModule::GameObserver {
  public:
    // The name given here is the one RemoveMediator needs at the end of the test.
    explicit Journal(std::vector<std::string>* lines) : GameObserver("TutorialJournal"), lines_(lines) {}
    // The journal receives the notifications named in this list. The map's return is an EventMgr
    // event and no notification, so the test adds it to the same lines through a separate handler.
    std::vector<std::string> ListNotificationInterests() const override {
        return {GameMessages::GETGOLDMAN, GameMessages::NORMALSTAGEPREFECT, GameMessages::ALLCOMBO,
                GameMessages::NORMALSTAGEWIN, GameMessages::NORMALSTAGEEND};
    }
    void HandleNotification(const Velmora::Interfaces::INotification& n) override {
        lines_->push_back(n.Name());
    }

  private:
    // Not owned: the vector must outlive the observer, so the test removes the mediator before its
    // local vector goes.
    std::vector<std::string>* lines_;
};

TEST_F(GuideMatch, TheTutorialStagesResultSendsTheFirstAllComboOnce) {
    std::vector<std::string> lines;
    auto facade = Velmora::GameModule::GameManager::GetInstance();
    facade->RegisterMediator(std::make_shared<Journal>(&lines));
    EventMgr::Add(GameEvent::NormalStageWinReturnMap, engine::HandlerKey{this, "journal"},
                  [&](const std::any&) { lines.push_back("NormalStageWinReturnMap"); });
    auto result = [](bool complete, bool allCombo) {
        auto r = std::make_shared<NormalStarGameResult>();
        r->Complete = complete;
        r->AllCombo = allCombo;
        return r;
    };
    ASSERT_TRUE(GameDataModel::Instance() && GameDataModel::Instance()->_nodesModel);
    auto node = GameDataModel::Instance()->_nodesModel->FindNode<NormalStarNode>("1");
    ASSERT_TRUE(node);
    // The flag is cleared so that the first case counts as the node's first all-combo. That case
    // sets it, and the later cases run with it set.
    node->IsAllCombo = false;

    struct Case {
        bool complete, allCombo;
        std::vector<std::string> lines;
    };
    // The order of the cases matters because they share the node. The first two have the same
    // input, but the second finds IsAllCombo already set and so lacks GETGOLDMAN and
    // NORMALSTAGEPREFECT. The third, not complete, sends the end alone.
    const std::vector<Case> cases = {
        {true,
         true,
         {GameMessages::GETGOLDMAN, GameMessages::NORMALSTAGEPREFECT, GameMessages::ALLCOMBO,
          "NormalStageWinReturnMap", GameMessages::NORMALSTAGEWIN, GameMessages::NORMALSTAGEEND}},
        {true,
         true,
         {GameMessages::ALLCOMBO, "NormalStageWinReturnMap", GameMessages::NORMALSTAGEWIN,
          GameMessages::NORMALSTAGEEND}},
        {false, false, {GameMessages::NORMALSTAGEEND}},
    };
    for (const Case& c : cases) {
        lines.clear();
        IntoStage1_ClickInfo::OnResult(result(c.complete, c.allCombo));
        EXPECT_EQ(lines, c.lines);
    }
    // The incomplete result of the third case must not clear the flag that the first one set.
    EXPECT_TRUE(node->IsAllCombo);
    // Not a three-star result: logged, the end still sent.
    lines.clear();
    IntoStage1_ClickInfo::OnResult(std::make_shared<AIGameResult>());
    EXPECT_EQ(lines, std::vector<std::string>{GameMessages::NORMALSTAGEEND});
    EventMgr::Remove(GameEvent::NormalStageWinReturnMap, engine::HandlerKey{this, "journal"});
    facade->RemoveMediator("TutorialJournal");
}

}  // namespace

namespace {

// Here the control guide is not opened by the test: it has to come up by itself in the stage that
// the first guide's last tap starts.
TEST_F(GuideMatch, ANewPlayerIsWalkedFromTheMapThroughStageOneAndBackAndNoGuideReturns) {
    ASSERT_TRUE(StartBackend());
    Reopen(GuideType::Init);
    Reopen(GuideType::Control);
    // What the loading of the saved state does for a new player.
    ASSERT_TRUE(GuideTools::Instance().ShowGuide(GuideType::Init));
    Frames(2);
    auto* init = OpenGuide<Guide_IntoStage1>();
    ASSERT_NE(init, nullptr);
    // A copy of the references is walked, so the loop does not depend on the guide's own list
    // while the taps move the guide on and finally end it.
    std::vector<engine::Ref<GuideStepBase>> steps = init->guideStepList;
    for (auto& step : steps) {
        RunSeconds(1);
        ASSERT_TRUE(step && step->gameObject()->activeSelf());
        TapAt(ScreenOf(step.Get()));
    }
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 5));

    RunSeconds(2.3);
    auto* control = OpenGuide<Guide_Stage1>();
    ASSERT_NE(control, nullptr);
    CueCtl& cue = *Game().cueCtl;
    // The guide's exact line is set, so the aiming step is passed with a single TouchMove.
    cue.PowDire = {0.96f, 0, -0.293f};
    EventMgr::Tigger(GameEvent::TouchMove);
    RunSeconds(2);
    Shoot(cue.PowDire, 60);
    ASSERT_TRUE(WaitFor(GameEvent::AllBallStop, 30));
    RunSeconds(2);
    ASSERT_TRUE(control->guideStepList[2]->gameObject()->activeSelf());
    TapAt(ScreenOf(control->guideStepList[2].Get()));
    RunSeconds(1.5);
    Shoot(cue.PowDire, 60);
    RunSeconds(0.5);
    ASSERT_TRUE(GuideTools::Instance().IsPassGuide(GuideType::Control));

    // The two guided shots may already have completed the stage, and then the table is not cleared
    // a second time.
    if (Game().GameResult == nullptr || !Game().GameResult->Complete) {
        ASSERT_TRUE(ClearTheTable());
    }
    auto* report = dynamic_cast<NormalStarReportWindow*>(UIMgr::Instance()->normalStarReportWindow.Get());
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(RunUntil([report] { return report->gameObject()->activeSelf(); }, 3));
    RunSeconds(1.5);
    // In this report the button leads out of the stage: afterwards there is no current stage and
    // the map is active.
    Tap(report->Button_Restart.Get());
    RunSeconds(0.5);
    EXPECT_FALSE(Game().Stage);
    ASSERT_NE(MapContainerCtrl::Instance(), nullptr);
    EXPECT_TRUE(MapContainerCtrl::Instance()->gameObject()->activeSelf());

    // After the restart both kinds must still count as passed, which shows that their completion
    // was saved and not merely held in memory.
    Restart();
    EXPECT_TRUE(GuideTools::Instance().IsPassGuide(GuideType::Init));
    EXPECT_TRUE(GuideTools::Instance().IsPassGuide(GuideType::Control));
    EXPECT_EQ(UIMgr::Instance()->guideContainer->childCount(), 0);
}

}  // namespace

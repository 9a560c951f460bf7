// The settings window of a running match, the in-match menu and the control unlocker, on the real
// main scene with its match controller.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ai/duel/AIFrame.h"
#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "data/PlayerData.h"
#include "data/UserData.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UIObject.h"
#include "hud/panel/GamePanel.h"
#include "matchui/FunctionWindow.h"
#include "matchui/SetWindow.h"
#include "services/windows/AdsAddRewardWindow.h"
#include "support/HeadlessMatch.h"
#include "table/point/AimingPointCtl.h"
#include "ui/AudioMgr.h"
#include "ui/TipsSlot.h"
#include "ui/UIMgr.h"
#include "ui/WindowMgr.h"

namespace {

// Runs the settings window, the in-match menu and the unlocking of controls against a headless
// match. A test first calls Play, which brings a stage to the point where the player may shoot,
// then Open, and then calls the button handlers directly. Effects are read back from the saved
// user data, the counted events, the tips on screen and the match state. Window and Open hand out
// the one window that UIMgr holds, so what a test leaves in it is still there when it is shown
// again.
class SetWindowTest : public test::HeadlessMatch {
  protected:
    // A stage of the type with a cue ball and one ball, waiting for the shot.
    void Play(StageType type, int stageID = 9001) {
        PutStages(type, {MakeStage(stageID, type, {{0, -5, 0}, {1, 5, 3}})});
        ASSERT_TRUE(StartStage(type, stageID));
        // The stage needs some time after its start before it accepts a shot. A failed ASSERT in
        // this helper returns from Play alone; the calling test still goes on.
        RunSeconds(0.5);
        ASSERT_EQ(Game().GameState, GameState::Operate);
    }

    SetWindow& Window() {
        UIMgr* ui = UIMgr::Instance();
        auto* window = ui ? dynamic_cast<SetWindow*>(ui->SetWindow.Get()) : nullptr;
        // ASSERT_NE works only in functions that return void, so this one reports with EXPECT_NE.
        EXPECT_NE(window, nullptr) << "UIMgr.SetWindow is the settings window";
        return *window;
    }
    SetWindow& Open() {
        SetWindow& window = Window();
        window.Show(false);
        Frame();
        return window;
    }

    // Collects the texts in the order the container holds them; the tests compare whole lists, so
    // an extra or repeated tip fails too.
    std::vector<std::string> Tips() const {
        std::vector<std::string> texts;
        for (TipsSlot* slot :
             UIMgr::Instance()->tipsContainer->gameObject()->GetComponentsInChildren<TipsSlot>())
            texts.push_back(slot->text_content->text());
        return texts;
    }
    int EnergyOffers() const {
        return static_cast<int>(WindowMgr::Instance()
                                    ->windowContainer->gameObject()
                                    ->GetComponentsInChildren<AdsAddRewardWindow>()
                                    .size());
    }
};

TEST_F(SetWindowTest, VolumeSlidersSaveOnEveryMoveAndShowTruncatedPercent) {
    Play(StageType::Normal);
    SetWindow& window = Open();
    struct Case {
        engine::ui::Slider* slider;
        engine::ui::Text* label;
        float value;
        const char* shown;
    };
    // The value 0.999 tells truncation from rounding: 99.9 percent must show "99", where rounding
    // would give "100". The last value set on each slider, 1.0 for the music and 0.0 for the
    // effects, is what the checks after the loop expect.
    for (Case c : {Case{window.slider_bgm.Get(), window.text_bgm.Get(), 0.999f, "99"},
                   Case{window.slider_bgm.Get(), window.text_bgm.Get(), 1.0f, "100"},
                   Case{window.slider_se.Get(), window.text_se.Get(), 0.25f, "25"},
                   Case{window.slider_se.Get(), window.text_se.Get(), 0.0f, "0"}}) {
        c.slider->SetValue(c.value);
        EXPECT_EQ(c.label->text(), c.shown) << c.value;
    }
    EXPECT_FLOAT_EQ(UserDataMgr::UserData()->VolumeBGM, 1.0f);
    EXPECT_FLOAT_EQ(UserDataMgr::UserData()->VolumeSE, 0.0f);
    EXPECT_FLOAT_EQ(AudioMgr::Instance()->VolumeSE(), 0.0f);
    // The stored string is read while the window is still open and with no save call in the test,
    // so the slider's move itself must have written it.
    const std::string saved = engine::PlayerPrefs::GetString(UserDataMgr::UserDataKey());
    EXPECT_NE(saved.find("\"VolumeSE\":0.0"), std::string::npos) << saved;

    // Shown again, the window reads the saved values.
    window.Hide(false);
    Open();
    EXPECT_FLOAT_EQ(window.slider_se->value(), 0.0f);
    EXPECT_EQ(window.text_bgm->text(), "100");
    EXPECT_EQ(window.text_stage->text(), "Stage - 9001");
}

TEST_F(SetWindowTest, TheHandSwitchRaisesTheSideAndMirrorsThePanel) {
    Play(StageType::Normal);
    // The match panel's spin joystick (its knob the spin pad) and aid buttons change sides.
    auto* panel = dynamic_cast<GamePanel*>(UIMgr::Instance()->GamePanel.Get());
    ASSERT_NE(panel, nullptr);
    auto* stick = panel->GetComponentInChildren<AimingPointCtl>(true);
    ASSERT_NE(stick, nullptr);
    engine::ui::RectTransform* rect = engine::ui::RectOf(stick->gameObject());
    engine::ui::RectTransform* aids = engine::ui::RectOf(panel->BottomFrame.Get());
    // Both places are noted before any switch, since the mirrored ones are worked out from them: x
    // changes its sign and y stays.
    const engine::Vector2 pad = rect->anchoredPosition();
    const engine::Vector2 row = aids->anchoredPosition();
    ASSERT_GT(pad.x, 0) << "right-handed, the spin pad is on the right";
    std::vector<OperateType> raised;
    // The handler writes into the local vector raised, so it has to be removed under the same key
    // before the test returns; a later event would otherwise write to a vector that is gone.
    EventMgr::Add(GameEvent::UIOperateSwitch, engine::HandlerKey{this, "side"},
                  [&](const std::any& side) { raised.push_back(std::any_cast<OperateType>(side)); });
    // Reads the angle afresh at each call, so the same lambda serves before the switch, after it
    // and after reopening.
    auto handY = [&] { return Window()._handChange->transform()->localEulerAngles().y; };

    SetWindow& window = Open();
    EXPECT_NEAR(handY(), 0, 0.01f);
    EXPECT_EQ(window._handChangeText->text(), LocalText("rightHand"));
    window.OnBtn_Switch();
    EXPECT_EQ(raised, std::vector<OperateType>{OperateType::Left});
    EXPECT_EQ(UserDataMgr::UserData()->OperateType, OperateType::Left);
    EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(-pad.x, pad.y));
    EXPECT_EQ(aids->anchoredPosition(), engine::Vector2(-row.x, row.y));
    EXPECT_NEAR(handY(), 180, 0.01f);
    EXPECT_EQ(window._handChangeText->text(), LocalText("leftHand"));

    // Opened again with the left hand, the hand stays turned.
    window.Hide(false);
    // The turn must come from the saved side here, as no switch is pressed between hiding and
    // showing.
    Open();
    EXPECT_NEAR(handY(), 180, 0.01f);

    window.OnBtn_Switch();
    EXPECT_EQ(raised.back(), OperateType::Right);
    EXPECT_EQ(rect->anchoredPosition(), pad) << "back where it woke";
    EXPECT_EQ(aids->anchoredPosition(), row);
    // Turning back may end at 360 degrees instead of 0. Adding 360 and taking the remainder makes
    // both read as 0.
    EXPECT_NEAR(std::fmod(handY() + 360, 360), 0, 0.01f);
    EventMgr::Remove(GameEvent::UIOperateSwitch, engine::HandlerKey{this, "side"});
}

TEST_F(SetWindowTest, TheMatchPanelsSettingsButtonOpensIt) {
    Play(StageType::Normal);
    auto* panel = dynamic_cast<GamePanel*>(UIMgr::Instance()->GamePanel.Get());
    ASSERT_NE(panel, nullptr);
    // The window must start hidden, or the check after the click would prove nothing.
    ASSERT_FALSE(Window().gameObject()->activeSelf());
    panel->btn_function->onClick.Invoke();
    RunSeconds(0.3);
    EXPECT_TRUE(Window().gameObject()->activeSelf());
    EXPECT_EQ(Window().text_stage->text(), "Stage - 9001");
}

TEST_F(SetWindowTest, RestartCostsOneEnergyOrOffersEnergyForAnAd) {
    Play(StageType::Normal);
    // AddPhy takes a change, not a total, so adding 5 minus the present energy leaves exactly 5,
    // whatever the profile began with.
    UserDataMgr::AddPhy(5 - UserDataMgr::GetPhy());
    // Play has already loaded the stage once, so the restart is judged against this count and not
    // against zero.
    const int loads = Count(GameEvent::StageLoadComplete);
    Open().OnBtn_Reset();
    EXPECT_EQ(UserDataMgr::GetPhy(), 4);
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 5));
    EXPECT_EQ(Count(GameEvent::StageLoadComplete), loads + 1) << "the stage starts again";
    RunSeconds(0.5);
    EXPECT_FALSE(Window().gameObject()->activeSelf());

    // Brings the energy to exactly 0. The restart must then charge nothing, load nothing and put
    // up a single offer, so the load count stays where the first restart left it.
    UserDataMgr::AddPhy(-UserDataMgr::GetPhy());
    Open().OnBtn_Reset();
    Frame();
    EXPECT_EQ(EnergyOffers(), 1);
    EXPECT_EQ(UserDataMgr::GetPhy(), 0);
    EXPECT_TRUE(Window().gameObject()->activeSelf()) << "the window stays for another choice";
    EXPECT_EQ(Count(GameEvent::StageLoadComplete), loads + 1);
}

TEST_F(SetWindowTest, NeitherRestartNorQuitWhileTheBallsRoll) {
    Play(StageType::Normal);
    UserDataMgr::AddPhy(5 - UserDataMgr::GetPhy());
    // The shot puts the match into Active, the state in which both buttons must refuse.
    Shoot({1, 0, 0}, 60);
    ASSERT_EQ(Game().GameState, GameState::Active);
    // The map is hidden beforehand so that a quit which wrongly went through would be seen to
    // switch it on.
    UIMgr::Instance()->MapContainer->gameObject()->SetActive(false);
    SetWindow& window = Open();
    window.OnBtn_Reset();
    window.OnBtn_Quit();
    // The tips follow the order of the two calls: the restart's refusal is a localized text, the
    // quit's a fixed one. Energy still at 5 shows that the restart refuses before it charges.
    EXPECT_EQ(Tips(), (std::vector<std::string>{LocalText("cannot operation"), "Currently inoperable"}));
    EXPECT_EQ(UserDataMgr::GetPhy(), 5);
    EXPECT_NE(Game().Stage, nullptr);
    EXPECT_FALSE(UIMgr::Instance()->MapContainer->gameObject()->activeSelf());
}

TEST_F(SetWindowTest, QuitReturnsToTheMapWithTheLobbyMusic) {
    struct Case {
        StageType type;
        int event160;
        int event161;
    };
    // The three types tell the return events apart: a Normal stage raises neither, a
    // NormalThreeStar stage the first, a RewardStage the second.
    for (Case c : {Case{StageType::Normal, 0, 0}, Case{StageType::NormalThreeStar, 1, 0},
                   Case{StageType::RewardStage, 0, 1}}) {
        Play(c.type);
        UIMgr::Instance()->MapContainer->gameObject()->SetActive(false);
        // The match music is started by hand, so that finding the lobby music afterwards can only
        // be the work of the quit.
        AudioMgr::Instance()->PlayBGM(BGM::bgm_ingame);
        Open().OnBtn_Quit();
        EXPECT_EQ(Game().Stage, nullptr) << "the stage is cleared";
        EXPECT_TRUE(UIMgr::Instance()->MapContainer->gameObject()->activeSelf());
        EXPECT_EQ(AudioMgr::Instance()->ThisBGM, BGM::bgm_lobby);
        EXPECT_EQ(Count(GameEvent::NormalStageWinReturnMap), c.event160) << static_cast<int>(c.type);
        EXPECT_EQ(Count(GameEvent::RewardStageWinReturnMap), c.event161) << static_cast<int>(c.type);
        // One is expected on each of the three passes, not 1, 2 and 3, so this holds only if the
        // counts start afresh between passes.
        EXPECT_EQ(Count(GameEvent::ShowMainScene), 1);
        // Both the window and the match panel are given a moment to close; the stage, map and
        // music are checked before it, as they change at once.
        RunSeconds(0.3);
        EXPECT_FALSE(Window().gameObject()->activeSelf());
        EXPECT_FALSE(UIMgr::Instance()->GamePanel->gameObject()->activeSelf());
    }
}

TEST_F(SetWindowTest, ARefusedQuitFromADuelOpensNoChallengePanel) {
    Play(StageType::AI, 9101);
    // Makes it the player's turn, so that the refusal comes from the rolling balls and not from
    // the opponent's turn, which has its own tip.
    AIFrame::Instance()->isPlayerRound = true;
    Shoot({1, 0, 0}, 60);
    ASSERT_EQ(Game().GameState, GameState::Active);
    Open().OnBtn_Quit();
    EXPECT_EQ(Tips(), std::vector<std::string>{"Currently inoperable"});
    engine::Transform* challenge = WindowMgr::Instance()->windowContainer->Find("ChallengePanel(Clone)");
    // The panel may not exist yet or may exist and be inactive; either one passes.
    EXPECT_FALSE(challenge && challenge->gameObject()->activeSelf()) << "the refusal opens nothing";
    EXPECT_NE(Game().Stage, nullptr);

    // The balls must have come to rest before the second attempt, or it would be refused like the
    // first.
    ASSERT_TRUE(WaitFor(GameEvent::PowerEnd));
    RunSeconds(0.5);
    // The player's turn again, whatever the shot left.
    AIFrame::Instance()->isPlayerRound = true;
    Open().OnBtn_Quit();
    challenge = WindowMgr::Instance()->windowContainer->Find("ChallengePanel(Clone)");
    ASSERT_NE(challenge, nullptr);
    EXPECT_TRUE(challenge->gameObject()->activeSelf()) << "a duel left goes back to the challenge panel";
}

TEST_F(SetWindowTest, QuitDuringTheOpponentsTurnOnlyTellsAndCloses) {
    Play(StageType::AI, 9101);
    // The balls are at rest here, so whose turn it is decides alone. The quit is turned down with
    // a tip and the stage is kept, yet the window closes.
    AIFrame::Instance()->isPlayerRound = false;
    Open().OnBtn_Quit();
    EXPECT_EQ(Tips(), std::vector<std::string>{"对手正在操作中"});
    EXPECT_NE(Game().Stage, nullptr) << "the stage stays";
    RunSeconds(0.3);
    EXPECT_FALSE(Window().gameObject()->activeSelf());
}

TEST_F(SetWindowTest, RestartIsOfferedInNormalStagesAndTreasureAdventuresOnly) {
    Play(StageType::Normal);
    EXPECT_TRUE(Open().go_Reset->activeSelf());
    EXPECT_EQ(Window().go_Reset->GetComponentInChildren<engine::ui::Text>()->text(), LocalText("Restart"));
    Window().Hide(false);
    Play(StageType::RewardStage);
    // The same window object showed the button a moment ago, so its visibility has to be set anew
    // for the stage at each opening.
    EXPECT_FALSE(Open().go_Reset->activeSelf());
}

TEST_F(SetWindowTest, TheInMatchMenuRestartsAndQuits) {
    Play(StageType::Normal);
    UIMgr* ui = UIMgr::Instance();
    auto* menu = ui->transform()->GetComponentInChildren<FunctionWindow>(true);
    ASSERT_NE(menu, nullptr) << "the menu is pre-placed";
    // Counted after Play, so that only the menu's own restart can raise it by one.
    const int loads = Count(GameEvent::StageLoadComplete);
    menu->Show(false);
    menu->OnBtn_Restart();
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 5));
    EXPECT_EQ(Count(GameEvent::StageLoadComplete), loads + 1);
    RunSeconds(0.5);
    // With the map off and the restarted stage running, both checks below depend on the quit
    // alone.
    ui->MapContainer->gameObject()->SetActive(false);
    menu->OnBtn_Quit();
    EXPECT_EQ(Game().Stage, nullptr);
    EXPECT_TRUE(ui->MapContainer->gameObject()->activeSelf());
}

TEST_F(SetWindowTest, ControlsUnlockByPocketEventAndFirstLoadOfTheirStage) {
    auto open = [] { return UserDataMgr::PlayerData()->OpenUISet; };
    // Returns a copy of the list as it is now, so each check has to call it again to see later
    // unlocks.
    EventMgr::Tigger(GameEvent::GetBagReward, 3);
    EXPECT_TRUE(open().empty());
    // Value 3 has just unlocked nothing; value 10 adds the Telescope.
    EventMgr::Tigger(GameEvent::GetBagReward, 10);
    EXPECT_EQ(open(), std::vector<UIType>{UIType::Telescope});

    // A replay of the stage reveals nothing.
    EventMgr::Tigger(GameEvent::PlayVideo);
    // Stage 12 unlocks a control when really played, but between PlayVideo and CloseVideo its load
    // leaves the list at one entry.
    Play(StageType::Normal, 12);
    EXPECT_EQ(open().size(), 1u);
    EventMgr::Tigger(GameEvent::CloseVideo);
    // After CloseVideo the same stage counts. Stages 12 and 22 add Point and Prodiction, and the
    // RewardStage numbered 12 adds nothing more.
    Play(StageType::Normal, 12);
    Play(StageType::Normal, 22);
    Play(StageType::RewardStage, 12);
    EXPECT_EQ(open(), (std::vector<UIType>{UIType::Telescope, UIType::Point, UIType::Prodiction}));
    const std::string saved = engine::PlayerPrefs::GetString(UserDataMgr::PlayerDataKey());
    // The saved numbers stand in the order of unlocking, the same order as the list above.
    EXPECT_NE(saved.find("\"OpenUISet\":[20,40,50]"), std::string::npos);
}

}  // namespace

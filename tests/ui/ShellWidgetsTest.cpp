// The shell's small widgets on the UI shell: the button panel for new players, the repeating button,
// the notch adaptation, the countdown, the unlockable controls and the left-handed mirror.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventMgr.h"
#include "engine/core/Clock.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "support/TempDataFolder.h"
#include "ui/ShellFixture.h"
#include "ui/widgets/ButtonPanelCtr.h"
#include "ui/widgets/ContinuityButton.h"
#include "ui/widgets/CountDownCtl.h"
#include "ui/widgets/LiuHaiPingAdapt.h"
#include "ui/widgets/UIOpenCtl.h"
#include "ui/widgets/UIOperateSwitch.h"

namespace {

using namespace shelltest;

class ShellWidgetsTest : public ShellTest {
  protected:
    // The widgets read their state from the static user and player data, so each test starts with
    // fresh objects in place before it creates any element.
    ShellWidgetsTest() {
        UserDataMgr::SetUserData(std::make_shared<::UserData>());
        UserDataMgr::SetPlayerData(std::make_shared<::PlayerData>());
    }
    // Tests here may set the clock by hand. It is static, so without the reset that time would
    // carry over into later tests.
    ~ShellWidgetsTest() override { Clock::Reset(); }

    GameObject* Element(const std::string& name, Vector2 size = {200, 120}, Vector2 at = {}) {
        return engine::ui::CreateUIObject(name, shell.canvas->transform(), size, at);
    }

    // As a member it is constructed before the constructor body stores the user data and destroyed
    // after the destructor body has run.
    test::TempDataFolder folder;
};

TEST_F(ShellWidgetsTest, TheButtonPanelShowsAfterStageFourOrOnLeavingRewardStageFive) {
    struct Case {
        int progress;
        // Payloads of the return event, sent in this order once the panel is active. An empty
        // value stands for a return that names no stage.
        std::vector<std::any> returns;
        bool shown;
    };
    const Case cases[] = {
        {4, {}, false},
        {5, {}, true},
        // Leaving through the settings window carries no stage: the handler waits on.
        {0, {std::any(), std::any(5)}, true},
        // Another reward stage ends the wait: stage 5 later changes nothing.
        {0, {std::any(3), std::any(5)}, false},
    };
    for (const Case& c : cases) {
        UserDataMgr::PlayerData()->NormalStageProgress = c.progress;
        GameObject* panel = Element("ButtonPanel");
        // The panel must not wake until its two objects are assigned, since waking is when it
        // looks at the progress and shows or hides them.
        panel->SetActive(false);
        auto* ctr = panel->AddComponent<ButtonPanelCtr>();
        ctr->BG_gameobject = Element("BG");
        ctr->Login_btn = Element("Login");
        panel->SetActive(true);
        for (const std::any& stage : c.returns)
            EventMgr::Tigger(GameEvent::RewardStageWinReturnMap, stage);
        EXPECT_EQ(ctr->BG_gameobject->activeSelf(), c.shown) << c.progress << " after " << c.returns.size();
        EXPECT_EQ(ctr->Login_btn->activeSelf(), c.shown);
        // All objects of a case go before the next one starts, so that an old panel cannot answer
        // the events meant for its successor.
        Destroy(panel);
        Destroy(ctr->BG_gameobject.Get());
        Destroy(ctr->Login_btn.Get());
        Frame();
    }
}

TEST_F(ShellWidgetsTest, AHeldButtonRepeatsItsClickEveryIntervalWhileInteractable) {
    GameObject* go = Element("Repeat", {200, 200});
    go->AddComponent<engine::ui::Image>();
    auto* button = go->AddComponent<engine::ui::Button>();
    go->AddComponent<ContinuityButton>();
    int clicks = 0;
    button->onClick.AddListener(engine::HandlerKey{this, "click"}, [&] { ++clicks; });

    InputInjector::Press(ScreenCenter(go));
    Seconds(1.0);
    EXPECT_EQ(clicks, 3) << "at 0.3, 0.6 and 0.9 s";
    InputInjector::Release();
    // Half a second is longer than the 0.3 s interval, so a repeat that went on after the release
    // would show up in the count.
    Seconds(0.5);
    EXPECT_EQ(clicks, 4) << "the ordinary click on release, then nothing";

    // A button that is not interactable must give neither repeats while held nor the click on
    // release, so the count stays at 4.
    button->SetInteractable(false);
    InputInjector::Press(ScreenCenter(go));
    Seconds(1.0);
    InputInjector::Release();
    Frames(2);
    EXPECT_EQ(clicks, 4);
}

TEST_F(ShellWidgetsTest, TheNotchAdaptationActsOnlyOnScreensMoreThanTwiceAsTallAsWide) {
    struct Case {
        int width, height;
        bool tall;
    };
    GameObject* bar = engine::ui::CreateStretchedUIObject("SafeTop", shell.canvas->transform());
    bar->SetActive(false);
    auto* adapt = bar->AddComponent<LiuHaiPingAdapt>();
    // The limit is strict: 2340 / 1080 is about 2.17 and counts as tall, while 2160 / 1080 is
    // exactly 2 and does not. The tall case comes first, so the zeros expected afterwards also
    // prove that its shift is not carried over.
    for (const Case& c : {Case{1080, 2340, true}, Case{1080, 2160, false}, Case{1080, 1920, false}}) {
        EXPECT_EQ(LiuHaiPingAdapt::IsTall(c.width, c.height), c.tall) << c.width << "x" << c.height;
        // The resolution changes while the bar is inactive, because the adaptation is applied when
        // the bar is enabled.
        Screen::SetResolution(c.width, c.height);
        bar->SetActive(true);
        // With a centred pivot, 90 less height and a shift of 45 down leave the bottom edge where
        // it was and lower the top edge by 90.
        EXPECT_EQ(RectOf(bar)->anchoredPosition(), c.tall ? Vector2(0, -45) : Vector2(0, 0));
        EXPECT_EQ(RectOf(bar)->sizeDelta(), c.tall ? Vector2(0, -90) : Vector2(0, 0));
        bar->SetActive(false);
    }
    EXPECT_FALSE(LiuHaiPingAdapt::IsTall(0, 1920)) << "no screen, no notch";
    EXPECT_TRUE(adapt->rect);
}

TEST_F(ShellWidgetsTest, TheCountdownShowsWholeHoursAndCallsBackOnceAtTheEnd) {
    struct Case {
        TimeSpan left;
        const char* shown;
    };
    // The hours appear only when there are any, and they are not folded into days: 25 hours stay
    // 25:00:00, while 5 minutes 9 seconds drop the hour part and give 05:09.
    for (const Case& c : {Case{TimeSpan(2, 3, 4), "02:03:04"}, Case{TimeSpan(0, 0, 59), "00:59"},
                          Case{TimeSpan(1, 0, 0), "01:00:00"}, Case{TimeSpan(25, 0, 0), "25:00:00"},
                          Case{TimeSpan(0, 5, 9), "05:09"}, Case{TimeSpan(), "00:00"}})
        EXPECT_EQ(CountDownCtl::TimeText(c.left), c.shown);

    Clock::Set(DateTime(2024, 5, 1, 12, 0, 0));
    GameObject* go = Element("CountDown");
    go->SetActive(false);
    auto* countdown = go->AddComponent<CountDownCtl>();
    countdown->text_time = engine::ui::AddLabel(go, "", 40);
    int calls = 0;
    // Init has to activate the hidden object and write the text at once, as no frame runs before
    // the checks.
    countdown->Init(Clock::Now() + TimeSpan(0, 0, 2), [&] { ++calls; });
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(countdown->text_time->text(), "00:02");
    Clock::Advance(TimeSpan(0, 0, 1));
    // Advance moves the clock, but the label changes only when the countdown next looks at it, so
    // some frames must follow.
    Seconds(0.2);
    EXPECT_EQ(countdown->text_time->text(), "00:01");
    // The clock is now 6 s past the start, 4 s beyond the end. The remaining time must be held at
    // zero instead of going negative, and the callback must not repeat in the frames after it.
    Clock::Advance(TimeSpan(0, 0, 5));
    Seconds(0.5);
    EXPECT_EQ(countdown->text_time->text(), "00:00") << "it stays at zero";
    EXPECT_EQ(calls, 1);

    // Hidden before its end, a countdown never calls back, even shown again.
    countdown->Init(Clock::Now() + TimeSpan(0, 0, 1), [&] { ++calls; });
    countdown->Hide();
    go->SetActive(true);
    Clock::Advance(TimeSpan(0, 0, 2));
    Seconds(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(countdown->text_time->text(), "00:00");
}

TEST_F(ShellWidgetsTest, AnUnlockableControlFollowsTheUnlocksAlsoWhileHidden) {
    GameObject* control = Element("Point");
    control->SetActive(false);
    auto* open = control->AddComponent<UIOpenCtl>();
    // The type is set while the object is inactive, so the check made on enabling already uses the
    // right one.
    open->uiType = UIType::Point;
    control->SetActive(true);
    EXPECT_FALSE(control->activeSelf()) << "locked controls hide when enabled";
    UserDataMgr::AddOpenUI(UIType::Telescope);
    EXPECT_FALSE(control->activeSelf());
    // The control has switched itself off by now, so its listener must outlive being disabled. If
    // it stopped listening then, it could never reappear.
    UserDataMgr::AddOpenUI(UIType::Point);
    EXPECT_TRUE(control->activeSelf());
}

TEST_F(ShellWidgetsTest, LeftHandedPlayMirrorsAnElementAndSwitchingBackRestoresIt) {
    // The left-handed setting is stored before the component exists, so this covers the placing on
    // waking, not the reaction to a switch. Mirroring negates x and keeps y.
    UserDataMgr::SetUIOperateType(OperateType::Left);
    GameObject* go = Element("Pad", {150, 150}, {300, -200});
    go->AddComponent<UIOperateSwitch>();
    EXPECT_EQ(RectOf(go)->anchoredPosition(), Vector2(-300, -200)) << "placed when it wakes";
    UserDataMgr::SetUIOperateType(OperateType::Right);
    EXPECT_EQ(RectOf(go)->anchoredPosition(), Vector2(300, -200));
    // A second round trip shows that switching does not accumulate: the element returns to x = 300
    // however often the hand changes.
    UserDataMgr::SetUIOperateType(OperateType::Left);
    UserDataMgr::SetUIOperateType(OperateType::Right);
    EXPECT_EQ(RectOf(go)->anchoredPosition(), Vector2(300, -200));

    // Disabled, it does not hear the switch.
    go->SetActive(false);
    UserDataMgr::SetUIOperateType(OperateType::Left);
    EXPECT_EQ(RectOf(go)->anchoredPosition(), Vector2(300, -200));
}

}  // namespace

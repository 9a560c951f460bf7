/*
 * Checks how windows, panels, frames and popups open, fade, close and report back. Game windows
 * are created from a template found by their class and destroyed after closing, while pre-placed
 * windows and panels stay in the scene and are merely switched on and off. Fades run on a
 * CanvasGroup that blocks interaction until they end, so the tests step through time and look at
 * alpha, interactable and the callbacks together. The last test goes through the event bus, where
 * the UI manager makes and drops the windows itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "core/EventMgr.h"
#include "engine/res/Templates.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "ui/FrameBase.h"
#include "ui/GameWindowBase.h"
#include "ui/LoadingPanel.h"
#include "ui/PanelBase.h"
#include "ui/PopupWindow.h"
#include "ui/WindowBase.h"
#include "ui/WindowMgr.h"

using namespace shelltest;

namespace {

// These classes add nothing, because the type itself is what counts: CreateWindow picks the
// template by the class name.
class TestGameWindow : public GameWindowBase {};
class SevenDaysWindow : public GameWindowBase {};
class SpecialStageWindow : public GameWindowBase {};

// Logs waking and initialising in the order they happen, with what the popup knew at each moment.
class TestPopup : public PopupWindow {
  public:
    std::vector<std::string> steps;
    // The number of callbacks shows whether waking came before Init; 0 means that no list had
    // arrived yet.
    void OnAwake() override { steps.push_back("awake:" + std::to_string(_callBacks.size())); }
    // The base runs first because it stores the argument in _args, which the log then reads. The
    // cast throws for another type, so callers pass a std::string and not a literal.
    void Init(std::any arg, std::vector<CallBack> callBacks) override {
        PopupWindow::Init(std::move(arg), std::move(callBacks));
        steps.push_back("init:" + std::any_cast<std::string>(_args));
    }
};

// The group is added first so that the window's cg can point to it; Open and Close fade through
// that reference.
template <typename T>
GameObject* WindowTemplate(const std::string& name) {
    GameObject* root = ui::CreateUIObject(name);
    auto* group = root->AddComponent<ui::CanvasGroup>();
    root->AddComponent<T>()->cg = group;
    return root;
}

GameObject* PopupTemplate() {
    GameObject* root = ui::CreateUIObject("TestPopup");
    RectOf(root)->SetSizeDelta({1000, 1000});
    std::vector<Ref<ui::Button>> buttons;
    for (int i = 0; i < 2; ++i) {
        GameObject* go = ui::CreateUIObject("Button" + std::to_string(i), root->transform());
        RectOf(go)->SetSizeDelta({300, 150});
        // The centres are 400 apart and the buttons 150 high, so they cannot overlap and a tap
        // hits just one.
        RectOf(go)->SetAnchoredPosition({0, i == 0 ? 200.0f : -200.0f});
        go->AddComponent<ui::Image>();
        buttons.push_back(go->AddComponent<ui::Button>());
        // The label lies over its button and must not take the tap meant for it. Being the first
        // child, it is also the image that SetButtonText changes.
        ui::CreateUIObject("Label", go->transform())->AddComponent<ui::Image>()->raycastTarget = false;
    }
    // The order of this list gives the index for GetButton and for the callbacks.
    root->AddComponent<TestPopup>()->_btnList = buttons;
    return root;
}

class WindowTest : public ShellTest {
  protected:
    WindowTest() {
        // The last part of the path must equal the class name, as CreateWindow is given no other
        // hint.
        Templates::Register("GameWindow/TestGameWindow",
                            [] { return WindowTemplate<TestGameWindow>("TestGameWindow"); });
        Templates::Register("GameWindow/SevenDaysWindow",
                            [] { return WindowTemplate<SevenDaysWindow>("SevenDaysWindow"); });
        Templates::Register("GameWindow/SpecialStageWindow",
                            [] { return WindowTemplate<SpecialStageWindow>("SpecialStageWindow"); });
        Templates::Register("Maps/TestPopup", [] { return PopupTemplate(); });
    }

    // A pre-placed window or panel under the window container.
    template <typename T>
    T* Placed() {
        GameObject* go = ui::CreateUIObject(TypeNameOf(typeid(T)), shell.windowMgr->windowContainer.Get());
        auto* group = go->AddComponent<ui::CanvasGroup>();
        auto* window = go->AddComponent<T>();
        window->cg = group;
        // Switched off last, with cg already set: this is how a pre-placed window rests until Show
        // activates it.
        go->SetActive(false);
        return window;
    }
};

TEST_F(WindowTest, CreateWindowMakesANewWindowFromItsClassTemplateEveryTime) {
    TestGameWindow* first = shell.windowMgr->CreateWindow<TestGameWindow>();
    TestGameWindow* second = WindowMgr::Instance()->CreateWindow<TestGameWindow>();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->transform()->parent(), shell.windowMgr->windowContainer.Get());
    EXPECT_EQ(shell.windowMgr->windowContainer->childCount(), 2);
    // No template for the class: nothing is made.
    EXPECT_EQ(shell.windowMgr->CreateWindow<GameWindowBase>(), nullptr);
}

TEST_F(WindowTest, GameWindowOpensWithAFadeAndIsDestroyedAfterItsCloseFade) {
    Ref<TestGameWindow> window = shell.windowMgr->CreateWindow<TestGameWindow>();
    ASSERT_TRUE(window);
    // Switched off first, so that the next check proves Open activates the window itself.
    window->gameObject()->SetActive(false);
    window->Open();
    EXPECT_TRUE(window->gameObject()->activeSelf());
    EXPECT_FALSE(window->cg->interactable);
    EXPECT_FLOAT_EQ(window->cg->alpha(), 0);
    ASSERT_TRUE(window->openTw);

    // Half of the 0.2 s fade, where out-quad gives 1 - 0.5 * 0.5 = 0.75; a linear fade would be at
    // 0.5.
    Seconds(0.1);
    // Out-quad: three quarters of the way at half time.
    EXPECT_NEAR(window->cg->alpha(), 0.75f, 0.03f);
    EXPECT_FALSE(window->cg->interactable);
    Seconds(0.15);
    EXPECT_FLOAT_EQ(window->cg->alpha(), 1);
    EXPECT_TRUE(window->cg->interactable);
    EXPECT_FALSE(window->openTw);

    window->Close();
    EXPECT_FALSE(window->cg->interactable);
    ASSERT_TRUE(window->closeTw);
    Seconds(0.15);
    // The window has to outlive its fade; it is destroyed when the fade ends, not when Close is
    // called.
    ASSERT_TRUE(window);
    EXPECT_LT(window->cg->alpha(), 0.1f);
    Seconds(0.1);
    EXPECT_FALSE(window);
}

TEST_F(WindowTest, PreplacedWindowsAndPanelsFadeLinearlyAndCallBackAtTheEnd) {
    WindowBase* window = Placed<WindowBase>();
    PanelBase* panel = Placed<PanelBase>();
    int windowCalls = 0, panelCalls = 0;
    window->Show(true, WindowBase::kFadeTime, [&] { ++windowCalls; });
    panel->Show(true, PanelBase::kFadeTime, [&] { ++panelCalls; });
    EXPECT_TRUE(window->gameObject()->activeSelf());
    EXPECT_FALSE(window->cg->interactable);
    EXPECT_EQ(windowCalls, 0);

    // The window is at 0.1 / 0.2 = 0.5, while the panel's shorter 0.18 s already puts it at about
    // 0.56.
    Seconds(0.1);
    EXPECT_NEAR(window->cg->alpha(), 0.5f, 0.03f);
    EXPECT_NEAR(panel->cg->alpha(), 0.1f / 0.18f, 0.03f);
    Seconds(0.1);  // 0.2 s: both fades are over
    EXPECT_EQ(windowCalls, 1);
    EXPECT_EQ(panelCalls, 1);
    EXPECT_TRUE(window->cg->interactable);
    EXPECT_FLOAT_EQ(window->cg->alpha(), 1);

    // Showing a visible window fades it in again from alpha 0.
    window->Show();
    EXPECT_FLOAT_EQ(window->cg->alpha(), 0);
    // Lets this fade finish, so that hiding starts from full alpha and half time means 0.5.
    Seconds(0.25);

    window->Hide(true, 0.2f, [&] { ++windowCalls; });
    EXPECT_FALSE(window->cg->interactable);
    Seconds(0.1);
    EXPECT_NEAR(window->cg->alpha(), 0.5f, 0.03f);
    EXPECT_TRUE(window->gameObject()->activeSelf());
    Seconds(0.15);
    EXPECT_EQ(windowCalls, 2);
    EXPECT_FALSE(window->gameObject()->activeSelf());
    // Interaction is blocked during the fade alone; the hidden window rests with it switched on
    // again.
    EXPECT_TRUE(window->cg->interactable);
}

TEST_F(WindowTest, WithoutFadeTheCallbackRunsBeforeShowAndHideReturn) {
    WindowBase* window = Placed<WindowBase>();
    int calls = 0;
    // With the fade off the 0.2 s is ignored: no frame runs before the checks below.
    window->Show(false, 0.2f, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(window->cg->alpha(), 1);
    EXPECT_TRUE(window->cg->interactable);

    window->Hide(false, 0.2f, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    // At rest hidden: inactive, transparent, interactable.
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(window->cg->alpha(), 0);
    EXPECT_TRUE(window->cg->interactable);
}

TEST_F(WindowTest, LoadingPanelRunsItsInCallWhenOpaqueAndItsOutCallWhenHidden) {
    LoadingPanel* panel = ui().LoadingPanel.Get();
    ASSERT_TRUE(panel);
    // An alpha can never be -1, so a callback that did not run cannot pass for one that did.
    float alphaAtIn = -1;
    int outs = 0;
    panel->Show([&] { alphaAtIn = panel->cg->alpha(); }, [&] { ++outs; });
    Seconds(0.2);
    EXPECT_FLOAT_EQ(alphaAtIn, 1);
    EXPECT_EQ(outs, 0);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    // No Hide is called: the one Show carries the panel through fading in, the first callback,
    // fading out and the second callback.
    Seconds(0.2);
    EXPECT_EQ(outs, 1);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(WindowTest, FramesShowAndHideByActivation) {
    GameObject* go = ui::CreateUIObject("Frame", shell.canvas->transform());
    auto* frame = go->AddComponent<FrameBase>();
    frame->Hide();
    EXPECT_FALSE(go->activeSelf());
    frame->Show();
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(WindowTest, PopupButtonsRunTheActionsReadAtTapTime) {
    auto popupTemplate = Resources::Load<GameObject>("Maps/TestPopup");
    Ref<TestPopup> popup =
        Instantiate(popupTemplate.get(), shell.windowMgr->windowContainer.Get())->GetComponent<TestPopup>();
    ASSERT_TRUE(popup);
    std::vector<std::string> taps;
    // One action for two buttons.
    popup->Init(std::string("arg"), {[&] { taps.push_back("first"); }});
    // The popup woke during Instantiate, before it had any callbacks, and Init followed with the
    // argument already stored.
    EXPECT_EQ(popup->steps, (std::vector<std::string>{"awake:0", "init:arg"}));

    Tap(popup->GetButton(0)->gameObject());
    // Index 1 lies past the single action, so this tap does nothing and leaves the list as it was.
    Tap(popup->GetButton(1)->gameObject());
    EXPECT_EQ(taps, (std::vector<std::string>{"first"}));

    // The buttons were bound when the popup woke; they run whatever the list holds now.
    popup->Init(std::string("again"),
                {[&] { taps.push_back("new first"); }, [&] { taps.push_back("second"); }});
    // Tapped in reverse order, so the log shows that each button goes by its own index and not by
    // the order of taps.
    Tap(popup->GetButton(1)->gameObject());
    Tap(popup->GetButton(0)->gameObject());
    EXPECT_EQ(taps, (std::vector<std::string>{"first", "second", "new first"}));

    popup->SetButtonActive(1, false);
    EXPECT_FALSE(popup->GetButton(1)->gameObject()->activeSelf());
    auto sprite = std::make_shared<Sprite>();
    popup->SetButtonSprite(0, sprite);
    // A button's text is a picture: this sets the image of the button's first child, while
    // SetButtonSprite sets the button's own.
    popup->SetButtonText(0, sprite);
    EXPECT_EQ(popup->GetButton(0)->GetComponent<ui::Image>()->sprite(), sprite);
    EXPECT_EQ(
        popup->GetButton(0)->transform()->GetChild(0)->gameObject()->GetComponent<ui::Image>()->sprite(),
        sprite);
    // Indices outside the list change nothing.
    EXPECT_EQ(popup->GetButton(2), nullptr);
    popup->SetButtonActive(-1, false);
    popup->SetButtonSprite(5, sprite);

    popup->CloseWindow();
    Frame();
    EXPECT_FALSE(popup);
}

TEST_F(WindowTest, SevenDayAndSpecialStageWindowsFollowTheirBusEvents) {
    int ownOpens = 0;
    // The special stage window is opened through this link, so the replacement has to call Open
    // itself; the counter shows that it was used.
    ShellLinks::openSpecialStageWindow = [&](GameWindowBase& window) {
        ++ownOpens;
        window.Open();
    };
    EventMgr::Tigger(GameEvent::OpenSveneDayPanel);
    ASSERT_TRUE(ui().sevenDaysWindow);
    // The cast shows that the event made this very class and not just some game window.
    EXPECT_NE(dynamic_cast<SevenDaysWindow*>(ui().sevenDaysWindow.Get()), nullptr);
    EXPECT_TRUE(ui().sevenDaysWindow->openTw);
    EventMgr::Tigger(GameEvent::CloseSveneDayPanel);
    EXPECT_FALSE(ui().sevenDaysWindow);

    EventMgr::Tigger(GameEvent::OpenSpecialStagePanel);
    ASSERT_TRUE(ui().specialStageWindow);
    EXPECT_EQ(ownOpens, 1);
    EventMgr::Tigger(GameEvent::CloseSpecialStagePanel);
    EXPECT_FALSE(ui().specialStageWindow);
    // Both references are already empty, but no frame has run, so the two windows are still under
    // the container.
    EXPECT_EQ(shell.windowMgr->windowContainer->childCount(), 2);
}

}  // namespace

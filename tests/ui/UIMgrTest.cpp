/*
 * Exercises what game code asks of the UI manager: highlighting an element by name, debug toasts,
 * crossing animations and the no-network panel, together with the keyed tweens of a UI component.
 * Fakes take the place of the highlight controller and the debug panel and record what reaches
 * them, so a test can tell a forwarded call from a swallowed one. Several tests repeat the same
 * call after changing shared state, such as the debug switch or the scene-change flag, so the
 * order of their steps matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "engine/res/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "ui/UIComponentBase.h"

using namespace shelltest;

namespace {

// Records the calls instead of drawing anything; the list of targets also shows how often
// SetTarget was reached.
class FakeHighlight : public Behaviour, public IHighlightController {
  public:
    std::vector<ui::RectTransform*> targets;
    // Starts as the opposite of what the test expects, as the time below starts at 0 instead of
    // 0.5, so values that were never passed on cannot look right.
    bool pause = true;
    float time = 0;
    int clears = 0;
    void SetTarget(ui::RectTransform* target, bool pauseGame, float seconds) override {
        targets.push_back(target);
        pause = pauseGame;
        time = seconds;
    }
    void ClearTaget() override { ++clears; }
};

// Is both a panel, so that it fits the manager's debugPanel, and a console that keeps each line it
// is given.
class FakeDebugPanel : public PanelBase, public IDebugConsole {
  public:
    std::vector<std::string> lines;
    void AddConsole(const std::string& content) override { lines.push_back(content); }
};

class UIMgrTest : public ShellTest {
  protected:
    // A null parent means the canvas itself.
    GameObject* Element(const std::string& name, Transform* parent) {
        return ui::CreateUIObject(name, parent ? parent : shell.canvas->transform());
    }
};

TEST_F(UIMgrTest, InstanceIsTheUIMgrOfTheCanvas) {
    EXPECT_EQ(UIMgr::Instance(), shell.uiMgr);
    EXPECT_EQ(shell.canvas->name(), "Canvas");
}

TEST_F(UIMgrTest, HighlightFindsTheShallowestElementOfThatNameFirst) {
    auto* highlight = Element("Highlight", nullptr)->AddComponent<FakeHighlight>();
    ui().hightLightController = highlight;
    // Depth first would reach the deep one first: it sits under the first child.
    GameObject* branch = Element("Branch", nullptr);
    branch->transform()->SetSiblingIndex(0);
    GameObject* deep = Element("Deep", Element("Inner", branch->transform())->transform());
    // Renamed after it was made, so two elements now share the name and the search has to go by
    // the current one.
    deep->SetName("Target");
    GameObject* shallow = Element("Target", nullptr);

    ui().ShowHightLight("Target");
    ASSERT_EQ(highlight->targets.size(), 1u);
    EXPECT_EQ(highlight->targets[0], RectOf(shallow));
    EXPECT_FALSE(highlight->pause);
    EXPECT_FLOAT_EQ(highlight->time, 0.5f);

    // Nothing of that name, or an object that is no UI element: nothing happens.
    ui().ShowHightLight("Nowhere");
    GameObject* plain = GameObject::Create("Plain");
    plain->transform()->SetParent(shell.canvas->transform(), false);
    ui().ShowHightLight("Plain");
    // Still the one call from before: neither the unknown name nor the plain object, which has no
    // RectTransform, reached the controller.
    EXPECT_EQ(highlight->targets.size(), 1u);

    ui().HideHightLight();
    EXPECT_EQ(highlight->clears, 1);
}

// There is nothing to compare: the test passes when both calls return with no controller set.
TEST_F(UIMgrTest, HighlightWithoutAControllerDoesNothing) {
    Element("Target", nullptr);
    ui().ShowHightLight("Target");
    ui().HideHightLight();
}

TEST_F(UIMgrTest, DebugToastsOnlyWhileTheDebugSwitchIsOn) {
    GameObject* go = Element("DebugPanel", nullptr);
    auto* panel = go->AddComponent<FakeDebugPanel>();
    ui().debugPanel = panel;

    // This test has made no MainMgr yet, and that counts as the switch being off.
    ui().TipsDebug("hidden");
    EXPECT_EQ(ui().tipsContainer->childCount(), 0);
    EXPECT_TRUE(panel->lines.empty());

    // The switch is the main manager's (its start-up needs only a player record here).
    UserDataMgr::SetPlayerData(std::make_shared<PlayerData>());
    // The flag is static, so it is raised just for the creation of MainMgr and lowered again at
    // once.
    Loading::isInit = true;
    auto* main = GameObject::Create("MainMgr")->AddComponent<MainMgr>();
    Loading::isInit = false;
    // The manager exists now, but its showDebug is still at its default, which is off.
    ui().TipsDebug("still hidden");
    EXPECT_EQ(ui().tipsContainer->childCount(), 0);
    main->showDebug = true;
    ui().TipsDebug("shown");
    EXPECT_EQ(ui().tipsContainer->childCount(), 1);
    // The two earlier messages were dropped, not stored until the switch came on.
    EXPECT_EQ(panel->lines, std::vector<std::string>{"shown"});
}

TEST_F(UIMgrTest, CrossingAnimationIsTurnedAfterGoingBack) {
    // AnimatorTips gets the bare name and finds the template under this folder, so the path here
    // has to match the one it builds.
    Templates::Register("Maps/StageCross/TestCross", [] { return ui::CreateUIObject("TestCross"); });
    UserDataMgr::SetPlayerData(std::make_shared<PlayerData>());

    GameObject* forward = ui().AnimatorTips("TestCross");
    ASSERT_TRUE(forward);
    EXPECT_EQ(forward->transform()->parent(), ui().tipsContainer.Get());
    // The manager remembers the template it used, not the copy it placed in the container.
    EXPECT_EQ(ui().animator.Get(), Resources::Load<GameObject>("Maps/StageCross/TestCross").get());
    EXPECT_NEAR(Quaternion::Angle(forward->transform()->localRotation(), Quaternion::identity), 0, 1e-3);

    // From here a crossing counts as going back, and the same template comes out turned by 180
    // degrees about z.
    UserDataMgr::SetSceneChangeTrue();
    GameObject* back = ui().AnimatorTips("TestCross");
    EXPECT_NEAR(Quaternion::Angle(back->transform()->localRotation(), Quaternion::Euler(0, 0, 180)), 0, 1e-3);
    // Into the management scene: never turned.
    GameObject* management = ui().ShowManagementScene();
    ASSERT_TRUE(management);
    EXPECT_NEAR(Quaternion::Angle(management->transform()->localRotation(), Quaternion::identity), 0, 1e-3);

    // A missing template makes nothing.
    EXPECT_EQ(ui().AnimatorTips("Missing"), nullptr);
    // A failed lookup also clears the remembered template, so the previous one is not left behind.
    EXPECT_FALSE(ui().animator);
}

TEST_F(UIMgrTest, NamedTweensCompleteTheirPredecessorAndAllCompleteWhenDisabled) {
    GameObject* go = Element("Widget", nullptr);
    auto* widget = go->AddComponent<UIComponentBase>();
    auto* rect = RectOf(go);

    widget->AddTweener(TweenAnchorPosX(rect, 100, 1), "move");
    Seconds(0.1);
    // The key decides what is replaced, not the animated property: this y tween ends the x tween
    // because both are called "move".
    widget->AddTweener(TweenAnchorPosY(rect, 50, 1), "move");
    // The first tween jumped to its end when it was replaced.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 100);
    EXPECT_EQ(widget->twDict.size(), 1u);

    // Without a key, two tweens within one second share the time stamp.
    widget->AddTweener(TweenSizeDelta(rect, {300, 300}, 1));
    widget->AddTweener(TweenSizeDelta(rect, {10, 10}, 1));
    // One entry is "move" and the other is the second size tween, which replaced the first under
    // the shared stamp; otherwise there would be three.
    EXPECT_EQ(widget->twDict.size(), 2u);

    Seconds(0.1);
    widget->SetEnabled(false);
    // Disabling completes the tweens instead of just dropping them: after 0.1 s of 1 s, y and the
    // size jump to their end values.
    EXPECT_TRUE(widget->twDict.empty());
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 50);
    EXPECT_EQ(rect->sizeDelta(), (Vector2{10, 10}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(UIMgrTest, NoNetworkPanelIsShownUnderItsContainer) {
    EXPECT_FALSE(ui().noWifiPanelContainer->gameObject()->activeSelf());
    NoWifi* first = ui().ShowNoWifiPanel();
    // A second call adds another panel and does not reuse the first, hence the two children below.
    NoWifi* second = ui().ShowNoWifiPanel();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_TRUE(ui().noWifiPanelContainer->gameObject()->activeSelf());
    EXPECT_EQ(first->noWifiMode, NoWifiMode::Main);
    EXPECT_EQ(ui().noWifiPanelContainer->childCount(), 2);
    Frame();
    // The later one lies on top; either quits.
    Tap(second->btnRestartGame->gameObject());
    EXPECT_TRUE(Application::isQuitting());
}

}  // namespace

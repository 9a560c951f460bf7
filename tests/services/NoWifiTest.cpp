/*
 * Raises the no-network panel on a UI shell and checks what a tap on its restart button does in
 * each mode. The fixture builds the shell and loads the panel's template, and TapButton sends an
 * input tap at the button's place on screen, then runs frames. Outcomes are read from a callback
 * counter, the panel reference and the application's quitting flag. The reachability mode is
 * static state, so the fixture clears it when a test ends.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/net/Reachability.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/res/Resources.h"
#include "engine/ui/UI.h"
#include "services/NoWifi.h"
#include "services/ServicesTemplates.h"
#include "support/GameFixture.h"
#include "ui/ShellLinks.h"
#include "ui/ShellScene.h"
#include "ui/ShellTemplates.h"
#include "ui/UIMgr.h"

using namespace engine;

namespace {

// A loading screen's canvas: the panel's template and a container to raise it in.
class NoWifiTest : public test::GameTest {
  protected:
    NoWifiTest() {
        ShellLinks::Reset();
        RegisterShellTemplates();
        RegisterServicesTemplates();
        shell = BuildUIShell();
        panelTemplate = Resources::Load<GameObject>(ServicesTemplatePaths::NoWifiPanel).get();
        Frame();
    }
    ~NoWifiTest() override { Reachability::ClearMode(); }

    // Corners 0 and 2 are diagonal opposites, so half their sum is the button's centre, which
    // uiCamera turns into a screen point. The three frames let the tap be handled before the
    // caller checks anything. The panel must still exist when this is called.
    void TapButton(NoWifi* panel) {
        auto corners =
            dynamic_cast<ui::RectTransform*>(panel->btnRestartGame->transform())->GetWorldCorners();
        InputInjector::Tap(
            RectTransformUtility::WorldToScreenPoint(shell.uiCamera, (corners[0] + corners[2]) * 0.5f));
        Frames(3);
    }

    UIShell shell;
    GameObject* panelTemplate = nullptr;
};

TEST_F(NoWifiTest, TemplateCarriesThePanelAndItsButton) {
    ASSERT_TRUE(panelTemplate);
    auto* noWifi = panelTemplate->GetComponent<NoWifi>();
    ASSERT_TRUE(noWifi);
    ASSERT_TRUE(noWifi->btnRestartGame);
    EXPECT_EQ(noWifi->btnRestartGame->gameObject()->name(), "btnRestartGame");
}

TEST_F(NoWifiTest, LoadingModeRetriesOnlyOnceTheNetworkIsBack) {
    Reachability::SetMode(ReachabilityMode::NotReachable);
    int logins = 0;
    // A Ref rather than a raw pointer, so that it reads as false once the last tap has removed the
    // panel.
    Ref<NoWifi> panel =
        NoWifi::CreateForLoading(panelTemplate, shell.uiMgr->tipsContainer.Get(), [&] { ++logins; });
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->noWifiMode, NoWifiMode::Loading);
    Frame();

    // Still offline: the button starts nothing and the panel stays.
    TapButton(panel.Get());
    TapButton(panel.Get());
    EXPECT_EQ(logins, 0);
    EXPECT_TRUE(panel);
    EXPECT_FALSE(Application::isQuitting());

    Reachability::SetMode(ReachabilityMode::Reachable);
    TapButton(panel.Get());
    EXPECT_EQ(logins, 1);
    EXPECT_FALSE(panel);
}

TEST_F(NoWifiTest, LoadingModeRunsItsCallbackAndMainModeQuits) {
    int calls = 0;
    NoWifi* loading = NoWifi::Create(panelTemplate, shell.uiMgr->tipsContainer.Get(), NoWifiMode::Loading,
                                     [&] { ++calls; });
    Frame();
    TapButton(loading);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Application::isQuitting());
    // Unlike the panel from CreateForLoading, this one is still there after its callback ran, so
    // the test removes it before raising the next.
    Destroy(loading->gameObject());

    // What a failed backend request raises.
    NoWifi* main = shell.uiMgr->ShowNoWifiPanel(NoWifiMode::Main, [&] { ++calls; });
    Frame();
    TapButton(main);
    // Still 1: Main mode quits without running the callback it was given.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Application::isQuitting());
}

TEST_F(NoWifiTest, MissingTemplateMakesNoPanel) {
    EXPECT_EQ(NoWifi::Create(nullptr, nullptr, NoWifiMode::Main, nullptr), nullptr);
    shell.uiMgr->noWifiPanelTemplate = nullptr;
    EXPECT_EQ(shell.uiMgr->ShowNoWifiPanel(), nullptr);
}

}  // namespace

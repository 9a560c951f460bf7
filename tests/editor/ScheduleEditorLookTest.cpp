// The schedule panel and the debug console drawn under Xvfb: the panel at the right edge beside the
// opened stage, then slid out with only its tab left on screen.
#include <gtest/gtest.h>

#include <string>

#include "editor/debug/DebugTools.h"
#include "editor/schedule/SiteConfigComponent.h"
#include "editor/stage/StageEditor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "map/MapTools.h"
#include "support/HeadlessMatch.h"
#include "support/LookFixture.h"
#include "ui/UIMgr.h"

namespace {

// Joins the look fixture's picture capture to the headless match's stages and clock. The test
// presses buttons through onClick.Invoke, so the pictures show the result of the handlers and no
// pointer has to be moved.
class ScheduleEditorLook : public test::LookFixture<test::HeadlessMatch> {};

TEST_F(ScheduleEditorLook, ThePanelBesideTheStageAndTheConsoleAbove) {
    PutStages(StageType::NormalThreeStar,
              {MakeStage(9001, StageType::NormalThreeStar, {{0, -5, 0}, {3, 5, 3}, {9, 8, -2}})});
    auto* editor = engine::GameObject::Create("StageEditor")->AddComponent<StageEditor>();
    editor->BuildWindows(UIMgr::Instance()->transform());
    editor->showMap = [](bool shown) { MapTools::SetMapShown(shown); };
    ASSERT_TRUE(PlaceDebugTools(*UIMgr::Instance()));
    editor->EnterEditorMode(9001);
    SiteConfigComponent& panel = *editor->siteConfig;
    // Both rows start empty: the first takes shot 1 and an event, and the second takes the next
    // free shot, so the picture shows filled rows beside empty ones.
    panel._roundButtons[0]->onClick.Invoke();
    panel._eventButtons[0]->onClick.Invoke();
    panel._roundButtons[1]->onClick.Invoke();
    for (int i = 0; i < 3; ++i)
        UIMgr::Instance()->TipsDebug("debug line " + std::to_string(i));
    RunSeconds(1);

    test::Picture shown = capture.Shot("schedule_panel_shown");
    ASSERT_FALSE(shown.empty());

    panel.OnSwitchBtnClick();
    RunSeconds(0.2);
    // The comparison is exact, so the slide has to be over after 0.2 seconds and land on its end
    // value, 500 to the right of _showPos, not just near it.
    EXPECT_EQ(engine::ui::RectOf(panel.gameObject())->anchoredPosition().x, panel._showPos.x + 500);
    // The choice made before the slide is still held while the panel is out.
    EXPECT_EQ(panel.ButtonText(SiteConfigComponent::CacahType::ROUND, 0), "第1杆");
    EXPECT_FALSE(capture.Shot("schedule_panel_hidden").empty());
}

}  // namespace

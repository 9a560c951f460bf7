// The three-star pre-stage window on the shipped tables: its title, its task rows with the stars
// earned, the row of the group's levels towards the reward box; the task texts of both kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/UserDataMgr.h"
#include "engine/ui/graphics/Text.h"
#include "map/popups/MapUIMgr.h"
#include "map/popups/normalThreeStarStageWindow.h"
#include "map/templates/MapTemplatePaths.h"
#include "stages/windows/stageTaskSlot.h"
#include "support/LogCapture.h"
#include "support/ScriptedMatch.h"

namespace {

using State = StageBoxSlotState;

// Opens the three-star pre-stage window through the map's popup manager and compares what it draws
// with known levels. Stored stars are set before the window opens, because the task rows and level
// slots are read from it as it stands after opening. The second test reuses one task row and feeds
// it codes directly.
class PreStageWindowTest : public test::ScriptedMatch {
  protected:
    // Returns null when the popup is missing or of another type. The two frames let the window
    // fill its rows before a test reads them.
    normalThreeStarStageWindow* Open(int level) {
        auto* popup = MapUIMgr::Instance()->PopupWindow(MapTemplatePaths::NormalThreeStarStageWindow,
                                                        std::to_string(level), {nullptr, nullptr});
        Frames(2);
        return dynamic_cast<normalThreeStarStageWindow*>(popup);
    }
    // Stay is looked at first, so a slot with both marks active counts as Now. With neither mark
    // active it is NotFinish.
    static State StateOf(const ContinuitySlot& slot) {
        if (slot.Stay->activeSelf()) return State::Now;
        return slot.Finish->activeSelf() ? State::Finish : State::NotFinish;
    }
};

TEST_F(PreStageWindowTest, TheTitleTheTasksAndTheRowTowardsTheBox) {
    struct Case {
        int level;
        std::vector<int> ids;
        std::vector<State> states;
        int boxStage;
    };
    // Level 7 lies inside its row, so 6 is finished, 7 is current and the box stands at stage 2.
    // Level 10 shows the row 11 to 14 without being in it, so no slot is current and the box is at
    // 0.
    const std::vector<Case> cases = {
        {7, {6, 7, 8, 9}, {State::Finish, State::Now, State::NotFinish, State::NotFinish}, 2},
        {10, {11, 12, 13, 14}, {State::NotFinish, State::NotFinish, State::NotFinish, State::NotFinish}, 0},
    };
    UserDataMgr::SetNormalStar(7, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        normalThreeStarStageWindow* window = Open(c.level);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->_title->text(), "Stage    " + std::to_string(c.level));
        ASSERT_EQ(window->BoxSlotCtl.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(window->BoxSlotCtl[i]->NodeID, c.ids[i]);
            EXPECT_EQ(window->BoxSlotCtl[i]->NodeID_Text->text(), std::to_string(c.ids[i]));
            EXPECT_EQ(StateOf(*window->BoxSlotCtl[i]), c.states[i]) << "slot " << i;
        }
        EXPECT_EQ(window->ShowBox_Anim->GetInteger("Stage"), c.boxStage);
        // Closes the window and runs a frame before the next level's popup is opened.
        window->CloseWindow();
        Frames(1);
    }

    // Level 7's tasks "1", "2,2", "3", with the two stars it has earned.
    normalThreeStarStageWindow* window = Open(7);
    ASSERT_NE(window, nullptr);
    std::vector<std::string> texts;
    std::vector<bool> stars;
    // Skips children without the task component and inactive rows, so just the visible tasks are
    // compared.
    for (int i = 0; i < window->TaskList->childCount(); ++i)
        if (auto* row = window->TaskList->GetChild(i)->GetComponent<stageTaskSlot>();
            row && row->gameObject()->activeSelf()) {
            texts.push_back(row->text_msg->text());
            stars.push_back(row->star->activeSelf());
        }
    EXPECT_EQ(texts, (std::vector<std::string>{"清空台面", "剩余生命不少于2", stageTaskSlot::kAllCombo}));
    // Two earned stars light the first two rows and leave the third dark.
    EXPECT_EQ(stars, (std::vector<bool>{true, true, false}));
}

TEST_F(PreStageWindowTest, TaskCodesOfBothKinds) {
    normalThreeStarStageWindow* window = Open(7);
    ASSERT_NE(window, nullptr);
    auto* row = window->TaskList->GetChild(0)->GetComponent<stageTaskSlot>();
    ASSERT_NE(row, nullptr);
    struct Case {
        StageType type;
        std::string code;
        std::string text;  // empty: the text stays as it was
        bool logged;
    };
    // The same leading number means different tasks by stage type: "2,3" is a lives task for
    // three-star stages, while "2,5" asks for five combos against the AI. A three-star "2" without
    // its number logs an error, whereas AI code "5" leaves the text alone silently.
    const std::vector<Case> cases = {
        {StageType::NormalThreeStar, "1", "清空台面", false},
        {StageType::NormalThreeStar, "2,3", "剩余生命不少于3", false},
        {StageType::NormalThreeStar, "2", "", true},
        {StageType::AI, "1,4", "完成4次进球", false},
        {StageType::AI, "2,5", "完成5次连杆", false},
        {StageType::AI, "3", "白球不落袋", false},
        {StageType::AI, "4", "赢得此局", false},
        {StageType::AI, "5", "", false},
        {StageType::AI, "7,1", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A marker text written before Init shows whether Init touched the label at all.
        const std::string before = "before";
        row->text_msg->SetText(before);
        test::LogCapture log;
        row->Init(c.type, c.code, false);
        EXPECT_EQ(row->text_msg->text(), c.text.empty() ? before : c.text);
        EXPECT_EQ(log.Count(engine::LogLevel::Error) > 0, c.logged);
    }
}

}  // namespace

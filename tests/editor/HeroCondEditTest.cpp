// The hero-condition composer: what the JSON holds for the chosen dropdown values, and which controls
// each condition leaves usable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/special/HeroCondEdit.h"
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "support/EngineFixture.h"

namespace {

// (The suite is named after the composer, ::HeroCondEdit.)
class HeroCondEdit : public test::EngineTest {
  protected:
    // Gives the composer just a canvas and an event system, with no game around it. It is created
    // hidden, so the click on its button is needed to wake it before a test uses the controls.
    void SetUp() override {
        engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::CanvasScaler>();
        canvas->AddComponent<engine::ui::GraphicRaycaster>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        edit = ::HeroCondEdit::Create(canvas->transform());
        edit->toggleButton->onClick.Invoke();  // shown: it wakes
        Frame();
    }
    ::HeroCondEdit* edit = nullptr;
};

// One choice: a dropdown's index ('c' condition, 's' sub-condition, 'b' pocket) or the number's text.
struct Step {
    // The letter 'n' marks the number field; it is the one kind of step that uses text and leaves
    // index unread.
    char control;
    int index = 0;
    const char* text = "";
};
Step C(int i) {
    return {'c', i};
}
Step S(int i) {
    return {'s', i};
}
Step B(int i) {
    return {'b', i};
}
Step N(const char* text) {
    return {'n', 0, text};
}

// Sets a control as a user's choice would. The JSON has to follow at once, since the tests read it
// without running a frame in between.
void Apply(::HeroCondEdit& e, const Step& step) {
    switch (step.control) {
        case 'c':
            e.dropdownCond->SetValue(step.index);
            break;
        case 's':
            e.dropdownSubCond->SetValue(step.index);
            break;
        case 'b':
            e.dropdownBag->SetValue(step.index);
            break;
        // Any letter other than c, s and b ends up at the number field.
        default:
            e.inputNumber->SetText(step.text);
    }
}

// One row of the table: the steps to apply, then the values expected in the JSON, then which
// controls should still be usable.
struct Case {
    const char* name;
    std::vector<Step> steps;
    int subType;
    int ballNumber;
    std::vector<int> bags;
    bool subUsable, bagUsable, numberUsable;
};

TEST_F(HeroCondEdit, TheJsonAndTheUsableControlsFollowTheChoices) {
    ASSERT_TRUE(edit->gameObject()->activeSelf());
    ASSERT_EQ(edit->dropdownCond->options.size(), 11u);
    ASSERT_EQ(edit->dropdownBag->options.size(), 7u);
    // Conditions 2 "空心入袋", 3 "不移动球", 5 "进球袋", 9 "一杆进多球"; pockets 1 "左下", 6 "右上".
    const Case cases[] = {
        {"start: win", {}, 0, 0, {}, false, false, false},
        {"空心入袋 from None", {C(2)}, 1, 0, {}, true, true, true},
        {"一杆进多球 clears", {C(2), N("7"), B(6), C(9)}, 0, 0, {}, false, false, false},
        {"右上", {C(5), B(6)}, 1, 0, {5}, true, true, true},
        {"左下", {C(5), B(1)}, 1, 0, {0}, true, true, true},
        {"任意 again", {C(5), B(3), B(0)}, 1, 0, {}, true, true, true},
        {"不移动球 takes no pocket", {C(5), B(3), C(3)}, 1, 0, {}, true, false, true},
        {"任意纯色球 has no number", {C(2), S(1)}, 2, 0, {}, true, true, false},
        {"a number", {C(2), N("12")}, 1, 12, {}, true, true, true},
        {"no number", {C(2), N("12"), N("1-")}, 1, 0, {}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One composer serves all the cases, so it is reset here; otherwise a choice left by one
        // case could carry over into the next.
        edit->dropdownCond->SetValue(0);  // back to the start
        edit->Awake();
        for (const Step& step : c.steps)
            Apply(*edit, step);
        auto json = engine::ParseJson(edit->input_json->text());
        ASSERT_TRUE(json);
        // The value is the sub-condition's index plus one: left alone it gives 1, and S(1) gives
        // 2. It is 0 where the condition takes no sub-condition, as at the start or after C(9).
        EXPECT_EQ((*json)["SubType"], c.subType);
        // Text that is not a whole number counts as 0, so "1-" wipes out the 12 entered before it.
        EXPECT_EQ((*json)["BallNumber"], c.ballNumber);
        // Pocket index 0 means any pocket and gives an empty list; the others are stored one
        // lower, so index 6 gives [5] and index 1 gives [0].
        EXPECT_EQ((*json)["BagTypeList"], engine::Json(c.bags));
        EXPECT_EQ((*json)["Value"], "1");
        EXPECT_EQ(edit->dropdownSubCond->interactable(), c.subUsable);
        EXPECT_EQ(edit->dropdownBag->interactable(), c.bagUsable);
        EXPECT_EQ(edit->inputNumber->interactable(), c.numberUsable);
        EXPECT_TRUE(edit->dropdownCond->interactable());
        EXPECT_FALSE(edit->inputValue->interactable());
        // A cleared pocket and number show their first option and "0".
        if (c.bags.empty()) {
            // Checks the control as well as the JSON: C(5), B(3), C(3) must put the dropdown back
            // from 3 to 0.
            EXPECT_EQ(edit->dropdownBag->value(), 0);
        }
        if (!c.subUsable) {
            // The 7 typed before C(9) must not stay visible in a field that can no longer be
            // edited.
            EXPECT_EQ(edit->inputNumber->text(), "0");
        }
    }
}

TEST_F(HeroCondEdit, TheJsonIsIndentedWithEnumsAsNumbers) {
    Apply(*edit, C(5));
    Apply(*edit, B(6));
    // Compared as whole text, so field order and indentation count too. The condition is stored
    // one above its index, 5 as 6, while the pocket is stored one below, 6 as 5.
    EXPECT_EQ(edit->input_json->text(),
              "{\n"
              "  \"CondType\": 6,\n"
              "  \"SubType\": 1,\n"
              "  \"BagTypeList\": [\n"
              "    5\n"
              "  ],\n"
              "  \"BallNumber\": 0,\n"
              "  \"Value\": \"1\",\n"
              "  \"Finish\": 0,\n"
              "  \"State\": 0\n"
              "}");
    // SetUp left the composer open, so a single toggle closes it.
    edit->Toggle();
    EXPECT_FALSE(edit->gameObject()->activeSelf());
}

}  // namespace

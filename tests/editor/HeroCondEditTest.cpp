// The hero-condition composer: what the JSON holds for the chosen dropdown values, and which controls
// each condition leaves usable.
#include <gtest/gtest.h>

#include <functional>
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

struct Case {
    const char* name;
    std::function<void(::HeroCondEdit&)> act;
    int subType;
    int ballNumber;
    std::vector<int> bags;
    bool subUsable, bagUsable, numberUsable;
};

void Cond(::HeroCondEdit& e, int i) {
    e.dropdownCond->SetValue(i);
}
void Bag(::HeroCondEdit& e, int i) {
    e.dropdownBag->SetValue(i);
}

TEST_F(HeroCondEdit, TheJsonAndTheUsableControlsFollowTheChoices) {
    ASSERT_TRUE(edit->gameObject()->activeSelf());
    ASSERT_EQ(edit->dropdownCond->options.size(), 11u);
    ASSERT_EQ(edit->dropdownBag->options.size(), 7u);
    // Indices: condition 2 "空心入袋", 3 "不移动球", 5 "进球袋", 9 "一杆进多球"; pocket 1 "左下", 6 "右上".
    const Case cases[] = {
        {"start: win", [](::HeroCondEdit&) {}, 0, 0, {}, false, false, false},
        {"空心入袋 from None", [](::HeroCondEdit& e) { Cond(e, 2); }, 1, 0, {}, true, true, true},
        {"一杆进多球 clears pocket and number",
         [](::HeroCondEdit& e) {
             Cond(e, 2);
             e.inputNumber->SetText("7");
             Bag(e, 6);
             Cond(e, 9);
         },
         0,
         0,
         {},
         false,
         false,
         false},
        {"右上",
         [](::HeroCondEdit& e) {
             Cond(e, 5);
             Bag(e, 6);
         },
         1,
         0,
         {5},
         true,
         true,
         true},
        {"左下",
         [](::HeroCondEdit& e) {
             Cond(e, 5);
             Bag(e, 1);
         },
         1,
         0,
         {0},
         true,
         true,
         true},
        {"任意 again",
         [](::HeroCondEdit& e) {
             Cond(e, 5);
             Bag(e, 3);
             Bag(e, 0);
         },
         1,
         0,
         {},
         true,
         true,
         true},
        {"不移动球 takes no pocket",
         [](::HeroCondEdit& e) {
             Cond(e, 5);
             Bag(e, 3);
             Cond(e, 3);
         },
         1,
         0,
         {},
         true,
         false,
         true},
        {"任意纯色球 has no number",
         [](::HeroCondEdit& e) {
             Cond(e, 2);
             e.dropdownSubCond->SetValue(1);
         },
         2,
         0,
         {},
         true,
         true,
         false},
        {"a number",
         [](::HeroCondEdit& e) {
             Cond(e, 2);
             e.inputNumber->SetText("12");
         },
         1,
         12,
         {},
         true,
         true,
         true},
        {"no number",
         [](::HeroCondEdit& e) {
             Cond(e, 2);
             e.inputNumber->SetText("12");
             e.inputNumber->SetText("1-");
         },
         1,
         0,
         {},
         true,
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->dropdownCond->SetValue(0);  // back to the start
        edit->Awake();
        c.act(*edit);
        auto json = engine::ParseJson(edit->input_json->text());
        ASSERT_TRUE(json);
        EXPECT_EQ((*json)["SubType"], c.subType);
        EXPECT_EQ((*json)["BallNumber"], c.ballNumber);
        EXPECT_EQ((*json)["BagTypeList"], engine::Json(c.bags));
        EXPECT_EQ((*json)["Value"], "1");
        EXPECT_EQ(edit->dropdownSubCond->interactable(), c.subUsable);
        EXPECT_EQ(edit->dropdownBag->interactable(), c.bagUsable);
        EXPECT_EQ(edit->inputNumber->interactable(), c.numberUsable);
        EXPECT_TRUE(edit->dropdownCond->interactable());
        EXPECT_FALSE(edit->inputValue->interactable());
        // A cleared pocket and number show their first option and "0".
        if (c.bags.empty()) {
            EXPECT_EQ(edit->dropdownBag->value(), 0);
        }
        if (!c.subUsable) {
            EXPECT_EQ(edit->inputNumber->text(), "0");
        }
    }
}

TEST_F(HeroCondEdit, TheJsonIsIndentedWithEnumsAsNumbers) {
    Cond(*edit, 5);
    Bag(*edit, 6);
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
    edit->Toggle();
    EXPECT_FALSE(edit->gameObject()->activeSelf());
}

}  // namespace

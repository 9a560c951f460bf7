/*
 * Drives sliders, toggles, scroll views, input fields and a dropdown with injected pointer and key
 * input, then compares their state and the events they report. The controls are assembled from
 * bare elements and their parts are wired by hand through fields. Results can be read right after
 * Tap, while drags, typed text and keys sent through InputInjector need frames to run first. The
 * scroll tests share a fixture whose 400 high view lies over 1600 high content, which leaves 1200
 * px to scroll.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UITestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Scrollbar.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "engine/ui/graphics/Mask.h"
#include "engine/ui/graphics/Text.h"

using namespace uitest;

namespace {

class ControlsTest : public UITest {
  protected:
    // A horizontal slider 600 wide: background, fill area with fill, handle area with a 40 x 40 handle.
    Slider* MakeSlider(Vector2 position = {}) {
        GameObject* go = Element("Slider", nullptr, {600, 40}, position);
        go->AddComponent<Image>();
        GameObject* fillArea = Element("Fill Area", go->transform(), {0, 0});
        // The area takes the full size of the slider, so an anchor of 0 to 1 inside it spans the
        // whole 600 px track.
        StretchToParent(RectOf(fillArea));
        GameObject* fill = Element("Fill", fillArea->transform(), {0, 0});
        fill->AddComponent<Image>();
        GameObject* handleArea = Element("Handle Slide Area", go->transform(), {0, 0});
        StretchToParent(RectOf(handleArea));
        GameObject* handle = Element("Handle", handleArea->transform(), {40, 40});
        handle->AddComponent<Image>();
        auto* slider = go->AddComponent<Slider>();
        slider->fillRect = RectOf(fill);
        slider->handleRect = RectOf(handle);
        // The two rects are assigned after the component was added, so the fill and handle are
        // placed here by hand for the starting value.
        slider->UpdateVisuals();
        return slider;
    }

    Toggle* MakeToggle(const std::string& name, Vector2 position, ToggleGroup* group) {
        Image* background = ImageElement(name, nullptr, {100, 100}, position);
        Image* check = ImageElement("Checkmark", background->transform(), {60, 60});
        auto* toggle = background->gameObject()->AddComponent<Toggle>();
        // The checkmark is the graphic that shows the state: its alpha is 1 while the toggle is on
        // and 0 while it is off.
        toggle->graphic = check;
        toggle->SetGroup(group);
        return toggle;
    }
};

// Stands for a game component beside the slider that hears the release.
struct ReleaseListener : Behaviour, IPointerUpHandler {
    // Has to be set before the first release, since OnPointerUp uses it without a null check. The
    // log belongs to the test and must outlive the input.
    std::vector<std::string>* log = nullptr;
    void OnPointerUp(PointerEventData&) override { log->push_back("release"); }
};

TEST_F(ControlsTest, SliderDraggedToTheRightEndRisesAndReportsTheRelease) {
    Slider* slider = MakeSlider();
    slider->SetMaxValue(100);
    std::vector<std::string> log;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) {
        values.push_back(v);
        log.push_back("value");
    });
    // The listener sits on the slider's own object, so one release has to reach both components.
    // Sharing the log with the value listener shows that the release comes after the last value.
    slider->gameObject()->AddComponent<ReleaseListener>()->log = &log;

    Vector2 left = ScreenCenter(slider) - Vector2(300, 0);
    // Seven steps of 100 px start at the left edge of a 600 px track, so the last one ends 100 px
    // beyond the right end. The value is clamped to 100 there and must not be reported again,
    // because each reported value has to be greater than the one before.
    InputInjector::Drag(left, left + Vector2(700, 0), 7);
    Frames(9);

    ASSERT_GE(values.size(), 5u);
    for (size_t i = 1; i < values.size(); ++i)
        EXPECT_GT(values[i], values[i - 1]);
    EXPECT_FLOAT_EQ(values.back(), 100);
    EXPECT_FLOAT_EQ(slider->value(), 100);
    EXPECT_EQ(log.back(), "release");
    EXPECT_EQ(std::count(log.begin(), log.end(), "release"), 1);
    // The handle and the fill follow the value.
    EXPECT_EQ(RectOf(slider->handleRect.Get())->anchorMin(), Vector2(1, 0));
    // The fill grows by its upper anchor: at the maximum value the anchor's x is 1, the full width
    // of the fill area.
    EXPECT_EQ(slider->fillRect->anchorMax(), Vector2(1, 1));
}

TEST_F(ControlsTest, SliderPressJumpsToThePointerAndRespectsSettings) {
    Slider* slider = MakeSlider();
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // The centre is 300 px from the left end, so this is 360 of 600 px, or 0.6 of the range 0 to
    // 10.
    Tap(ScreenCenter(slider) + Vector2(60, 0));  // 60 % of the way
    EXPECT_FLOAT_EQ(slider->value(), 6);

    slider->SetDirection(Slider::Direction::RightToLeft);
    // 150 px left of the centre is 450 of 600 px from the right end. That is 7.5 on the range of
    // 10, and whole numbers turn it into 8.
    Tap(ScreenCenter(slider) + Vector2(-150, 0));
    EXPECT_FLOAT_EQ(slider->value(), 8) << "reversed: 75 % from the right";

    slider->SetInteractable(false);
    // With the direction reversed, this spot lies near the low end, so a tap that got through
    // would pull the value far below 8.
    Tap(ScreenCenter(slider) + Vector2(290, 0));
    EXPECT_FLOAT_EQ(slider->value(), 8);

    // Being not interactable stops pointer input only; setting the value from code still works and
    // is still clamped.
    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->value(), 10) << "clamped to the range";
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
}

// A control keeps the canvas groups above it between frames: every change of a group, of the
// groups present or of the hierarchy shows in its next answer, as a walk up the parents gives it.
TEST_F(ControlsTest, InteractableFollowsEveryChangeOfTheGroupsAbove) {
    int clicks = 0;
    GameObject* outer = Element("Outer", nullptr, {800, 800});
    GameObject* inner = Element("Inner", outer->transform(), {600, 600});
    GameObject* other = Element("Other", nullptr, {800, 800});
    Button* button = ButtonElement("Button", inner->transform(), {200, 100}, {}, clicks);
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    auto* otherGroup = other->AddComponent<CanvasGroup>();
    // Switched off from the start, so that moving the button below this panel is enough to block
    // it in the later steps.
    otherGroup->interactable = false;
    CanvasGroup* innerGroup = nullptr;

    // One change and the answer expected right after it. The steps build on each other: each
    // starts from the state the previous one left, so they can't be reordered or run singly.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool interactable;
    };
    const Step steps[] = {
        {"groups that allow", [] {}, true},
        {"outer group switched off", [&] { outerGroup->interactable = false; }, false},
        {"outer group disabled", [&] { outerGroup->SetEnabled(false); }, true},
        {"outer group enabled again", [&] { outerGroup->SetEnabled(true); }, false},
        {"inner group ignores its parents",
         [&] {
             // Assigned through the reference capture when this step runs. The following steps
             // dereference innerGroup and therefore have to come after it.
             innerGroup = inner->AddComponent<CanvasGroup>();
             innerGroup->ignoreParentGroups = true;
         },
         true},
        {"inner group switched off", [&] { innerGroup->interactable = false; }, false},
        {"inner group switched on", [&] { innerGroup->interactable = true; }, true},
        {"inner group destroyed: it counts until the end of the frame", [&] { Destroy(innerGroup); }, true},
        {"inner group gone", [&] { Frame(); }, false},
        {"moved under the other panel", [&] { button->transform()->SetParent(other->transform()); }, false},
        {"moved to the canvas", [&] { button->transform()->SetParent(canvasObject->transform()); }, true},
        {"its panel moved under the outer one",
         [&] {
             // The inner panel has no group of its own any more, so after both moves the nearest
             // group above the button is the one on the other panel, which is off.
             button->transform()->SetParent(inner->transform());
             inner->transform()->SetParent(other->transform());
         },
         false},
        {"the other panel destroyed with its group",
         [&] {
             // The inner panel leaves first, so that the button is no longer below the other panel
             // when that is destroyed.
             inner->transform()->SetParent(canvasObject->transform());
             DestroyImmediate(other);
         },
         true},
    };
    for (const Step& step : steps) {
        step.change();
        // No frame runs between the change and the question, except in the step that calls Frame
        // itself. The button's own answer and the static query must agree, so a stale remembered
        // group shows up at once.
        EXPECT_EQ(button->IsInteractable(), step.interactable) << step.what;
        EXPECT_EQ(CanvasGroup::GroupsAllowInteraction(button->gameObject()), step.interactable) << step.what;
    }
    // The shown state follows at the end of the frame.
    outerGroup->interactable = false;
    // The outer group is enabled and off, so this move puts a blocking group above the button
    // again.
    button->transform()->SetParent(outer->transform());
    Frame();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
}

TEST_F(ControlsTest, ToggleGroupWithoutSwitchOffKeepsOneOn) {
    GameObject* groupGo = Element("Group", nullptr, {10, 10});
    auto* group = groupGo->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", {-200, 0}, group);
    Toggle* b = MakeToggle("B", {0, 0}, group);
    Toggle* c = MakeToggle("C", {200, 0}, group);
    std::vector<std::string> changes;
    // The init capture gives each listener its own copy of the name. An entry reads as name and
    // new state, such as "a+" for A going on.
    for (auto [t, n] : {std::pair{a, "a"}, {b, "b"}, {c, "c"}})
        t->onValueChanged.AddListener(
            [&changes, n = std::string(n)](bool on) { changes.push_back(n + (on ? "+" : "-")); });

    Frame();  // the group starts: the first toggle goes on
    EXPECT_TRUE(a->isOn());
    EXPECT_EQ(group->ActiveToggles().size(), 1u);

    Tap(ScreenCenter(b));
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(c->isOn());

    Tap(ScreenCenter(b));
    EXPECT_TRUE(b->isOn()) << "clicking the one that is on keeps it on";
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{b});
    // "a+" comes from the start of the group, "a-" and "b+" from the first tap on B, with the old
    // toggle reported before the new one. The second tap on B changes nothing and adds no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"a+", "a-", "b+"}));
    // The checkmark shows the state.
    EXPECT_FLOAT_EQ(b->graphic->canvasRenderer().GetAlpha(), 1);
    EXPECT_FLOAT_EQ(a->graphic->canvasRenderer().GetAlpha(), 0);

    // The same tap that B ignored a moment ago now turns it off and leaves the group with none on.
    group->allowSwitchOff = true;
    Tap(ScreenCenter(b));
    EXPECT_FALSE(group->AnyTogglesOn());
}

// Adds a vertical scroll view with one button row at the top of its content, and records each
// vertical position the view reports.
class ScrollRectTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        Image* view = ImageElement("Scroll View", nullptr, {400, 400});
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        GameObject* contentGo = Element("Content", view->transform(), {400, 1600});
        content = RectOf(contentGo);
        // Anchors and pivot are at the top centre, so an anchored y of 0 shows the top of the
        // content and y grows as the content moves up. The largest y inside the bounds is 1600 -
        // 400 = 1200.
        content->SetAnchorsAndSize({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {400, 1600}, {0, 0});
        scroll->content = content;
        scroll->horizontal = false;
        Button* row = ButtonElement("Row", contentGo->transform(), {400, 100}, {}, rowClicks);
        // The row covers the top 100 px of the view, from 100 to 200 px above its centre. A point
        // 150 px above the centre therefore hits the middle of the row.
        RectOf(row)->SetAnchorsAndSize({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {400, 100}, {0, 0});
        scroll->onValueChanged.AddListener([this](Vector2 v) { reported.push_back(v.y); });
        // The tests begin from a view that has already run one frame with its content in place.
        Frame();
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int rowClicks = 0;
    std::vector<float> reported;
};

TEST_F(ScrollRectTest, NormalizedPositionAfterADragAndAfterInertiaSettles) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    Vector2 start = ScreenCenter(scroll) + Vector2(0, 150);  // on the first row
    // Twelve steps of 10 px upwards. The content follows by 110 px, and the normalized position
    // falls from 1 to 1 - 110 / 1200, about 0.908.
    InputInjector::Drag(start, start + Vector2(0, 120), 12);
    Frames(13);
    float moved = content->anchoredPosition().y;
    EXPECT_NEAR(moved, 110, 1e-3f) << "all but the 10 px drag threshold";
    float afterDrag = scroll->verticalNormalizedPosition();
    EXPECT_NEAR(afterDrag, 1 - moved / 1200, 1e-4f);
    EXPECT_GT(scroll->velocity().y, 0) << "the release keeps the drag's speed";

    // Enough frames for the inertia to die out. The velocity has to reach exactly zero, and the
    // content has to stop short of the bottom, where the position would be 0.
    Frames(600);
    float settled = scroll->verticalNormalizedPosition();
    EXPECT_LT(settled, afterDrag);
    EXPECT_GT(settled, 0);
    EXPECT_EQ(scroll->velocity(), Vector2::zero);
    ASSERT_FALSE(reported.empty());
    EXPECT_FLOAT_EQ(reported.back(), settled);
    // Further frames must not shift content that has come to rest.
    Frames(10);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), settled);
    EXPECT_EQ(rowClicks, 0) << "a drag over a button does not click it";
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAndClampedStaysInside) {
    Vector2 start = ScreenCenter(scroll);
    // The content is already at its top, so each of the four 50 px steps stretches it past the
    // edge and makes y negative. The limit of -190 below is the 200 px of pointer travel less the
    // 10 px threshold, which content without resistance would reach.
    InputInjector::Drag(start, start - Vector2(0, 200), 4);  // pull down past the top
    Frames(5);
    EXPECT_LT(content->anchoredPosition().y, 0);
    EXPECT_GT(content->anchoredPosition().y, -190) << "overstretching moves less than the pointer";
    Frames(120);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);

    // The same drag again, but now the content may not leave its bounds, so y stays at 0 without
    // any time to spring back.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    InputInjector::Drag(start, start - Vector2(0, 200), 4);
    Frames(6);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

TEST_F(ScrollRectTest, SettingTheNormalizedPositionMovesTheContent) {
    // Position 0 is the bottom and 1 the top, so y is (1 - position) * 1200: 0 gives 1200 and 0.5
    // gives 600.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 1200, 1e-2f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-2f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.5f, 1e-4f);
}

TEST_F(ScrollRectTest, TapOnARowStillClicks) {
    // Press and release at one spot start no drag, so the scroll view above the row in the
    // hierarchy does not take the click away.
    Tap(ScreenCenter(scroll) + Vector2(0, 150));
    EXPECT_EQ(rowClicks, 1);
}

TEST_F(ScrollRectTest, ScrollbarFollowsAndDrivesTheView) {
    Image* bar = ImageElement("Scrollbar", nullptr, {20, 400}, {250, 0});
    Image* handle = ImageElement("Handle", bar->transform(), {0, 0});
    auto* scrollbar = bar->gameObject()->AddComponent<Scrollbar>();
    scrollbar->handleRect = RectOf(handle);
    // Value 1 lies at the top with this direction, which matches the view's normalized position of
    // 1 at the top.
    scrollbar->SetDirection(Scrollbar::Direction::BottomToTop);
    scroll->verticalScrollbar = scrollbar;
    Frame();
    // The handle's share is the visible part of the content: 400 / 1600 = 0.25.
    EXPECT_NEAR(scrollbar->size(), 0.25f, 1e-4f);
    EXPECT_NEAR(scrollbar->value(), 1, 1e-4f);
    // The other way round: a value set on the bar moves the view at once, without a frame in
    // between.
    scrollbar->SetValue(0.25f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-3f);
}

TEST_F(ControlsTest, InputFieldTakesTypedTextAndEndsTheEdit) {
    Image* box = ImageElement("Input", nullptr, {400, 80});
    Text* label = box->gameObject()->AddComponent<Text>();
    (void)label;
    GameObject* textGo = Element("Text", box->transform(), {380, 60});
    Text* shown = textGo->AddComponent<Text>();
    GameObject* placeholderGo = Element("Placeholder", box->transform(), {380, 60});
    Text* placeholder = placeholderGo->AddComponent<Text>();
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = shown;
    field->placeholder = placeholder;
    // Typing "abcdefg" therefore stops at "abcde".
    field->characterLimit = 5;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](std::string s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](std::string s) { ends.push_back(s); });

    Tap(ScreenCenter(box));
    EXPECT_TRUE(field->isFocused());
    InputInjector::TypeText("abcdefg");
    Frame();
    EXPECT_EQ(field->text(), "abcde");
    EXPECT_EQ(shown->text(), "abcde");
    EXPECT_FALSE(placeholder->enabled());
    // Both keys are sent before any frame runs and must act in that order: Backspace shortens
    // "abcde" to "abcd", then Return ends the edit with the shortened text.
    InputInjector::KeyPress(KeyCode::Backspace);
    InputInjector::KeyPress(KeyCode::Return);
    Frames(4);
    EXPECT_EQ(field->text(), "abcd");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"abcd"});
    EXPECT_EQ(changes.back(), "abcd");

    // Escape puts the text back; a click elsewhere also ends the edit.
    Tap(ScreenCenter(box));
    InputInjector::TypeText("z");
    Frame();
    EXPECT_EQ(field->text(), "abcdz");
    InputInjector::KeyPress(KeyCode::Backspace);
    InputInjector::KeyPress(KeyCode::Escape);
    Frames(4);
    EXPECT_EQ(field->text(), "abcd");
    Tap(ScreenCenter(box));
    Tap({5, 5});
    EXPECT_FALSE(field->isFocused());
    // Return, Escape and the click elsewhere each ended one edit, so Escape reports an end as
    // well.
    EXPECT_EQ(ends.size(), 3u);
}

TEST_F(ControlsTest, InputFieldContentTypesFilterCharacters) {
    Image* box = ImageElement("Input", nullptr, {400, 80});
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->contentType = InputField::ContentType::IntegerNumber;
    field->ActivateInputField();
    InputInjector::TypeText("-1a2-3");
    // The field is activated from code and not by a tap, so its object is made the selected one by
    // hand before the frame that handles the typed text.
    eventSystem->SetSelectedGameObject(box->gameObject());
    Frame();
    // The letter is dropped, and a minus sign is kept at the start only.
    EXPECT_EQ(field->text(), "-123");
    // Text set from code keeps its letters although the field takes integers; just the line break
    // is removed.
    field->SetText("line\nbreak");
    EXPECT_EQ(field->text(), "linebreak") << "single line fields drop new lines";
}

TEST_F(ControlsTest, DropdownOpensChoosesAndCloses) {
    Image* dd = ImageElement("Dropdown", nullptr, {300, 60}, {0, 300});
    GameObject* captionGo = Element("Label", dd->transform(), {280, 50});
    Text* caption = captionGo->AddComponent<Text>();
    // The template: a list below the dropdown with one item.
    GameObject* tmpl = Element("Template", dd->transform(), {300, 300}, {0, -190});
    tmpl->AddComponent<Image>();
    // The item is 60 high and centred at 120, so its upper edge is at 150, the upper edge of the
    // 300 high template.
    GameObject* item = Element("Item", tmpl->transform(), {300, 60}, {0, 120});
    Image* itemBackground = item->AddComponent<Image>();
    auto* itemToggle = item->AddComponent<Toggle>();
    itemToggle->targetGraphic = itemBackground;
    GameObject* itemLabelGo = Element("Item Label", item->transform(), {280, 50});
    Text* itemLabel = itemLabelGo->AddComponent<Text>();
    // The template serves as a pattern and stays hidden; opening the dropdown shows a list with
    // one item for each option.
    tmpl->SetActive(false);

    auto* dropdown = dd->gameObject()->AddComponent<Dropdown>();
    dropdown->templateRect = RectOf(tmpl);
    dropdown->captionText = caption;
    dropdown->itemText = itemLabel;
    // Adding options refreshes the caption at once: the value is 0, so it shows the first one.
    dropdown->AddOptions(std::vector<std::string>{"Low", "Medium", "High"});
    std::vector<int> chosen;
    dropdown->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
    EXPECT_EQ(caption->text(), "Low");

    Tap(ScreenCenter(dd));
    ASSERT_TRUE(dropdown->IsExpanded());
    // The toggles of the open list, in the order of the options. The one at the current value is
    // on.
    auto items = dropdown->items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0]->isOn());
    EXPECT_EQ(items[2]->GetComponentInChildren<Text>()->text(), "High");

    Tap(ScreenCenter(items[2]));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text(), "High");
    EXPECT_EQ(chosen, std::vector<int>{2});

    // A click outside the open list closes it without a choice.
    Tap(ScreenCenter(dd));
    ASSERT_TRUE(dropdown->IsExpanded());
    // The bottom left corner is clear of both the dropdown and its list.
    Tap({5, 5});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(chosen.size(), 1u);
}

}  // namespace

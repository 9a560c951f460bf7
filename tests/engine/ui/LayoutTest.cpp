/*
 * Checks how layout groups, the grid, the content size fitter and text measuring size and place
 * elements, and which changes cause a new layout. Tests build a hierarchy, trigger a layout pass
 * through Frame, ForceRebuildLayoutImmediate or Canvas::ForceUpdateCanvases, and then compare the
 * outcome. Changed settings are applied by that pass, so the pass has to come before positions are
 * read. Several tests also place an element by hand, to tell a layout that ran from one that did
 * not.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"

using namespace uitest;

namespace {

class LayoutTest : public UITest {
  protected:
    // Top edge and height of a child inside the group, in the group's local space.
    static std::pair<float, float> TopAndHeight(RectTransform* child) {
        // Corner 0 is bottom left and corner 1 top left. Going through world space makes the
        // result independent of the anchors and pivot the child ends up with. The child must have
        // a parent.
        auto corners = child->GetWorldCorners();
        Transform* group = child->parent();
        Vector3 top = group->InverseTransformPoint(corners[1]);
        Vector3 bottom = group->InverseTransformPoint(corners[0]);
        return {top.y, top.y - bottom.y};
    }
};

TEST_F(LayoutTest, VerticalLayoutStacksChildrenOfDifferentHeights) {
    GameObject* groupGo = Element("Column", nullptr, {300, 600});
    auto* group = groupGo->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->padding.top = 20;
    group->padding.left = 15;
    group->padding.right = 15;
    // With this off, rows keep their preferred heights and the spare 600 - 340 = 260 units stay
    // empty below them.
    group->childForceExpandHeight = false;
    std::vector<RectTransform*> rows;
    for (float h : {50.0f, 100.0f, 150.0f}) {
        // Starts at 10 x 10, so the sizes checked below can only come from the layout.
        GameObject* row = Element("Row", groupGo->transform(), {10, 10});
        row->AddComponent<LayoutElement>()->SetPreferredHeight(h);
        rows.push_back(RectOf(row));
    }
    Frame();

    // The group's top edge is at +300 in its own space.
    std::vector<std::pair<float, float>> expected{{280, 50}, {220, 100}, {110, 150}};
    // The first top is 300 - 20 = 280. Each next one is lower by a row and a gap: 280 - 50 - 10 =
    // 220, then 220 - 100 - 10 = 110. The width is 300 - 15 - 15 = 270.
    for (size_t i = 0; i < rows.size(); ++i) {
        auto [top, height] = TopAndHeight(rows[i]);
        EXPECT_NEAR(top, expected[i].first, 1e-3f) << "row " << i;
        EXPECT_NEAR(height, expected[i].second, 1e-3f) << "row " << i;
        EXPECT_NEAR(rows[i]->rect().width, 270, 1e-3f);
    }
    // The last 20 is the two gaps of 10 between three rows; no bottom padding is set.
    EXPECT_FLOAT_EQ(group->preferredHeight(), 20 + 50 + 100 + 150 + 20);

    // Changing a setting or switching a child off lays out again at the next pass.
    rows[0]->gameObject()->SetActive(false);
    // An inactive row gives up its gap as well as its height, so row 1 moves up to 280.
    Frame();
    EXPECT_NEAR(TopAndHeight(rows[1]).first, 280, 1e-3f);
    // This is a direct field write with no call to announce it, so the next pass has to notice it.
    // Row 2 then starts at 280 - 100 = 180.
    group->spacing = 0;
    Frame();
    EXPECT_NEAR(TopAndHeight(rows[2]).first, 180, 1e-3f);
}

TEST_F(LayoutTest, ChildrenKeepTheirSizeWhenTheGroupDoesNotControlIt) {
    GameObject* groupGo = Element("Column", nullptr, {300, 600});
    auto* group = groupGo->AddComponent<VerticalLayoutGroup>();
    group->childControlHeight = false;
    group->childControlWidth = false;
    group->childForceExpandHeight = false;
    group->childForceExpandWidth = false;
    group->childAlignment = TextAnchor::UpperCenter;
    RectTransform* a = RectOf(Element("A", groupGo->transform(), {100, 40}));
    RectTransform* b = RectOf(Element("B", groupGo->transform(), {200, 80}));
    // Lays the group out at once, without a frame. A takes 300 down to 260, and B starts there.
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(groupGo));
    EXPECT_NEAR(TopAndHeight(a).first, 300, 1e-3f);
    EXPECT_NEAR(TopAndHeight(b).first, 260, 1e-3f);
    EXPECT_EQ(b->sizeDelta(), Vector2(200, 80));
    // Centred across.
    EXPECT_NEAR(a->localPosition().x, 0, 1e-3f);
}

// A child moved by hand stays where it is until something makes its group lay out again.
TEST_F(LayoutTest, ARectSetToTheValuesItHoldsLeavesTheLayoutsAlone) {
    GameObject* groupGo = Element("Column", nullptr, {300, 600});
    auto* group = groupGo->AddComponent<VerticalLayoutGroup>();
    group->childControlHeight = false;
    group->childControlWidth = false;
    group->childAlignment = TextAnchor::UpperCenter;
    RectTransform* a = RectOf(Element("A", groupGo->transform(), {100, 40}));
    Frame();
    const float placedX = a->anchoredPosition().x;
    // A new anchored position does not ask for a layout, so the shift of 7 serves as a marker that
    // a needless pass would wipe out. The setters below write back the current values and must not
    // count as changes.
    a->SetAnchoredPosition(a->anchoredPosition() + Vector2(7, 0));
    a->SetAnchorMin(a->anchorMin());
    a->SetAnchorMax(a->anchorMax());
    a->SetPivot(a->pivot());
    a->SetSizeDelta(a->sizeDelta());
    a->SetAnchorsAndSize(a->anchorMin(), a->anchorMax(), a->pivot(), a->sizeDelta(), a->anchoredPosition());
    Frame();
    EXPECT_FLOAT_EQ(a->anchoredPosition().x, placedX + 7);
    // One unit of height is a real change, so the group runs and puts A back at placedX.
    a->SetSizeDelta({100, 41});
    Frame();
    EXPECT_FLOAT_EQ(a->anchoredPosition().x, placedX) << "a real change is laid out";
}

// Whether a layout reads an object is kept between changes; a group added above it, or a move under
// one, is seen at the object's next change.
TEST_F(LayoutTest, AGroupThatComesLaterLaysOutTheNextChange) {
    GameObject* column = Element("Column", nullptr, {300, 600});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->childControlWidth = false;
    group->childAlignment = TextAnchor::UpperCenter;
    // The first round adds a group to A's parent; the second moves A under the existing column.
    for (bool addGroup : {true, false}) {
        GameObject* plain = Element("Plain", nullptr, {300, 600});
        RectTransform* a = RectOf(Element("A", plain->transform(), {100, 40}, {33, 0}));
        // Changes A while no layout is above it, so the answer that nothing reads it is already
        // kept when a group appears.
        a->SetSizeDelta({100, 42});
        Frame();
        EXPECT_FLOAT_EQ(a->anchoredPosition().x, 33);
        if (addGroup) {
            plain->AddComponent<VerticalLayoutGroup>()->childControlWidth = false;
        } else {
            a->SetParent(column->transform(), false);
        }
        Frame();
        // The frame before may already have moved A, so x goes back to 33; after that the size
        // change has to cause the layout.
        a->SetAnchoredPosition({33, a->anchoredPosition().y});
        a->SetSizeDelta({100, 44});
        Frame();
        // Checks inequality alone, because the two groups are aligned differently and need not
        // agree on x.
        EXPECT_NE(a->anchoredPosition().x, 33) << (addGroup ? "group added" : "moved under a group");
    }
}

TEST_F(LayoutTest, HorizontalLayoutSharesLeftoverRoomByFlexibleSize) {
    GameObject* groupGo = Element("Row", nullptr, {600, 100});
    auto* group = groupGo->AddComponent<HorizontalLayoutGroup>();
    // Off, so a child without flexible width gets no share of the spare room.
    group->childForceExpandWidth = false;
    RectTransform* fixed = RectOf(Element("Fixed", groupGo->transform(), {0, 0}));
    fixed->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(100);
    RectTransform* flexible = RectOf(Element("Flexible", groupGo->transform(), {0, 0}));
    auto* element = flexible->gameObject()->AddComponent<LayoutElement>();
    element->SetPreferredWidth(100);
    element->SetFlexibleWidth(1);
    Frame();
    // Preferred widths use 200 of the 600. The spare 400 goes to the child with flexible width 1,
    // making it 500.
    EXPECT_NEAR(fixed->rect().width, 100, 1e-3f);
    EXPECT_NEAR(flexible->rect().width, 500, 1e-3f);
    EXPECT_NEAR(flexible->rect().height, 100, 1e-3f);
}

TEST_F(LayoutTest, GridPlacesCellsByConstraint) {
    GameObject* gridGo = Element("Grid", nullptr, {400, 400});
    auto* grid = gridGo->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(RectOf(Element("Cell", gridGo->transform(), {1, 1})));
    Frame();
    // Cell i: column i % 3, row i / 3, from the top left (-200, 200) of the grid.
    for (int i = 0; i < 5; ++i) {
        Vector3 topLeft =
            gridGo->transform()->InverseTransformPoint(cells[static_cast<size_t>(i)]->GetWorldCorners()[1]);
        // A column step is 100 + 10 and a row step 50 + 20, so cell 4, in column 1 and row 1, sits
        // at (-90, 130).
        EXPECT_NEAR(topLeft.x, -200 + 110 * (i % 3), 1e-3f) << i;
        EXPECT_NEAR(topLeft.y, 200 - 70 * (i / 3), 1e-3f) << i;
        EXPECT_EQ(cells[static_cast<size_t>(i)]->sizeDelta(), Vector2(100, 50));
    }
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 50 + 20 + 50);
}

TEST_F(LayoutTest, ContentSizeFitterSizesToTheGroupsContent) {
    GameObject* listGo = Element("List", nullptr, {300, 10});
    auto* group = listGo->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    // Shares the object with the group and sizes it to the group's preferred height, so 10 becomes
    // 4 * 80 = 320. Adding a fifth item later must be enough to trigger a new fit.
    auto* fitter = listGo->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i)
        Element("Item", listGo->transform(), {0, 0})->AddComponent<LayoutElement>()->SetPreferredHeight(80);
    Frame();
    EXPECT_NEAR(RectOf(listGo)->rect().height, 320, 1e-3f);
    Element("Item", listGo->transform(), {0, 0})->AddComponent<LayoutElement>()->SetPreferredHeight(80);
    Frame();
    EXPECT_NEAR(RectOf(listGo)->rect().height, 400, 1e-3f);
}

// A change is laid out again from the outermost layout that holds it: a row growing inside an inner
// column moves what follows that column in the outer one; a layout elsewhere keeps its own.
TEST_F(LayoutTest, AChangeInANestedLayoutReachesTheLayoutsAroundIt) {
    GameObject* outerGo = Element("Outer", nullptr, {300, 900});
    auto* outer = outerGo->AddComponent<VerticalLayoutGroup>();
    outer->childForceExpandHeight = false;
    // Lets the outer group size Inner from its content, which is how growth inside Inner moves
    // After.
    outer->childControlHeight = true;
    GameObject* innerGo = Element("Inner", outerGo->transform(), {300, 10});
    auto* inner = innerGo->AddComponent<VerticalLayoutGroup>();
    inner->childForceExpandHeight = false;
    auto* row = Element("Row", innerGo->transform(), {10, 10})->AddComponent<LayoutElement>();
    row->SetPreferredHeight(100);
    RectTransform* after = RectOf(Element("After", outerGo->transform(), {10, 10}));
    after->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(50);
    // Shares no group with Outer, so its row must stay put while the other tree changes.
    GameObject* otherGo = Element("Other", nullptr, {300, 300});
    otherGo->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
    RectTransform* otherRow = RectOf(Element("OtherRow", otherGo->transform(), {10, 10}));
    otherRow->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(40);
    Frame();
    // Outer's top is at 900 / 2 = 450, and Inner takes the first 100 below it.
    EXPECT_NEAR(TopAndHeight(after).first, 450 - 100, 1e-3f);
    const float otherTop = TopAndHeight(otherRow).first;

    row->SetPreferredHeight(250);
    Frame();
    EXPECT_NEAR(RectOf(innerGo)->rect().height, 250, 1e-3f);
    EXPECT_NEAR(TopAndHeight(after).first, 450 - 250, 1e-3f);
    EXPECT_NEAR(TopAndHeight(otherRow).first, otherTop, 1e-3f);

    row->gameObject()->SetActive(false);
    Frame();
    EXPECT_NEAR(TopAndHeight(after).first, 450, 1e-3f) << "an emptied inner column takes no room";
}

TEST_F(LayoutTest, TextReportsAnEstimatedPreferredSize) {
    GameObject* labelGo = Element("Label", nullptr, {10, 10});
    Text* text = labelGo->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("AB");
    float two = text->preferredWidth();
    text->SetText("ABAB");
    EXPECT_NEAR(text->preferredWidth(), 2 * two, 1e-3f);
    text->SetText("中文");
    EXPECT_NEAR(text->preferredWidth(), 80, 1e-3f) << "square glyphs";
    text->SetText("37<size=20>%</size>");
    // The smaller percent sign must narrow the label compared with the same text at 40. Counting
    // the tags as characters would make it wider instead.
    EXPECT_LT(text->preferredWidth(), Text::EstimateWidth({{"37%", Color::white, 40}}));

    auto* fitter = labelGo->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    // Gives the fitter its layout pass without a frame.
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(RectOf(labelGo)->rect().width, text->preferredWidth(), 1e-3f);
}

}  // namespace

/*
 * Arranges children in equal cells. The calculate passes report how much room the grid wants; the
 * set passes then apply it. The horizontal set pass gives children only their size, and the
 * vertical one computes the columns and rows and positions both axes, because the flexible cell
 * counts depend on the final width and height.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Extends the base key with the grid's own settings; enums and integers are stored as floats.
LayoutGroup::Settings GridLayoutGroup::SettingsKey() const {
    Settings key = LayoutGroup::SettingsKey();
    key.Add({static_cast<float>(startCorner), static_cast<float>(startAxis), cellSize.x, cellSize.y,
             spacing.x, spacing.y, static_cast<float>(constraint), static_cast<float>(constraintCount)});
    return key;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren().size());
    int minColumns = 0;
    int preferredColumns = 0;
    int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = fixed;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up, so 7 children in 3 rows need 3 columns. The small subtraction keeps an exact
        // quotient from being pushed up by float error.
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(fixed) - 0.001f));
    } else {
        minColumns = 1;
        // Aims for a roughly square grid: 10 children prefer 4 columns, while the minimum is a
        // single one.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float h = static_cast<float>(padding.horizontal());
    // n columns have n - 1 gaps, hence one spacing is taken off. With cells of 100, spacing 10 and
    // no padding, 4 columns take 4 * 110 - 10 = 430.
    SetLayoutInputForAxis(h + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                          h + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1,
                          0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren().size());
    int fixed = std::max(1, constraintCount);
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(fixed) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = fixed;
    } else {
        RectTransform* rt = rectTransform();
        // Reads the current width, so the horizontal set pass must have run before this for the
        // row count to match.
        float width = rt ? rt->rect().width : 0.0f;
        // One spacing is added because the last column needs no gap after it: a width of 320 with
        // cells of 100 and spacing 10 gives 330 / 110 = 3 columns, and 7 children then need 3
        // rows.
        int cellCountX = std::max(
            1, static_cast<int>(
                   std::floor((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                              (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
    }
    float minSpace = static_cast<float>(padding.vertical()) +
                     (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
    // Recorded here, after both axes have been placed.
    RecordLayoutState();
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    if (axis == 0) {
        // Sizes first; positions once both axes are known.
        for (RectTransform* child : children)
            child->SetAnchorsAndSize(Vector2::up, Vector2::up, child->pivot(), cellSize,
                                     child->anchoredPosition());
        return;
    }
    RectTransform* rt = rectTransform();
    if (!rt) return;
    int count = static_cast<int>(children.size());
    float width = rt->rect().size().x;
    float height = rt->rect().size().y;
    int fixed = std::max(1, constraintCount);
    int cellCountX = 1;
    int cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = fixed;
        // Integer division rounded up; up to one full row, the count stays at 1.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = fixed;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A cell step of zero or less cannot be divided by, so the count becomes INT_MAX, meaning
        // no limit; it is clamped to the children below.
        cellCountX =
            cellSize.x + spacing.x <= 0
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor(
                                  (width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                  (cellSize.x + spacing.x))));
        cellCountY =
            cellSize.y + spacing.y <= 0
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor(
                                  (height - static_cast<float>(padding.vertical()) + spacing.y + 0.001f) /
                                  (cellSize.y + spacing.y))));
    }
    // Corner values encode two bits: the remainder selects right, the quotient selects lower.
    // LowerRight is 3, which gives 1 and 1.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    // Reduces the available cells to those the children can occupy, so alignment moves the used
    // block: 2 children with room for 5 columns count as 2 columns. cellsPerMainAxis keeps the
    // full count, since it decides where the fill wraps.
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualX = std::clamp(cellCountX, 1, std::max(1, count));
        actualY = std::clamp(cellCountY, 1,
                             std::max(1, static_cast<int>(std::ceil(static_cast<float>(count) /
                                                                    static_cast<float>(cellsPerMainAxis)))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, count));
        actualX = std::clamp(cellCountX, 1,
                             std::max(1, static_cast<int>(std::ceil(static_cast<float>(count) /
                                                                    static_cast<float>(cellsPerMainAxis)))));
    }
    Vector2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                     static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int posX, posY;
        // With 3 cells along the main axis, child 5 lands in column 2, row 1 when filling
        // horizontally, and in column 1, row 2 when filling vertically.
        if (startAxis == Axis::Horizontal) {
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Starting from the right or the bottom mirrors the index within the used block: with 3
        // columns, 0 becomes 2.
        if (cornerX == 1) posX = actualX - 1 - posX;
        if (cornerY == 1) posY = actualY - 1 - posY;
        RectTransform* child = children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(posX), cellSize.x,
                          1.0f);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(posY), cellSize.y,
                          1.0f);
    }
}

}  // namespace engine::ui

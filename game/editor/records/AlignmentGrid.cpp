/*
 * Converts between table positions and cell numbers, counted along x first and then row by row
 * along y. Casts drop the fraction, so a height of 28.8 / 0.5 = 57.6 gives 57 rows.
 */
#include "editor/records/AlignmentGrid.h"

int AlignmentGrid::GetIntWidth() const {
    return static_cast<int>((xMax - xMin) / _widthPixel);
}

int AlignmentGrid::GetIntHeight() const {
    return static_cast<int>((yMax - yMin) / _heightPixel);
}

int AlignmentGrid::GetIndex(float x, float y) const {
    // Position (0, 0) is column 14 of row 28, so the index is 14 + 28 * 28 = 798, whose centre is
    // (0.25, -0.15).
    return static_cast<int>((x - xMin) / _widthPixel) +
           static_cast<int>((y - yMin) / _heightPixel) * GetIntWidth();
}

engine::Vector2 AlignmentGrid::GetGridCenterPosition(int index) const {
    const int columns = GetIntWidth();
    return {xMin + _widthPixel * static_cast<float>(index % columns) + _widthPixel / 2,
            yMin + _heightPixel / 2 + _heightPixel * static_cast<float>(index / columns)};
}

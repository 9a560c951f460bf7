#pragma once
// The editor's placement grid over the table: 0.5 x 0.5 cells, 28 columns across the table's width
// (z, the grid's x) and 57 rows along its length (x, the grid's y). Positions pass through it
// unsnapped; the cell arithmetic is kept for lining things up by eye.
#include "engine/core/Component.h"
#include "engine/core/math/Math.h"

class AlignmentGrid : public engine::Behaviour {
  public:
    float _widthPixel = 0.5f;
    float _heightPixel = 0.5f;
    float yMin = -14.4f;
    float yMax = 14.4f;
    float xMin = -7;
    float xMax = 7;

    // A table position given as (z, x), returned unchanged.
    engine::Vector2 GetNativePosition(float x, float y) const { return {x, y}; }
    int GetIntWidth() const;
    int GetIntHeight() const;
    int GetIndex(float x, float y) const;
    engine::Vector2 GetGridCenterPosition(int index) const;
};

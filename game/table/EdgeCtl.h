#pragma once
// Which of the six cushion segments a cushion collider is; the trick-shot evaluation reads it from
// the cushions a ball touched.
#include "engine/core/Component.h"

enum class EdgeType {
    LeftTop = 0,
    RightTop = 1,
    Left = 2,
    Right = 3,
    LeftBottom = 4,
    RightBottom = 5,
};

class EdgeCtl : public engine::Behaviour {
  public:
    EdgeType edgeType = EdgeType::LeftTop;
};

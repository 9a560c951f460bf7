#pragma once
// Makes the view of a level node from its row of "Json/Map/Levels": the template of the row's type
// under the parent, with its uid and, for stage and three-star nodes, its four pictures.
#include <string>

#include "engine/core/Transform.h"

class NodeCtrl;

class NodesViewFactory {
  public:
    // Null (logged) for a uid without a row, a type without a view or a missing template.
    static NodeCtrl* CreateNodeCtrl(const std::string& uid, engine::Transform* parent);
};

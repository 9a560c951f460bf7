#pragma once
// The switch between the lobby and the management scene (bound to a button): the scripts show the
// one not current, and the flag LuaTools.isManagementScene flips.
#include "engine/core/Component.h"

class ChangeToManagement : public engine::Behaviour {
  public:
    void ChangeScene();
};

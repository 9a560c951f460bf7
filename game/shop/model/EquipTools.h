#pragma once
// Kept for the scripts' sake; equipping goes through the equipment offers and the collection windows.
#include "core/SingletonBase.h"

class EquipTools : public SingletonBase<EquipTools> {
  public:
    void EquipCue(int) {}
};

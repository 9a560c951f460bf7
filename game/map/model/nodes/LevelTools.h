#pragma once
// Level lookups of the tutorial.
#include "core/SingletonBase.h"

class LevelTools : public SingletonBase<LevelTools> {
  public:
    // The map node of the stage being played; -1 when there is none or it is not a number.
    int GetCurrentOpenLevel() const;
    // The saved NormalStageProgress + 1 (1 before the player state is loaded).
    int GetCurrentMaxLevel() const;
};

#pragma once
// Level lookups of the tutorial and the stage launchers.
#include <optional>
#include <string>

#include "core/SingletonBase.h"

// A row of the level table "Json/Map/Levels".
struct LevelRow {
    std::string id;
    // 1 normal, 2 treasure, 3 boss, 4 reward, 5 AI, 6 three-star.
    int type = 0;
    std::string args;
};

class LevelTools : public SingletonBase<LevelTools> {
  public:
    // The map node of the stage being played; -1 when there is none or it is not a number.
    int GetCurrentOpenLevel() const;
    // The saved NormalStageProgress + 1 (1 before the player state is loaded).
    int GetCurrentMaxLevel() const;

    // The last row of the level table whose id reads as the level number; none when no row does.
    static std::optional<LevelRow> FindLevelRow(int level);
};

#pragma once
// The live preview of a boss's table in the boss window: the stage's table, balls and obstacles
// built from the shipped stage file of its mode, away from the match's own table.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "stages/config/LocalData_Boss.h"
#include "stages/config/Stage.h"
#include "table/balls/BallCtlBase.h"
#include "table/obstacles/ObstacleCtl.h"

class BossStagePreview {
  public:
    // Where previews stand, far from the match's table so that neither touches the other.
    static constexpr float kOffsetX = 200;

    // Shared by every boss window: the one preview table there is.
    static inline engine::Ref<engine::GameObject> go_Table;

    // The stage previewed, none when nothing is.
    std::shared_ptr<Stage> stage;
    std::vector<engine::Ref<BallCtlBase>> BallsList;
    std::vector<engine::Ref<ObstacleCtl>> ObstacleList;

    // The preview of the boss's stage under root; nothing for a mode without previews or a stage
    // missing from its file.
    void Build(const BossConfig* boss, engine::Transform* root);
    // Removes the balls and obstacles at once.
    void ClearPieces();
    // Removes everything, the shared table too.
    void Clear();
};

#pragma once
// New stage records for the stage editor, and where their preview pictures live.
#include <memory>
#include <string>

#include "stages/config/Stage.h"

class StageEditorFactory {
  public:
    // StageID id, Type type and one default cue ball; no obstacles, start pocket 0, table 0.
    static std::shared_ptr<Stage> CreateStage(StageType type, int id);
    // The cue ball alone at the centre, turned a random 20-50 degrees about x.
    static Stage::BallRecords CreateDefaultBall();
    // "<data folder>/<type name><id>" (without ".png"): the stage's preview picture.
    static std::string PreviewPath(const Stage& stage);
};

#pragma once
// Writes one edited stage into its type's saved stage file in the data folder (the file the stage
// loader merges over the shipped stages). The whole merged list of the type is written, so after
// the first save the file holds every stage of the type. Made per save.
//
//   StageSaver(StageType::NormalThreeStar).SaveStage(stage);
#include <string>

#include "stages/config/Stage.h"
#include "stages/config/StageType.h"

class StageSaver {
  public:
    StageSaver() = default;
    explicit StageSaver(StageType stageType) : stageType(stageType) {}

    StageType stageType{};

    // A known id takes the stage's balls, start pocket, obstacles and table in place; a new id is
    // appended whole. False (logged) when nothing was written: a type that is never saved, or a
    // failed write.
    bool SaveStage(const Stage& stage) const;
    // The saved file's name ("" for a type that is never saved).
    std::string GetFilePath() const;
};

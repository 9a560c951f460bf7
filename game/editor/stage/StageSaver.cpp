/*
 * Saves by loading the type's whole list, changing or appending one stage in it, and writing the
 * list back. The load has to come first, since the write replaces the file's content with this
 * list.
 */
#include "editor/stage/StageSaver.h"

#include "data/io/SaveHelper.h"
#include "engine/core/Log.h"
#include "stages/config/StageLoader.h"

std::string StageSaver::GetFilePath() const {
    return StageLoader::GetDataFilePath(stageType);
}

bool StageSaver::SaveStage(const Stage& stage) const {
    const std::string file = GetFilePath();
    if (file.empty()) {
        engine::Log::Errorf("Stage type {} has no saved stage file: stage {} is not saved",
                            static_cast<int>(stageType), stage.StageID);
        return false;
    }
    StageLoader loader;
    loader.mode = StageLoader::LoadMode::DEVELOPMENT;
    // The loader is kept in a variable because its dataStages are the fallback when this call
    // returns no list.
    auto merged = loader.LoadStages(stageType);
    // Without shipped stages the saved ones are the list: none of them is dropped.
    StageLoader::StageList stages =
        merged ? std::move(*merged) : loader.dataStages.value_or(StageLoader::StageList{});
    // Only these four fields are taken over; the entry's other fields stay as loaded. A new id is
    // stored as a copy, so the list does not share the caller's stage.
    if (auto found = StageLoader::GetStage(stages, stage.StageID)) {
        found->BallList = stage.BallList;
        found->StartBagReward = stage.StartBagReward;
        found->ObstacleList = stage.ObstacleList;
        found->TableID = stage.TableID;
    } else {
        stages.push_back(std::make_shared<Stage>(stage));
    }
    return SaveHelper<StageLoader::StageList>().SaveToJsonFile(stages, file);
}

#pragma once
// The stages of one stage type: the shipped list (a text resource) with the stage editor's saved
// copy of that type's file (in the data folder) merged over it. Each file is parsed once per change
// (a saved file as long as it stays the same file on disk, a shipped one as long as its text is the
// same) and every loader gets stages of its own, so a saved edit is seen by the next loader.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stages/config/Stage.h"

class StageLoader {
  public:
    enum class LoadMode {
        // A saved stage's layout replaces the shipped layout of the same id.
        DEVELOPMENT = 0,
        // Only saved stages with new ids are added.
        RELEASE = 1,
    };
    using StageList = std::vector<std::shared_ptr<Stage>>;

    StageLoader() = default;
    StageLoader(StageType stageType, LoadMode mode);
    // Only the stages of one saved file (relative to the data folder), without shipped stages.
    StageLoader(const std::string& path, LoadMode mode);

    LoadMode mode = LoadMode::DEVELOPMENT;
    std::optional<StageList> jsonStages;
    std::optional<StageList> dataStages;
    std::optional<StageList> stageList;

    // Reads both files of the type and merges them into stageList, which it also returns.
    std::optional<StageList> LoadStages(StageType stageType);

    // The first stage of the merged list with that id, or null.
    std::shared_ptr<Stage> GetStage(int stageID) const;
    int GetStagesTotalCount() const { return Count(stageList); }
    int GetStagesCountFromJsonPath() const { return Count(jsonStages); }
    int GetStagesCountFromDataPath() const { return Count(dataStages); }

    // "Json/StageConfig/<folder>/Stages", or "" for a type that ships no stages.
    static std::string GetJsonFilePath(StageType stageType);
    // The saved file name in the data folder, or "" for a type that is never saved.
    static std::string GetDataFilePath(StageType stageType);

    // Absent when the resource is missing or does not parse (logged).
    std::optional<StageList> LoadStagesFromJson(StageType stageType);
    // Absent when there is no saved file. A saved file that does not parse is logged and moved aside
    // (renamed, never deleted), and counts as absent.
    std::optional<StageList> LoadStagesFromData(StageType stageType);
    // Absent when jsonStages is absent: saved stages alone are never used.
    std::optional<StageList> MergeStages(const std::optional<StageList>& jsonStages,
                                         const std::optional<StageList>& dataStages) const;

    static bool HasStage(const StageList& stages, int stageID) {
        return GetStage(stages, stageID) != nullptr;
    }
    static std::shared_ptr<Stage> GetStage(const StageList& stages, int stageID);

  private:
    static int Count(const std::optional<StageList>& list) {
        return list ? static_cast<int>(list->size()) : 0;
    }
};

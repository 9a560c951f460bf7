#pragma once
// A development tool component: when it starts, it merges chosen stages of up to three shipped stage
// files, in the order of `list`, renumbers them 1, 2, ... and writes them to "mergeStages.json" in the
// data folder (plain JSON). Stages pass through the stage record, so the output has every member,
// defaulted and ordered like every other stage file; members the record lacks are dropped.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "stages/config/Stage.h"

class MergeJson : public engine::Behaviour {
  public:
    enum class FileSelect { FILE1 = 0, FILE2 = 1, FILE3 = 2 };

    struct JsonInfo {
        FileSelect type = FileSelect::FILE1;
        int stageID = 0;
    };

    std::string file1Path;   // resource path of the first stage file (required)
    std::string file2Path;   // "" = none
    std::string file3Path;   // "" = none
    std::string expandFile;  // "" = none; read, never merged
    std::vector<JsonInfo> list;

    static constexpr const char* OutputFile = "mergeStages.json";

    void Start() override;

    const std::string& GetFilePath(FileSelect type) const;

    using StageList = std::vector<std::shared_ptr<Stage>>;

    // The merged, renumbered stages (copies); nullopt (logged) when file 1 cannot be read.
    std::optional<StageList> Merge() const;

  private:
    static std::optional<StageList> ReadStages(const std::string& path);
};

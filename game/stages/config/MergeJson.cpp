/*
 * Assembles a new stage list by picking stages by id from up to three resource files, in the order
 * of the configured list. Start saves the result only when Merge returns one. An unreadable first
 * file stops the merge, while a missing second or third file only loses the picks that refer to
 * it.
 */
#include "stages/config/MergeJson.h"

#include "core/Tools.h"
#include "data/io/ResourceLoadTools.h"
#include "data/io/SaveHelper.h"
#include "engine/core/Log.h"

namespace {

const Stage* FindStage(const MergeJson::StageList& stages, int stageID) {
    for (const auto& stage : stages) {
        if (stage && stage->StageID == stageID) return stage.get();
    }
    return nullptr;
}

}  // namespace

void MergeJson::Start() {
    if (auto merged = Merge()) SaveHelper<StageList>().SaveToJsonFile(*merged, OutputFile);
}

const std::string& MergeJson::GetFilePath(FileSelect type) const {
    switch (type) {
        case FileSelect::FILE2:
            return file2Path;
        case FileSelect::FILE3:
            return file3Path;
        default:
            return file1Path;
    }
}

std::optional<MergeJson::StageList> MergeJson::ReadStages(const std::string& path) {
    std::string text = ResourceLoadTools::Instance().ReadResourceFile(path);
    // Empty text counts as an unreadable file, not as a file with no stages.
    if (text.empty()) return std::nullopt;
    return Tools::ToObject<StageList>(text);
}

std::optional<MergeJson::StageList> MergeJson::Merge() const {
    auto file1 = ReadStages(file1Path);
    if (!file1) {
        engine::Log::Errorf("MergeJson: the stage file \"{}\" cannot be read", file1Path);
        return std::nullopt;
    }
    std::optional<StageList> file2, file3;
    if (!file2Path.empty()) file2 = ReadStages(file2Path);
    if (!file3Path.empty()) file3 = ReadStages(file3Path);
    if (!expandFile.empty()) {
        ReadStages(expandFile);
        engine::Log::Info("不应该运行到");
    }

    StageList output;
    for (const JsonInfo& info : list) {
        const Stage* stage = nullptr;
        switch (info.type) {
            case FileSelect::FILE1:
                stage = FindStage(*file1, info.stageID);
                if (!stage) engine::Log::Info("stage1 = null " + std::to_string(info.stageID));
                break;
            case FileSelect::FILE2:
                if (!file2) continue;
                stage = FindStage(*file2, info.stageID);
                if (!stage) engine::Log::Info("stage2 = null");
                break;
            case FileSelect::FILE3:
                if (!file3) continue;
                stage = FindStage(*file3, info.stageID);
                if (!stage) engine::Log::Info("stage3 = null");
                break;
        }
        // The copy can take a new StageID without changing the loaded list, and a stage picked
        // twice becomes two separate output stages. Ball and obstacle records are still shared
        // with the source stage.
        if (stage) output.push_back(std::make_shared<Stage>(*stage));
    }
    // Numbering runs after the misses are dropped, so ids have no gaps: picks 12, 99 and 5 with no
    // stage 99 become stages 1 and 2.
    for (size_t i = 0; i < output.size(); ++i)
        output[i]->StageID = static_cast<int>(i + 1);
    return output;
}

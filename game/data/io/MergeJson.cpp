/*
 * Builds one stage list out of up to three resource files and saves it as plain JSON when the
 * component starts. The list of picks decides which stages are taken and in what order; each is
 * looked up by its original StageID, copied and then renumbered.
 */
#include "data/io/MergeJson.h"

#include "core/Tools.h"
#include "data/io/ResourceLoadTools.h"
#include "data/io/SaveHelper.h"
#include "engine/core/Log.h"

namespace {

// The first match wins, and entries that are not objects or lack an integer StageID are passed
// over. The result points into stages, so that vector must outlive it and stay unchanged.
const engine::Json* FindStage(const std::vector<engine::Json>& stages, int stageID) {
    for (const auto& stage : stages) {
        if (!stage.is_object()) continue;
        auto id = stage.find("StageID");
        if (id != stage.end() && id->is_number_integer() && id->get<int64_t>() == stageID) return &stage;
    }
    return nullptr;
}

}  // namespace

void MergeJson::Start() {
    // A failed merge leaves the output file untouched, but an empty list of picks still writes an
    // empty array.
    if (auto merged = Merge()) SaveHelper<std::vector<engine::Json>>().SaveToJsonFile(*merged, OutputFile);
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

std::optional<std::vector<engine::Json>> MergeJson::ReadStages(const std::string& path) {
    std::string text = ResourceLoadTools::Instance().ReadResourceFile(path);
    if (text.empty()) return std::nullopt;
    return Tools::ToObject<std::vector<engine::Json>>(text);
}

std::optional<std::vector<engine::Json>> MergeJson::Merge() const {
    auto file1 = ReadStages(file1Path);
    // The first file is required even when no pick names it; the other two may be absent.
    if (!file1) {
        engine::Log::Errorf("MergeJson: the stage file \"{}\" cannot be read", file1Path);
        return std::nullopt;
    }
    std::optional<std::vector<engine::Json>> file2, file3;
    if (!file2Path.empty()) file2 = ReadStages(file2Path);
    if (!file3Path.empty()) file3 = ReadStages(file3Path);
    if (!expandFile.empty()) {
        ReadStages(expandFile);
        engine::Log::Info("不应该运行到");
    }

    std::vector<engine::Json> output;
    for (const JsonInfo& info : list) {
        const engine::Json* stage = nullptr;
        switch (info.type) {
            case FileSelect::FILE1:
                stage = FindStage(*file1, info.stageID);
                if (!stage) engine::Log::Info("stage1 = null " + std::to_string(info.stageID));
                break;
            case FileSelect::FILE2:
                // Picks from an optional file that was not loaded are dropped without a log line.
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
        if (stage) output.push_back(*stage);
    }
    // Numbers follow the output order without gaps: picks 7, 99 (not found) and 3 become stages 1
    // and 2. Only the copies change, so one source stage can be picked twice.
    for (size_t i = 0; i < output.size(); ++i)
        output[i]["StageID"] = static_cast<int>(i + 1);
    return output;
}

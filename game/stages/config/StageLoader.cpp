/*
 * Loads the stages of one type from a shipped resource and a saved file, then merges them into the
 * list that lookups use. Both reads go through a cache shared by all loaders, which parses a
 * source again only when its stamp changes. The cache and each loader hold separate deep copies,
 * so a match can alter its stages without affecting later loads. A loader built from a path reads
 * that one saved file and merges nothing.
 */
#include "stages/config/StageLoader.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <unordered_map>

#include "data/io/SavedFiles.h"
#include "engine/core/Log.h"
#include "engine/json/JsonSerialize.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "engine/storage/DataFolder.h"

namespace {

// Drops null entries (a stage, ball or obstacle written as null) so that no user meets one.
StageLoader::StageList Sanitize(StageLoader::StageList stages, const std::string& source) {
    // Copy and MergeStages dereference entries without a null check, so each list must pass
    // through here before it is cached or merged. An absent ball or obstacle list stays absent.
    StageLoader::StageList kept;
    kept.reserve(stages.size());
    for (auto& stage : stages) {
        if (!stage) {
            engine::Log::Warningf("Stage file {}: a null stage entry is skipped", source);
            continue;
        }
        if (stage->BallList) std::erase(*stage->BallList, nullptr);
        if (stage->ObstacleList) std::erase(*stage->ObstacleList, nullptr);
        kept.push_back(std::move(stage));
    }
    return kept;
}

// A list of its own for each loader: the game changes the stages it plays.
std::optional<StageLoader::StageList> Copy(const std::optional<StageLoader::StageList>& stages) {
    if (!stages) return std::nullopt;
    StageLoader::StageList copy;
    copy.reserve(stages->size());
    for (const auto& stage : *stages) {
        // Copying a Stage copies only the pointers in its lists. The balls and obstacles are
        // therefore cloned below, or changes made during play would reach the cached records.
        auto own = std::make_shared<Stage>(*stage);
        if (own->BallList)
            for (auto& ball : *own->BallList)
                ball = std::make_shared<Ball>(*ball);
        if (own->ObstacleList)
            for (auto& obstacle : *own->ObstacleList)
                obstacle = std::make_shared<Obstacle>(*obstacle);
        copy.push_back(std::move(own));
    }
    return copy;
}

// The stage files read so far, each parsed once per change: a saved file by its identity on disk
// (replaced atomically, a new save is a new file), a shipped one by its text.
struct ReadFile {
    std::string stamp;
    // Empty when the read failed. The failure is cached too, so an unchanged broken source is not
    // parsed again.
    std::optional<StageLoader::StageList> stages;
};

struct FileCache {
    std::mutex mutex;
    std::map<std::string, ReadFile> files;
};

FileCache& Cache() {
    static FileCache cache;
    return cache;
}

// The cached list of key when its stamp is still stamp, else read() (kept under that stamp).
template <typename Read>
std::optional<StageLoader::StageList> Cached(const std::string& key, const std::string& stamp, Read read) {
    // The lock is released while read() runs, so a slow parse does not block other loaders. Two
    // threads may then parse the same source at once, and the one that finishes last leaves its
    // entry.
    FileCache& cache = Cache();
    {
        std::lock_guard lock(cache.mutex);
        auto it = cache.files.find(key);
        if (!stamp.empty() && it != cache.files.end() && it->second.stamp == stamp)
            return Copy(it->second.stages);
    }
    std::optional<StageLoader::StageList> stages = read();
    std::lock_guard lock(cache.mutex);
    // An empty stamp cannot prove that a source is unchanged, so nothing is kept for it and an
    // older entry is removed. Otherwise the cache stores its own copy and the caller gets the
    // parsed original.
    if (stamp.empty())
        cache.files.erase(key);
    else
        cache.files.insert_or_assign(key, ReadFile{stamp, Copy(stages)});
    return stages;
}

std::optional<StageLoader::StageList> ReadSavedFile(const std::filesystem::path& path,
                                                    engine::JsonMode mode) {
    // A file that is moved aside as unreadable has no stamp afterwards: it is never kept.
    const std::string key = path.string() + (mode == engine::JsonMode::Plain ? "#plain" : "#types");
    // Taken before the read: if the file is replaced in between, the entry carries the old stamp
    // and the next call reads again.
    std::string stamp = SavedFiles::DiskStamp(path);
    auto read = [&]() -> std::optional<StageLoader::StageList> {
        auto stages = SavedFiles::ReadJsonFile<StageLoader::StageList>(path, mode);
        if (!stages) return std::nullopt;
        return Sanitize(std::move(*stages), path.string());
    };
    auto stages = Cached(key, stamp, read);
    // The file had a stamp before the read and has none now, so the failure that Cached has just
    // stored under the old stamp is removed.
    if (!stages && !stamp.empty() && SavedFiles::DiskStamp(path).empty()) {
        std::lock_guard lock(Cache().mutex);
        Cache().files.erase(key);
    }
    return stages;
}

}  // namespace

StageLoader::StageLoader(StageType stageType, LoadMode mode) : mode(mode) {
    LoadStages(stageType);
}

StageLoader::StageLoader(const std::string& path, LoadMode mode) : mode(mode) {
    engine::Log::Info("此处读了表格1");
    auto file = SavedFiles::InDataFolder(path, "StageLoader");
    // A path that does not resolve inside the data folder leaves the loader without a list, and
    // GetStage then returns null.
    if (!file) return;
    stageList = ReadSavedFile(*file, engine::JsonMode::TypeNames);
}

std::optional<StageLoader::StageList> StageLoader::LoadStages(StageType stageType) {
    jsonStages = LoadStagesFromJson(stageType);
    dataStages = LoadStagesFromData(stageType);
    // The merged list points to the same Stage objects as jsonStages and dataStages, so a change
    // made through one list shows in the others.
    stageList = MergeStages(jsonStages, dataStages);
    return stageList;
}

std::shared_ptr<Stage> StageLoader::GetStage(int stageID) const {
    return stageList ? GetStage(*stageList, stageID) : nullptr;
}

std::shared_ptr<Stage> StageLoader::GetStage(const StageList& stages, int stageID) {
    for (const auto& stage : stages) {
        if (stage && stage->StageID == stageID) return stage;
    }
    return nullptr;
}

// An empty path means the type has no shipped stages, which leaves the merged list absent as well.
std::string StageLoader::GetJsonFilePath(StageType stageType) {
    switch (stageType) {
        case StageType::Normal:
        case StageType::Special:
        case StageType::Hero:
        case StageType::Ring:
        case StageType::Constellation:
        case StageType::RewardStage:
            return "Json/StageConfig/" + StageTypeName(stageType) + "/Stages";
        case StageType::AI:
            return "Json/StageConfig/AIStage/Stages";
        case StageType::NormalThreeStar:
            return "Json/StageConfig/NormalStarStage/Stages";
        default:
            return "";
    }
}

std::string StageLoader::GetDataFilePath(StageType stageType) {
    switch (stageType) {
        case StageType::Normal:
            return "Stages.json";
        case StageType::Special:
            return "SpecialStages.json";
        case StageType::Hero:
            return "HeroStages.json";
        case StageType::Ring:
            return "RingStages.json";
        case StageType::AI:
            return "AIStages.json";
        case StageType::NormalThreeStar:
            return "NormalThreeStarStages.json";
        case StageType::RewardStage:
            return "RewardStageStages.json";
        // Types without a saved file, such as Constellation, end here and use their shipped stages
        // alone.
        default:
            return "";
    }
}

std::optional<StageLoader::StageList> StageLoader::LoadStagesFromJson(StageType stageType) {
    std::string path = GetJsonFilePath(stageType);
    if (path.empty()) return std::nullopt;
    auto asset = engine::Resources::Load<engine::TextAsset>(path);
    if (!asset) return std::nullopt;
    const std::string text(asset->text());
    // The whole text serves as the stamp, so any change in the resource forces a new parse. The
    // resource is loaded on each call; only the parsing is saved.
    return Cached((engine::Resources::Root() / path).string(), text, [&]() -> std::optional<StageList> {
        auto result = engine::TryFromJson<StageList>(text);
        if (!result.value) {
            engine::Log::Errorf("Stage file {} does not parse: {}", path,
                                result.error.empty() ? "no stage list" : result.error);
            return std::nullopt;
        }
        return Sanitize(std::move(*result.value), path);
    });
}

std::optional<StageLoader::StageList> StageLoader::LoadStagesFromData(StageType stageType) {
    std::string name = GetDataFilePath(stageType);
    if (name.empty()) return std::nullopt;
    return ReadSavedFile(engine::DataFolder::FullPath(name), engine::JsonMode::Plain);
}

std::optional<StageLoader::StageList> StageLoader::MergeStages(
    const std::optional<StageList>& jsonStages, const std::optional<StageList>& dataStages) const {
    // Saved stages only extend or override shipped ones; without a shipped list there is no
    // result, even if a saved file was read.
    if (!jsonStages) return std::nullopt;
    StageList merged = *jsonStages;
    if (!dataStages) return merged;
    // The first stage of each id, so that every saved stage is matched in one look.
    std::unordered_map<int, Stage*> byId;
    byId.reserve(merged.size() + dataStages->size());
    for (const auto& stage : merged)
        byId.emplace(stage->StageID, stage.get());
    for (const auto& saved : *dataStages) {
        // With shipped stages 1 and 2 and saved stages 2 and 3, stage 3 is appended. Stage 2 takes
        // the saved set-up in DEVELOPMENT mode and otherwise stays as shipped.
        auto [it, added] = byId.emplace(saved->StageID, saved.get());
        Stage* found = it->second;
        if (added) {
            merged.push_back(saved);
        } else if (mode == LoadMode::DEVELOPMENT) {
            // StageID and Type keep their shipped values; only the set-up is replaced. The lists
            // are copied as pointers, so both stages then share the same ball and obstacle
            // records.
            found->BallList = saved->BallList;
            found->StartBagReward = saved->StartBagReward;
            found->ObstacleList = saved->ObstacleList;
            found->TableID = saved->TableID;
        }
    }
    return merged;
}

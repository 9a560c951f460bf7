#pragma once
// What the benchmarks that run the game share: a data folder of the run's own for the saved state
// and the scripts' state, the main scene as start-up leaves it, and a table some shots after the
// break.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "core/EventMgr.h"
#include "core/SingletonBase.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SaveQueue.h"
#include "ui/Loading.h"
#include "ui/MainMgr.h"

namespace bench {

// A fresh temporary folder made the engine's data folder, removed again at the end of the run.
class ScratchDataFolder {
  public:
    explicit ScratchDataFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) std::exit(1);
        path_ = pattern;
        engine::DataFolder::SetPath(path_);
    }
    ~ScratchDataFolder() {
        engine::SaveQueue::Flush();  // no queued save lands in the folder after it is gone
        std::filesystem::remove_all(path_);
    }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

  private:
    std::string path_;
};

// The game composed and its main scene loaded in the current runtime, a few frames in.
inline void LoadMainScene(engine::Runtime& runtime, double frame) {
    EventMgr::Clear();
    SingletonBaseRegistry::ResetAll();
    ComposeGame();
    MainMgr::InitLocalData();
    Loading::isInit = true;
    engine::SceneManager::LoadScene(kMainSceneName);
    runtime.StepFrames(3, frame);
}

struct BallSpot {
    int number;
    float x, z;
};

// A table some shots after the break: the balls spread, several with a path to a pocket.
inline const std::vector<BallSpot>& AfterBreakSpots() {
    static const std::vector<BallSpot> spots = {{0, -6, -1}, {1, 3, 2},   {2, 8, -4},  {3, -3, 4},
                                                {4, 11, 5},  {5, 1, -5},  {6, 6, 0},   {7, -10, 3},
                                                {8, 12, -1}, {9, -2, -2}, {10, 5, 5},  {11, 9, 2},
                                                {12, -8, 5}, {13, 0, 3},  {14, 4, -2}, {15, -12, -4}};
    return spots;
}

}  // namespace bench

#include "HeadlessGame.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "app/GameScenes.h"
#include "core/EventMgr.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SaveQueue.h"
#include "map/MapTools.h"
#include "match/GameCtl.h"
#include "services/SdkWrappers.h"
#include "stages/config/StageLoader.h"
#include "table/cue/PowerSlotCtl.h"
#include "ui/Loading.h"
#include "ui/MainMgr.h"
#include "ui/UIMgr.h"

namespace solver {

namespace {

constexpr const char* kMemoryFolder = "/dev/shm";

}  // namespace

HeadlessGame::HeadlessGame() {
    // In memory where the system has a memory-backed folder: the match saves its state through
    // whole-file writes many times a stage, which a disk pays for.
    std::error_code memory;
    const std::filesystem::path base =
        std::filesystem::is_directory(kMemoryFolder, memory) && ::access(kMemoryFolder, W_OK) == 0
            ? std::filesystem::path(kMemoryFolder)
            : std::filesystem::temp_directory_path();
    std::string pattern = (base / "stage-solver-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) std::abort();
    folder = name.data();
    if (!savedStagesFrom.empty()) {
        for (StageType type : {StageType::Normal, StageType::Special, StageType::Hero, StageType::Ring,
                               StageType::AI, StageType::NormalThreeStar, StageType::RewardStage}) {
            const std::string file = StageLoader::GetDataFilePath(type);
            std::error_code error;
            if (!file.empty() && std::filesystem::exists(savedStagesFrom / file))
                std::filesystem::copy_file(savedStagesFrom / file, folder / file, error);
        }
    }
    engine::DataFolder::SetPath(folder);
    // The folder is the run's own and goes at its end: its saves need not reach the disk.
    engine::AtomicFile::SetDurable(false);
    runtime = std::make_unique<engine::Runtime>();
    EventMgr::Clear();
    ComposeGame();
    CreateSdkWrappers();
    MainMgr::InitLocalData();
    Loading::isInit = true;
    engine::SceneManager::LoadScene(kMainSceneName);
    runtime->StepFrames(4, kFrame);
}

HeadlessGame::~HeadlessGame() {
    Loading::isInit = false;
    runtime.reset();
    engine::SaveQueue::Flush();  // no queued save left to write into the folder removed here
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    engine::AtomicFile::SetDurable(true);
}

void HeadlessGame::Frame() {
    runtime->Step(kFrame);
}

GameCtl* HeadlessGame::Game() const {
    return GameCtl::Instance();
}

PowerSlotCtl* HeadlessGame::Slider() const {
    UIMgr* ui = UIMgr::Instance();
    return ui && ui->GamePanel ? ui->GamePanel->GetComponentInChildren<PowerSlotCtl>(true) : nullptr;
}

bool HeadlessGame::StartStage(StageType type, int stageID, int seed) {
    GameCtl* game = Game();
    if (!game) return false;
    int built = 0;
    const engine::HandlerKey key{this, "solver"};
    EventMgr::Add(GameEvent::StageLoadComplete, key, [&built](const std::any&) { ++built; });
    engine::Random::InitState(seed);
    // A map node hides the map before it starts its stage; it stays hidden while the stage is played.
    MapTools::SetMapShown(false);
    const bool started = game->StartGame(type, stageID, nullptr, nullptr, {}, 0, "30");
    built = 0;
    for (int i = 0; started && i < 60; ++i) {
        Frame();
        if (built > 0) break;
    }
    EventMgr::Remove(GameEvent::StageLoadComplete, key);
    return started && built > 0;
}

}  // namespace solver

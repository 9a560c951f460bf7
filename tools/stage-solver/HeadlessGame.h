#pragma once
// The game composed and started headless in a fresh data folder of its own, as the test harness
// starts it: the SDK wrappers, the tables and the saved state, the main scene with its match
// controller, frames of 1/60 s. A stage starts as a map node starts it, the map hidden. The folder
// is removed at the end.
#include <filesystem>
#include <memory>

#include "stages/config/StageType.h"

namespace engine {
class Runtime;
}  // namespace engine

class GameCtl;
class PowerSlotCtl;

namespace solver {

class HeadlessGame {
  public:
    static constexpr double kFrame = 1.0 / 60.0;
    // When set, each fresh folder starts with copies of this folder's saved stage files (the stage
    // editor's output); the folder itself is never written.
    static inline std::filesystem::path savedStagesFrom;

    HeadlessGame();
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void Frame();
    GameCtl* Game() const;
    PowerSlotCtl* Slider() const;
    // The engine's random source seeded, then GameCtl::StartGame as a map node calls it, and frames
    // until the stage is built (at most a second). False when refused or not built.
    bool StartStage(StageType type, int stageID, int seed);

  private:
    std::filesystem::path folder;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace solver

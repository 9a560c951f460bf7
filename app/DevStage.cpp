/*
 * Parses a TYPE:ID option and plays that stage through a small state machine run by a per-frame
 * hook. Scheduling sets toStart; the hook counts frames in the main scene and calls StartNow on
 * the second. The result callback sets toReturn, and the hook restores the main view once GameCtl
 * holds no stage. A failed start stores exit code 2 and asks the application to quit.
 */
#include "app/DevStage.h"

#include <cstdio>

#include "core/EventMgr.h"
#include "core/TextParse.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "map/MapTools.h"
#include "map/popups/AIBossStageWindow.h"
#include "match/GameCtl.h"
#include "script/LuaTools.h"
#include "ui/SceneNames.h"

namespace {

struct Pending {
    DevStage stage;
    bool toStart = false;
    // The result arrived; the main view comes back once the stage is cleared.
    bool toReturn = false;
    int framesInMain = 0;
    int exitCode = 0;
};

Pending& State() {
    static Pending pending;
    return pending;
}

// Accepts the tens from 10 to 90: 40 passes, 45 fails on the remainder and 100 on the range.
bool IsStageType(int number) {
    return number >= 10 && number <= 90 && number % 10 == 0;
}

void StartNow() {
    Pending& pending = State();
    // Lowered before the attempt, so a failed start is not tried again on the next frame.
    pending.toStart = false;
    const DevStage stage = pending.stage;
    // Captures the stage by value because the callback can run after this function has returned.
    // It only raises a flag, leaving the view change to EachFrame, which waits for the stage to be
    // cleared.
    auto onResult = [stage](const std::shared_ptr<GameResult>& result) {
        engine::Log::Infof("Stage {}:{} ended: {}", stage.stageType, stage.stageID,
                           result && result->Complete ? "complete" : "not complete");
        State().toReturn = true;
    };
    // As the map's AI node does: the duel's opponent is its stage's row of the AI table.
    const bool opponent =
        stage.stageType != static_cast<int>(StageType::AI) || AIBossStageWindow::ChooseStage(stage.stageID);
    // The && skips StartGame when no opponent row could be chosen; both failures end in the
    // message and exit code below.
    const bool started =
        opponent && GameCtl::Instance()->StartGame(static_cast<StageType>(stage.stageType), stage.stageID,
                                                   nullptr, onResult, {}, 0, std::to_string(stage.stageID));
    if (started) {
        // As a map node does: the node map makes way for the match.
        MapTools::SetMapShown(false);
        engine::Log::Infof("Stage {}:{} started", stage.stageType, stage.stageID);
        return;
    }
    std::fprintf(stderr, "billiards: stage %d:%d cannot start (see the log)\n", stage.stageType,
                 stage.stageID);
    pending.exitCode = 2;
    engine::Application::Quit();
}

void ReturnToMainView() {
    State().toReturn = false;
    MapTools::SetMapShown(true);
    LuaTools::Instance().ShowMainPanel();
    LuaTools::Instance().ShowPointAndDiamondPanel();
    EventMgr::Tigger(GameEvent::ShowMainScene);
}

void EachFrame() {
    Pending& pending = State();
    const bool inMain =
        engine::SceneManager::GetActiveScene().name() == kMainSceneName && GameCtl::Instance();
    if (!inMain) {
        // Leaving the main scene restarts the count, so a pending start waits for two consecutive
        // frames there.
        pending.framesInMain = 0;
        return;
    }
    ++pending.framesInMain;
    // The main scene's managers have started after its first frame.
    if (pending.toStart && pending.framesInMain >= 2) StartNow();
    if (pending.toReturn && !GameCtl::Instance()->Stage) ReturnToMainView();
}

}  // namespace

std::optional<DevStage> ParseDevStage(std::string_view text, std::string& error) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        error = "needs TYPE:ID, for example 10:1";
        return std::nullopt;
    }
    auto type = ParseInt32(text.substr(0, colon));
    auto id = ParseInt32(text.substr(colon + 1));
    if (!type || !IsStageType(*type)) {
        error = "TYPE must be a stage type number (10, 20, 30, 40, 50, 60, 70, 80 or 90)";
        return std::nullopt;
    }
    if (!id || *id < 1) {
        error = "ID must be a whole number above 0";
        return std::nullopt;
    }
    return DevStage{*type, *id};
}

void ScheduleDevStage(const DevStage& stage) {
    // Replaces the whole state, which also resets the frame count, the return flag and the exit
    // code of an earlier schedule.
    State() = Pending{stage, true};
    engine::Runtime::Current().AddHook(engine::FramePhase::Input, EachFrame);
}

int DevStageExitCode() {
    return State().exitCode;
}

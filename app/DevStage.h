#pragma once
// The development start option `billiards --stage TYPE:ID`: once start-up has entered the main
// scene, the stage starts through GameCtl::StartGame as a map node would start it (node id = the
// stage id), with a result callback that logs the result and shows the main view again once the
// stage is cleared. A stage that cannot start ends the program with exit code 2.
#include <optional>
#include <string>
#include <string_view>

struct DevStage {
    int stageType = 0;  // a StageType number
    int stageID = 0;
};

// "10:1" -> {10, 1}: TYPE a StageType number (10, 20, ... 90), ID a whole number above 0; nullopt
// with the reason in error for anything else.
std::optional<DevStage> ParseDevStage(std::string_view text, std::string& error);
// Starts the stage once the main scene has run its first frames (its saved state is loaded then).
void ScheduleDevStage(const DevStage& stage);
// 2 once the scheduled stage could not start, else 0.
int DevStageExitCode();

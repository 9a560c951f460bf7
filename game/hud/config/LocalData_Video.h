#pragma once
// The built-in replays, read on demand from "Json/VideoConfig/<type>/Video_<id>"; nothing is kept.
#include <optional>
#include <string>
#include <vector>

#include "core/LocalDataBase.h"
#include "hud/config/VideoData.h"
#include "stages/config/StageType.h"

class LocalData_Video : public LocalDataSingleton<LocalData_Video> {
  public:
    void Init() override {}

    static std::string GetVideoPath(StageType stageType, int stageID);
    // A new list of the stage's replays: empty when the stage ships none, none (logged) when its text
    // does not convert.
    static std::optional<std::vector<VideoData>> GetVideoDataList(StageType stageType, int stageID);
};

#pragma once
// A replay: the shot inputs of one won normal stage, in shot order.
#include <vector>

#include "engine/json/JsonRecord.h"
#include "match/config/BoutOperate.h"

class VideoData {
  public:
    int StageID = 0;
    std::vector<BoutOperate> BoutOperateList;

    ENGINE_JSON_RECORD(VideoData, StageID, BoutOperateList)
};

#pragma once
// The saved settings record of the player ("UserData_1.0"): creation time, the two volumes and the
// side of the hand controls.
#include <cstdint>

#include "engine/core/DateTime.h"
#include "engine/json/JsonRecord.h"

enum class OperateType : int32_t { Right = 0, Left = 1 };

class UserData {
  public:
    engine::DateTime CreateTime;  // filled by the load that creates the record
    float VolumeBGM = 1.0f;       // 0 to 1
    float VolumeSE = 1.0f;        // 0 to 1
    ::OperateType OperateType = ::OperateType::Right;

    ENGINE_JSON_RECORD(UserData, CreateTime, VolumeBGM, VolumeSE, OperateType)
};

#pragma once
// Clock helpers over time texts in the invariant default form "MM/dd/yyyy HH:mm:ss" (the scripts
// store such texts). A text that does not parse throws std::invalid_argument to the caller.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/SingletonBase.h"

class TimeTools : public SingletonBase<TimeTools> {
  public:
    std::string GetCurrentTime() const;
    int64_t GetInterval(std::string_view oldTime) const;
    int64_t GetIntervalMinutes(std::string_view oldTime) const;
    int64_t GetIntervalDays(std::string_view oldTime) const;
    bool IsShowDailyReport(std::string_view oldTime) const;
    std::string AddTimeBySeconds(std::string_view oldTime, double seconds) const;
    // times: milliseconds since 1970-01-01 UTC as decimal text; the result is local "yyyy-MM-dd HH:mm:ss".
    std::string FormateTime(std::string_view times) const;
};

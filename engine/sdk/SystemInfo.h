#pragma once
// Facts about the device the game runs on.
#include <string>
#include <string_view>

namespace engine {

class SystemInfo {
  public:
    static constexpr std::string_view DeviceIdFileName = "device_id";

    // A random id (32 lower-case hex digits) made once and kept in the data folder, so that it stays
    // the same across runs. A kept file that does not hold such an id is replaced (and logged).
    static std::string deviceUniqueIdentifier();
};

}  // namespace engine

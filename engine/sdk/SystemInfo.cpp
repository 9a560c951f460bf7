#include "engine/sdk/SystemInfo.h"

#include <cctype>
#include <filesystem>

#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {
bool IsDeviceId(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c)))
            return false;
    return true;
}
}  // namespace

std::string SystemInfo::deviceUniqueIdentifier() {
    // Read each time: the file is the one truth, whichever data folder is in use.
    std::filesystem::path file = DataFolder::FullPath(DeviceIdFileName);
    std::string id;
    if (auto text = Files::ReadAllText(file)) {
        std::string_view kept = *text;
        while (!kept.empty() && std::isspace(static_cast<unsigned char>(kept.back())))
            kept.remove_suffix(1);
        if (IsDeviceId(kept)) {
            id = kept;
        } else {
            Log::Warning("The kept device id is not readable; a new one replaces it");
        }
    }
    if (id.empty()) {
        id = Guid::NewGuid().ToString("N");
        if (!Files::WriteAllText(file, id))
            Log::Error("The device id could not be kept; it lasts for this run only");
    }
    return id;
}

}  // namespace engine

#include "engine/sdk/SystemInfo.h"

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <mutex>
#include <optional>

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
    // The file is the one truth, whichever data folder is in use: read again whenever it is not the
    // very file last read or written here (its path and stamp), so an id changed on disk is seen.
    static std::mutex mutex;
    static std::string keptPath, keptId;
    static std::optional<FileStamp> keptStamp;
    std::filesystem::path file = DataFolder::FullPath(DeviceIdFileName);
    struct stat info {};
    std::optional<FileStamp> stamp;
    if (::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) stamp = FileStamp::From(info);
    {
        std::lock_guard lock(mutex);
        if (stamp && stamp == keptStamp && file.native() == keptPath) return keptId;
    }
    std::string id;
    if (auto text = Files::ReadAllText(file)) {
        std::string_view kept = *text;
        while (!kept.empty() && std::isspace(static_cast<unsigned char>(kept.back())))
            kept.remove_suffix(1);
        if (IsDeviceId(kept)) {
            id = kept;
        } else {
            Log::Warning("The kept device id is not readable; a new one replaces it");
            stamp.reset();
        }
    }
    if (id.empty()) {
        id = Guid::NewGuid().ToString("N");
        if (!Files::WriteAllText(file, id, false, &stamp))
            Log::Error("The device id could not be kept; it lasts for this run only");
    }
    std::lock_guard lock(mutex);
    keptPath = file.native();
    keptId = id;
    keptStamp = stamp;
    return id;
}

}  // namespace engine

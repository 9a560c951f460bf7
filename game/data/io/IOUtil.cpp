/*
 * Builds data-folder paths as text and checks each path given for reading with SavedFiles before
 * looking at the disk.
 */
#include "data/io/IOUtil.h"

#include "data/io/SavedFiles.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"

std::string IOUtil::GetFullPath(const std::string& fileName) {
    return SavedFiles::DataFolderText() + "/" + fileName;
}

bool IOUtil::isExist(const std::string& filePath) {
    auto path = SavedFiles::InDataFolder(filePath, "IOUtil");
    return path && engine::Files::Exists(*path);
}

std::string IOUtil::LoadFromJsonFile(const std::string& filePath) {
    auto path = SavedFiles::InDataFolder(filePath, "IOUtil");
    if (!path) return {};
    // Read without an existence test first: a failed read comes back without a value and is logged
    // as a missing file.
    auto text = engine::Files::ReadAllText(*path);
    if (!text) {
        engine::Log::Warningf("IOUtil: no file {}", path->string());
        return {};
    }
    return *text;
}

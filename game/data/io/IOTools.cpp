/*
 * Turns a script's path into a checked one under the saves subfolder before touching the disk, so
 * a refused path reads as empty text, as a missing file does.
 */
#include "data/io/IOTools.h"

#include "data/io/SavedFiles.h"
#include "engine/storage/Files.h"

namespace {

std::optional<std::filesystem::path> InDatas(const std::string& path) {
    return SavedFiles::InDataSubfolder(path, IOTools::Folder, "IOTools");
}

}  // namespace

std::string IOTools::ReadFile(const std::string& filePath) const {
    auto path = InDatas(filePath);
    if (!path || !engine::Files::Exists(*path)) return {};
    return engine::Files::ReadAllText(*path).value_or("");
}

bool IOTools::WriteFile(const std::string& dirPath, const std::string& fileName,
                        const std::string& text) const {
    // The folder is checked against the data folder alone, because the subfolder check refuses the
    // subfolder itself: "Datas" would fail there, while "Datas/a.txt" passes.
    auto dir = SavedFiles::InDataFolder(dirPath, "IOTools");
    auto file = InDatas(dirPath + "/" + fileName);
    if (!dir || !file || fileName.empty()) return false;
    if (!engine::Files::DirectoryExists(*dir) && !engine::Files::CreateDirectory(*dir)) return false;
    return engine::Files::WriteAllText(*file, text);
}

bool IOTools::IsFileExist(const std::string& filePath) const {
    auto path = InDatas(filePath);
    return path && engine::Files::Exists(*path);
}

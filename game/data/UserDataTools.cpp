#include "data/UserDataTools.h"

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

void UserDataTools::Init() {
    auto folder = DatasFolder();
    if (!engine::Files::DirectoryExists(folder)) engine::Files::CreateDirectory(folder);
}

std::string UserDataTools::DatasFolder() const {
    return SavedFiles::DataFolderText() + "/Datas/";
}

std::string UserDataTools::GetSavedPath(const std::string& fileName) const {
    std::string path = DatasFolder() + fileName;
    if (fileName.find(".json") == std::string::npos) path += ".json";
    return path;
}

bool UserDataTools::IsDirExist(const std::string& path) const {
    auto checked = SavedFiles::InDataFolder(path, "UserDataTools");
    return checked && engine::Files::DirectoryExists(*checked);
}

void UserDataTools::CreateDir(const std::string& path) const {
    if (auto checked = SavedFiles::InDataFolder(path, "UserDataTools"))
        engine::Files::CreateDirectory(*checked);
}

bool UserDataTools::IsFileExist(const std::string& path) const {
    auto checked = SavedFiles::InDataFolder(path, "UserDataTools");
    return checked && engine::Files::Exists(*checked);
}

void UserDataTools::RemoveFile(const std::string& path) const {
    auto checked = SavedFiles::InDataFolder(path, "UserDataTools");
    if (checked && engine::Files::Exists(*checked)) engine::Files::Delete(*checked);
}

void UserDataTools::ClearUserConfig() {
    for (const std::string& file : engine::Files::ListFiles(DatasFolder(), "*.json")) {
        engine::Log::Info(file);
        engine::Files::Delete(file);
    }
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
}

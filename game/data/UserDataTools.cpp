/*
 * Keeps save files under the "Datas/" folder and clears saved state by way of a backup. Init
 * creates the folder when it is missing, and GetSavedPath builds the paths that the header's load
 * and save templates use. The methods that take a path first pass it through
 * SavedFiles::InDataFolder and touch the disk only if that yields a path.
 */
#include "data/UserDataTools.h"

#include "engine/core/Log.h"
#include "engine/storage/DataBackup.h"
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
    // "Guide" becomes "Guide.json", while "UserGuideDataPath.json" keeps its name.
    if (fileName.find(".json") == std::string::npos) path += ".json";
    return path;
}

bool UserDataTools::IsDirExist(const std::string& path) const {
    auto checked = SavedFiles::InDataFolder(path, "UserDataTools");
    // False means either that the path was refused or that no such folder exists.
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
    // Removing a file that does not exist does nothing.
    if (checked && engine::Files::Exists(*checked)) engine::Files::Delete(*checked);
}

void UserDataTools::ClearUserConfig() {
    // The backup holds what the store holds now, unsaved changes included.
    engine::PlayerPrefs::Save();
    auto backup = engine::DataBackup::Create();
    if (!backup) {
        engine::Log::Error("UserDataTools: no backup could be made; the saved state is kept as it is");
        // Returning here comes before any move or delete, so both files and preferences stay.
        return;
    }
    int saves = backup->MoveMatching("Datas", "*.json");
    bool prefsMoved = backup->Move(engine::PlayerPrefs::FileName);
    engine::Log::Warningf("UserDataTools: the saved state was moved to {} before clearing",
                          backup->Path().string());
    // Makes sure the folder exists again for the saves that follow.
    Init();
    if (saves < 0) engine::Log::Error("UserDataTools: some save files could not be moved and stay in Datas/");
    if (!prefsMoved) {
        engine::Log::Error("UserDataTools: the preferences could not be moved; they are kept as they are");
        // Leaves before DeleteAll, since the keys have no copy in the backup. Save files already
        // moved stay there.
        return;
    }
    engine::PlayerPrefs::DeleteAll();
    // Writes the emptied store out at once.
    engine::PlayerPrefs::Save();
}

#pragma once
// JSON save files directly in the data folder. Stateless: callers make one per use.
//
//   SaveHelper<std::vector<UserDataPO>>().SaveToJsonFile2(rows, "UserData.json");
//
// Files hold the record's JSON text after a UTF-8 byte-order mark, followed by one line feed, and are
// replaced atomically. The "2" operations write and read with embedded type names ("$type" on values
// whose class differs from the declared one), the others plain JSON. A load gives nullopt for a
// missing file and for one that does not convert (that file is logged and moved aside).
#include <optional>
#include <string>

#include "data/io/SavedFiles.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"

template <typename T>
class SaveHelper {
  public:
    std::string GetFullPath(const std::string& filePath) const {
        return SavedFiles::DataFolderText() + "/" + filePath;
    }

    bool isExist(const std::string& filePath) const {
        auto path = SavedFiles::InDataFolder(filePath, "SaveHelper");
        return path && engine::Files::Exists(*path);
    }

    void DeleteDataFile(const std::string& filePath) const {
        auto path = SavedFiles::InDataFolder(filePath, "SaveHelper");
        if (path && engine::Files::Exists(*path)) engine::Files::Delete(*path);
    }

    // Plain JSON; logs "save to " and the full path. False (logged) when nothing was written.
    bool SaveToJsonFile(const T& saveData, const std::string& filePath) const {
        auto path = SavedFiles::InDataFolder(filePath, "SaveHelper");
        if (!path) return false;
        engine::Log::Info("save to " + GetFullPath(filePath));
        return SavedFiles::WriteJsonText(*path, engine::ToJson(saveData, engine::JsonMode::Plain));
    }

    // With embedded type names; no log line when it succeeds.
    bool SaveToJsonFile2(const T& saveData, const std::string& filePath) const {
        auto path = SavedFiles::InDataFolder(filePath, "SaveHelper");
        if (!path) return false;
        return SavedFiles::WriteJsonText(*path, engine::ToJson(saveData, engine::JsonMode::TypeNames));
    }

    std::optional<T> LoadFromJsonFile(const std::string& filePath) const {
        return Load(filePath, engine::JsonMode::Plain);
    }

    std::optional<T> LoadFromJsonFile2(const std::string& filePath) const {
        return Load(filePath, engine::JsonMode::TypeNames);
    }

  private:
    std::optional<T> Load(const std::string& filePath, engine::JsonMode mode) const {
        auto path = SavedFiles::InDataFolder(filePath, "SaveHelper");
        if (!path) return std::nullopt;
        return SavedFiles::ReadJsonFile<T>(*path, mode);
    }
};

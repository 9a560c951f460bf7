#pragma once
// Save files in the "Datas/" folder of the data folder, records in the preferences store, and the
// clearing of all saved state. A lazily created singleton; making it creates the "Datas/" folder.
#include <optional>
#include <string>

#include "core/SingletonBase.h"
#include "data/io/SavedFiles.h"
#include "engine/json/JsonSerialize.h"
#include "engine/storage/PlayerPrefs.h"

class UserDataTools : public SingletonBase<UserDataTools> {
  public:
    void Init() override;

    // The "Datas/" folder path + fileName, with ".json" appended when fileName does not contain it.
    std::string GetSavedPath(const std::string& fileName) const;

    // Replaces the file atomically (the old file stays whole until the new one is complete).
    template <typename T>
    bool SaveData2File(const T& json, const std::string& fileName) {
        auto path = SavedFiles::InDataFolder(GetSavedPath(fileName), "UserDataTools");
        if (!path) return false;
        return SavedFiles::WriteJsonText(*path, JsonEncode(json));
    }

    // nullopt when the file does not exist or does not convert (then it is moved aside).
    template <typename T>
    std::optional<T> LoadDataFromFile(const std::string& fileName) {
        auto path = SavedFiles::InDataFolder(GetSavedPath(fileName), "UserDataTools");
        if (!path) return std::nullopt;
        return SavedFiles::ReadJsonFile<T>(*path, engine::JsonMode::Plain);
    }

    // Stores the text under key without flushing the store.
    template <typename T>
    void SaveData2PlayerPrefs(const T& json, const std::string& key) {
        engine::PlayerPrefs::SetString(key, JsonEncode(json));
    }

    // nullopt when the key is absent or its text does not convert (that text is then kept under a
    // renamed key and the failure logged).
    template <typename T>
    std::optional<T> LoadDataFromPlayerPrefs(const std::string& key) {
        if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
        std::string text = engine::PlayerPrefs::GetString(key);
        auto result = engine::TryFromJson<T>(text, engine::JsonMode::TypeNames);
        if (!result.error.empty()) SavedFiles::MovePreferenceAside(key, text, result.error);
        return std::move(result.value);
    }

    template <typename T>
    std::string JsonEncode(const T& json) const {
        return engine::ToJson(json, engine::JsonMode::TypeNames);
    }
    template <typename T>
    std::optional<T> JsonDecode(const std::string& text) const {
        return engine::FromJson<T>(text, engine::JsonMode::TypeNames);
    }

    // Paths inside the data folder (absolute, or relative to it); others are refused and logged.
    bool IsDirExist(const std::string& path) const;
    void CreateDir(const std::string& path) const;
    bool IsFileExist(const std::string& path) const;
    void RemoveFile(const std::string& path) const;

    // Clears the saved state without losing it: every "*.json" file of "Datas/" and the preferences
    // file are first moved into a dated backup folder of the data folder (each path logged, no link
    // followed), then every preference key is deleted. Nothing is cleared when no backup can be made.
    // The files directly in the data folder stay; records held in memory are not touched.
    void ClearUserConfig();

  private:
    std::string DatasFolder() const;
};

/*
 * Connects the table templates of PlayerPrefsDB to the preferences store and to SavedFiles, so the
 * header needs to include neither.
 */
#include "data/PlayerPrefsDB.h"

#include "data/io/SavedFiles.h"
#include "engine/storage/PlayerPrefs.h"

bool PlayerPrefsDB::HasKey(const std::string& key) {
    return engine::PlayerPrefs::HasKey(key);
}

std::string PlayerPrefsDB::ReadText(const std::string& key) {
    return engine::PlayerPrefs::GetString(key);
}

void PlayerPrefsDB::WriteText(const std::string& key, const std::string& text) {
    engine::PlayerPrefs::SetString(key, text);
    // CreateTable and Save both write through here, so neither has to flush by itself.
    engine::PlayerPrefs::SaveQueued();
}

void PlayerPrefsDB::MoveAside(const std::string& key, const std::string& text, const std::string& reason) {
    SavedFiles::MovePreferenceAside(key, text, reason);
}

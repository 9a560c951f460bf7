#pragma once
// Where the game saves its files in the data folder, for the start-up sweep of the temporary files
// that saves cut short by a kill leave (engine::AtomicFile::RemoveLeftovers).
#include <vector>

#include "engine/storage/AtomicFile.h"

// The data folder itself: the preferences, the backend's key, the attribution and device ids and the
// game's JSON save files (not the player's settings.json); "Datas/" and its subfolders: every file.
std::vector<engine::AtomicFile::SavedPlace> GameSavedPlaces();

/*
 * Describes two places to sweep, each with a filter on file names: the data folder takes a chosen
 * set, IOTools::Folder takes every name.
 */
#include "app/SavedPlaces.h"

#include <string_view>

#include "data/io/IOTools.h"
#include "engine/res/Settings.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/SystemInfo.h"
#include "engine/storage/PlayerPrefs.h"
#include "protocol/BackendKey.h"

std::vector<engine::AtomicFile::SavedPlace> GameSavedPlaces() {
    auto inDataFolder = [](std::string_view name) {
        // Tested first, because the .json suffix below would otherwise let the settings file in.
        if (name == engine::Settings::FileName) return false;
        return name == engine::PlayerPrefs::FileName || name == BackendKey::FileName ||
               name == engine::Attribution::IdFileName || name == engine::SystemInfo::DeviceIdFileName ||
               name.ends_with(".json");
    };
    return {{"", inDataFolder, false}, {IOTools::Folder, [](std::string_view) { return true; }, true}};
}

#pragma once
// Reads and writes of the town files: each a JSON list written whole at once (with type names, as
// the other model files), read whole on every call. A missing file is "no records yet"; an
// unreadable one is moved aside by the save mechanics and also reads as none.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/io/SaveHelper.h"

namespace TownSaves {

template <typename Record>
std::optional<std::vector<Record>> Load(const std::string& file) {
    return SaveHelper<std::vector<Record>>().LoadFromJsonFile2(file);
}

template <typename Record>
bool Save(const std::string& file, const std::vector<Record>& list) {
    return SaveHelper<std::vector<Record>>().SaveToJsonFile2(list, file);
}

// The first record that match accepts; nullopt also without a file.
template <typename Record, typename Match>
std::optional<Record> First(const std::string& file, Match match) {
    auto list = Load<Record>(file);
    if (!list) return std::nullopt;
    auto it = std::find_if(list->begin(), list->end(), match);
    if (it == list->end()) return std::nullopt;
    return *it;
}

// Appends without looking for an equal record; a missing file starts a new list.
template <typename Record>
bool Append(const std::string& file, const Record& record) {
    auto list = Load<Record>(file).value_or(std::vector<Record>{});
    list.push_back(record);
    return Save(file, list);
}

// Applies change to the first record that match accepts and writes the list; false, with nothing
// written, when there is none.
template <typename Record, typename Match, typename Change>
bool ChangeFirst(const std::string& file, Match match, Change change) {
    auto list = Load<Record>(file);
    if (!list) return false;
    auto it = std::find_if(list->begin(), list->end(), match);
    if (it == list->end()) return false;
    change(*it);
    return Save(file, *list);
}

}  // namespace TownSaves

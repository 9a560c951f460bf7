#pragma once
// A save file holding a JSON list of records, each found by a text key (Key: a pointer to a
// std::string member of PO or of its base), written with embedded type names through SaveHelper.
// Stateless: every operation reads the whole file and every change rewrites it. The stores derive
// from it and say which fields an update copies.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/io/SaveHelper.h"
#include "engine/core/Log.h"

template <typename PO, auto Key>
class RecordListFile {
  public:
    using Records = std::vector<PO>;

    explicit RecordListFile(std::string path) : DBPath(std::move(path)) {}

    std::string DBPath;

    // nullopt when there is no file.
    std::optional<Records> Load() const { return SaveHelper<Records>().LoadFromJsonFile2(DBPath); }
    std::optional<Records> GetAll() const { return Load(); }
    bool Save(const Records& list) const { return SaveHelper<Records>().SaveToJsonFile2(list, DBPath); }

    bool Exist(const std::string& key) const { return Get(key).has_value(); }
    bool Exist(const PO& record) const { return Exist(record.*Key); }
    // The first record with that key.
    std::optional<PO> Get(const std::string& key) const {
        auto list = Load();
        if (!list) return std::nullopt;
        auto it = FindRecord(*list, key);
        if (it == list->end()) return std::nullopt;
        return *it;
    }
    std::optional<PO> Get(const PO& record) const { return Get(record.*Key); }

  protected:
    static typename Records::iterator FindRecord(Records& list, const std::string& key) {
        return std::find_if(list.begin(), list.end(), [&](const PO& po) { return po.*Key == key; });
    }

    // Appends the record (to a new list when there is no file).
    void Append(const PO& record) const {
        Records list = Load().value_or(Records{});
        list.push_back(record);
        Save(list);
    }

    // Applies change(list, it) at the first stored record of key and saves; a key the file lacks is
    // logged ("<file>: no record <key> to <what>") and changes nothing.
    template <typename Change>
    void ChangeStored(const std::string& key, const char* what, Change change) const {
        Records list = Load().value_or(Records{});
        auto it = FindRecord(list, key);
        if (it == list.end()) {
            engine::Log::Errorf("{}: no record {} to {}", DBPath, engine::JsonExcerpt(key, 40), what);
            return;
        }
        change(list, it);
        Save(list);
    }

    void RemoveStored(const PO& record) const {
        ChangeStored(record.*Key, "remove", [](Records& list, auto it) { list.erase(it); });
    }
};

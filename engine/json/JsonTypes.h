#pragma once
// The classes that may appear under "$type". Our code registers each subclass with the declared
// types it can stand in for; the reader never builds a class that is not registered.
//
//   engine::RegisterJsonType<RingStage, Stage>("RingStage");
//
// The name is the text written as "$type" and matched on reading (exactly).
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/json/JsonContext.h"
#include "engine/json/JsonWriter.h"

namespace engine {

template <typename Base>
class JsonTypes {
  public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::function<std::shared_ptr<Base>()> create;
        // withTypeName: write "$type" as the first member.
        std::function<void(JsonWriter&, const Base&, JsonWriteContext&, bool withTypeName)> write;
        std::function<void(const Json&, Base&, JsonReadContext&)> read;
    };

    static const Entry* FindByName(std::string_view name) {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        auto it = s.byName.find(std::string(name));
        return it == s.byName.end() ? nullptr : s.entries[it->second].get();
    }

    static const Entry* FindByType(std::type_index type) {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        auto it = s.byType.find(type);
        return it == s.byType.end() ? nullptr : s.entries[it->second].get();
    }

    // Registering a name or class again replaces the earlier entry.
    static void Add(Entry entry) {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (auto it = s.byType.find(entry.type); it != s.byType.end())
            s.byName.erase(s.entries[it->second]->name);
        if (auto it = s.byName.find(entry.name); it != s.byName.end())
            s.byType.erase(s.entries[it->second]->type);
        s.entries.push_back(std::make_unique<Entry>(std::move(entry)));
        const Entry& added = *s.entries.back();
        s.byName.insert_or_assign(added.name, s.entries.size() - 1);
        s.byType.insert_or_assign(added.type, s.entries.size() - 1);
    }

  private:
    struct Registry {
        std::mutex mutex;
        std::vector<std::unique_ptr<Entry>> entries;  // stable addresses for the pointers handed out
        std::unordered_map<std::string, size_t> byName;
        std::unordered_map<std::type_index, size_t> byType;
    };
    static Registry& State() {
        static Registry registry;
        return registry;
    }
};

}  // namespace engine

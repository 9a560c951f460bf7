/*
 * Indexes the level nodes by number, turning each row's text id into an integer key.
 */
#include "map/config/LocalData_Node.h"

#include <charconv>
#include <vector>

#include "core/ResourceRows.h"
#include "engine/core/Log.h"

void LocalData_Node::Init() {
    auto rows = ReadResourceJson<std::vector<NodeConfig>>("Json/Map/NewLevels");
    // Without readable rows the dictionary is left as it was.
    if (!rows) return;
    for (auto& row : *rows) {
        int id = 0;
        const std::string& text = row.id;
        auto result = std::from_chars(text.data(), text.data() + text.size(), id);
        // The whole text must be consumed: "12a" parses as 12 but stops before the letter, so it
        // is rejected, as are an empty text and a number too large for int.
        if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
            engine::Log::Errorf("NewLevels: node id \"{}\" is not a number; row skipped",
                                engine::JsonExcerpt(text, 40));
            continue;
        }
        nodeConfigDict.try_emplace(id, std::make_shared<NodeConfig>(std::move(row)));
    }
}

std::shared_ptr<NodeConfig> LocalData_Node::GetNodeConfig(int id) const {
    auto it = nodeConfigDict.find(id);
    return it == nodeConfigDict.end() ? nullptr : it->second;
}

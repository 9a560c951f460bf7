#pragma once
// What the level chain and the challenge buildings share about their saved files: the framework
// node's JSON members, the one registry of node classes that "$type" may name, and the restoring of
// a saved node list into a live container.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/framework/GameModule.h"
#include "engine/json/JsonRecord.h"

namespace Velmora::GameModule {
ENGINE_JSON_RECORD_EXTERNAL(StandardNode, UID, Active, Finished, FinishedCount)
}  // namespace Velmora::GameModule

namespace SavedNodes {

using NodeList = std::vector<std::shared_ptr<Velmora::GameModule::StandardNode>>;

// The framework node's members, written before a kind's own.
inline auto BaseMembers() {
    return EngineJsonMembers(std::type_identity<Velmora::GameModule::StandardNode>{});
}

// Copies the progress flags of a saved node.
void CopyState(Velmora::GameModule::StandardNode& to, const Velmora::GameModule::StandardNode& from);

// Registers the node classes of the level chain and the buildings under their class names (once).
void RegisterJsonTypes();

// The nodes with the first of each uid; a repeated uid is logged with the table's name and left out.
NodeList Unique(NodeList nodes, std::string_view table);

// Hands every saved node to the live node of its uid. A saved node whose uid the container lacks, or
// whose class differs from the live node's, is logged with the file's name and skipped, so a table
// that changed since the save still restores the rest.
void Apply(Velmora::GameModule::StandardContainer& container, const NodeList& saved, std::string_view file);

}  // namespace SavedNodes

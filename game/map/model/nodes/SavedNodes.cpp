/*
 * Holds the steps that carry node progress between a save file and a live container.
 * RegisterJsonTypes has to run before a node list is read or written, Unique removes repeated uids
 * from a list, and Apply matches loaded nodes to live ones by uid. The node classes use CopyState
 * in their Update methods to take over the shared flags.
 */
#include "map/model/nodes/SavedNodes.h"

#include <set>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/json/JsonSerialize.h"
#include "map/model/buildings/BuildingNode.h"
#include "map/model/nodes/StageModeNodes.h"
#include "map/model/nodes/StageNode.h"
#include "map/model/nodes/TreasureNode.h"

using Velmora::GameModule::StandardNode;

namespace SavedNodes {

// UID is left out because it identifies the node; Apply has already paired the two by it.
void CopyState(StandardNode& to, const StandardNode& from) {
    to.Active = from.Active;
    to.Finished = from.Finished;
    to.FinishedCount = from.FinishedCount;
}

void RegisterJsonTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // These names identify the classes in the save file, so renaming one would leave nodes saved
    // under the old name without a matching class.
    engine::RegisterJsonType<StageNode, StandardNode>("StageNode");
    engine::RegisterJsonType<TreasureNode, StandardNode>("TreasureNode");
    engine::RegisterJsonType<BossNode, StandardNode>("BossNode");
    engine::RegisterJsonType<rewardStageNode, StandardNode>("rewardStageNode");
    engine::RegisterJsonType<AINode, StandardNode>("AINode");
    engine::RegisterJsonType<NormalStarNode, StandardNode>("NormalStarNode");
    engine::RegisterJsonType<BuildingNode, StandardNode>("BuildingNode");
}

NodeList Unique(NodeList nodes, std::string_view table) {
    NodeList unique;
    std::set<std::string> seen;
    for (auto& node : nodes) {
        // insert reports false for a uid already seen. Uids 1, 2, 1 give 1, 2 in their original
        // order. The list must not contain null, since each node is dereferenced here.
        if (!seen.insert(node->UID).second) {
            engine::Log::Errorf("{}: uid {} occurs again; the later row is left out", table, node->UID);
            continue;
        }
        unique.push_back(std::move(node));
    }
    return unique;
}

void Apply(Velmora::GameModule::StandardContainer& container, const NodeList& saved, std::string_view file) {
    for (const auto& node : saved) {
        // A null entry is skipped without a log, as it has no uid to report.
        if (!node) continue;
        auto live = container.Find(node->UID);
        if (!live) {
            engine::Log::Errorf("{}: saved node {} is not in the table any more; skipped", file,
                                engine::JsonExcerpt(node->UID, 40));
            continue;
        }
        // typeid compares the exact classes of the two objects, so even a saved node of a class
        // derived from the live node's class is skipped.
        if (typeid(*live) != typeid(*node)) {
            engine::Log::Errorf("{}: saved node {} is a {}, the table's is a {}; skipped", file, node->UID,
                                engine::JsonTypeName(typeid(*node)), engine::JsonTypeName(typeid(*live)));
            continue;
        }
        container.Update(node->UID, node.get());
    }
}

}  // namespace SavedNodes

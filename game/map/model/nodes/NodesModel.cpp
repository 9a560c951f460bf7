/*
 * Runs the level chain on top of the framework container. FinishNode and FinishNextNode ask the
 * container to change nodes, while the two On...Changed hooks react to changes by raising
 * CurLevel, calling the listeners and sending the finish message. For storage, ToData collects the
 * state that Save writes, and what LoadSaved returns can be handed to Update. The methods that
 * change nodes do not write the file themselves; that takes a call to Save.
 */
#include "map/model/nodes/NodesModel.h"

#include <algorithm>

#include "core/TextParse.h"
#include "core/framework/GameMessages.h"
#include "data/config/GameConfigPath.h"
#include "data/io/SaveHelper.h"
#include "engine/core/Log.h"

using Velmora::GameModule::StandardNode;

NodesModel::NodesModel(SavedNodes::NodeList nodes,
                       std::shared_ptr<Velmora::GameModule::IStrategy> activeStrategy,
                       std::shared_ptr<Velmora::GameModule::IStrategy> finishStrategy)
    : StandardContainer(std::move(nodes), std::move(activeStrategy), std::move(finishStrategy)) {}

void NodesModel::Update(const NodesModelData& data) {
    // A CurLevel that cannot be read does not stop the restore: the current value stays and the
    // nodes are still applied.
    if (ParseInt32(data.CurLevel)) {
        CurLevel = data.CurLevel;
    } else {
        engine::Log::Errorf("{}: CurLevel \"{}\" is not a number; kept {}", GameConfigPath::DATAFILE_LEVELS,
                            engine::JsonExcerpt(data.CurLevel, 40), CurLevel);
    }
    SavedNodes::Apply(*this, data._nodes, GameConfigPath::DATAFILE_LEVELS);
}

void NodesModel::AddListener(INodesListener* listener) {
    _listeners.push_back(listener);
}

void NodesModel::RemoveListener(INodesListener* listener) {
    // Removes every entry of this listener, so one that was added twice is gone after a single
    // call; an unknown listener changes nothing.
    std::erase(_listeners, listener);
}

void NodesModel::FinishNode(const std::string& uid) {
    // An unknown uid, an inactive node and a finished node are all passed over without a log.
    auto node = Find(uid);
    if (node && node->GetActive() && !node->GetFinished()) Finish(uid);
}

void NodesModel::FinishNextNode(int step) {
    // Also protects the casts below: a negative step converted to size_t would become a huge
    // number and take in the whole list. A step larger than a list simply ends with the list, so
    // step 5 with three inactive nodes activates three.
    if (step <= 0) return;
    // Both lists are taken first: activating changes which nodes are inactive.
    auto inactive = GetAcivedNodes(false);
    for (size_t i = 0; i < inactive.size() && i < static_cast<size_t>(step); ++i)
        SetActive(inactive[i]->GetUID(), true);
    auto unfinished = GetFinishedNodes(false);
    for (size_t i = 0; i < unfinished.size() && i < static_cast<size_t>(step); ++i)
        Finish(unfinished[i]->GetUID());
}

NodesModelData NodesModel::ToData() const {
    NodesModelData data;
    data.CurLevel = CurLevel;
    data._nodes = Nodes();
    data.Count = Count();
    return data;
}

bool NodesModel::Save() const {
    // The node classes must be known to the JSON code before a list of base-class pointers is
    // written or read; LoadSaved does the same.
    SavedNodes::RegisterJsonTypes();
    return SaveHelper<NodesModelData>().SaveToJsonFile2(ToData(), GameConfigPath::DATAFILE_LEVELS);
}

std::optional<NodesModelData> NodesModel::LoadSaved() {
    SavedNodes::RegisterJsonTypes();
    return SaveHelper<NodesModelData>().LoadFromJsonFile2(GameConfigPath::DATAFILE_LEVELS);
}

void NodesModel::OnActiveChanged(StandardNode& node) {
    auto uid = ParseInt32(node.GetUID());
    auto current = ParseInt32(CurLevel);
    // Compared as numbers because text order would put "10" before "9". A uid that is not a number
    // leaves CurLevel alone, while an unreadable CurLevel gives way to any numeric uid.
    if (uid && (!current || *uid > *current)) CurLevel = node.GetUID();
    auto listeners = _listeners;  // a listener may add or remove listeners
    for (INodesListener* listener : listeners)
        listener->OnNodeActived(node);
}

void NodesModel::OnFinishedChanged(StandardNode& node) {
    auto listeners = _listeners;
    for (INodesListener* listener : listeners)
        listener->OnNodeFinished(node);
    // Sent after the listeners have run, so they have already handled the finish when the message
    // goes out. The body is the uid as a std::string, the text that NodeActiveStrategy compares
    // with its table.
    Velmora::GameModule::GameManager::GetInstance()->SendNotification(GameMessages::NODEFINISHED,
                                                                      std::string(node.GetUID()));
}

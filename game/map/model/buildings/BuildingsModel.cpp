/*
 * Keeps the progress of the challenge buildings and reports changes to listeners. Activation and
 * finishing go through the base container, with OnActiveChanged and OnFinishedChanged as its
 * hooks, while Levelup is handled here and calls OnLevelUp itself. No change is saved by this
 * class on its own: a listener or another caller has to call Save. LoadSaved returns plain data,
 * which Update then applies to the existing nodes.
 */
#include "map/model/buildings/BuildingsModel.h"

#include <algorithm>

#include "data/config/GameConfigPath.h"
#include "data/io/SaveHelper.h"
#include "engine/core/Log.h"
#include "map/model/TableRows.h"
#include "map/model/goldmachine/GoldMachineModel.h"

using Velmora::GameModule::StandardNode;

BuildingsModel::BuildingsModel(SavedNodes::NodeList nodes,
                               std::shared_ptr<Velmora::GameModule::IStrategy> activeStrategy,
                               std::shared_ptr<Velmora::GameModule::IStrategy> finishStrategy)
    : StandardContainer(std::move(nodes), std::move(activeStrategy), std::move(finishStrategy)) {}

void BuildingsModel::Update(const BuildingsModelData& data) {
    SavedNodes::Apply(*this, data._nodes, GameConfigPath::DATAFILE_BUILDING);
}

void BuildingsModel::AddListener(IBuildingsListener* listener) {
    _listeners.push_back(listener);
}

void BuildingsModel::RemoveListener(IBuildingsListener* listener) {
    // Erases every entry of this listener, so one that was added twice is gone after a single
    // call.
    std::erase(_listeners, listener);
}

void BuildingsModel::FinishNode(const std::string& uid) {
    auto node = Find(uid);
    if (node && node->GetActive() && !node->GetFinished()) Finish(uid);
}

std::shared_ptr<BuildingNode> BuildingsModel::FindBuilding(const std::string& uid) const {
    return std::dynamic_pointer_cast<BuildingNode>(Find(uid));
}

void BuildingsModel::Levelup(const std::string& uid, int level) {
    auto building = FindBuilding(uid);
    if (!building) {
        engine::Log::Errorf("BuildingsModel.Levelup: no building {}", engine::JsonExcerpt(uid, 40));
        return;
    }
    // An equal level stops here, so the listeners, and any save they make, run only on a real
    // change.
    if (building->CurLevel == level) return;
    building->CurLevel = level;
    OnLevelUp(*building);
}

BuildingsModelData BuildingsModel::ToData() const {
    return BuildingsModelData{Nodes(), Count()};
}

bool BuildingsModel::Save() const {
    // The list holds nodes through their base type, so the JSON types are registered before
    // writing, and likewise before reading in LoadSaved.
    SavedNodes::RegisterJsonTypes();
    return SaveHelper<BuildingsModelData>().SaveToJsonFile2(ToData(), GameConfigPath::DATAFILE_BUILDING);
}

std::optional<BuildingsModelData> BuildingsModel::LoadSaved() {
    SavedNodes::RegisterJsonTypes();
    return SaveHelper<BuildingsModelData>().LoadFromJsonFile2(GameConfigPath::DATAFILE_BUILDING);
}

void BuildingsModel::OnActiveChanged(StandardNode& node) {
    auto listeners = _listeners;  // a listener may add or remove listeners
    for (IBuildingsListener* listener : listeners)
        listener->OnBuildingsActived(node);
}

void BuildingsModel::OnFinishedChanged(StandardNode& node) {
    // A gold-machine building starts its machine on its first finish; a later finish keeps it.
    auto table = ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_BUILDINGS, "root",
                                                                  "buildings", "id");
    // Both cells must match in the same row. The machine is started before the loop below, so that
    // is done by the time listeners hear of the finish.
    if (!TableRows::KeysWhere(*table, {{"id", node.GetUID()}, {"type", "1"}}).empty())
        GoldMachineModel().StartGoldMachine(node.GetUID());
    // A copy is walked, as in OnActiveChanged. A listener removed during the loop is still called
    // in this round, so it has to live until the loop ends.
    auto listeners = _listeners;
    for (IBuildingsListener* listener : listeners)
        listener->OnBuildingsFinished(node);
}

void BuildingsModel::OnLevelUp(StandardNode& node) {
    auto listeners = _listeners;
    for (IBuildingsListener* listener : listeners)
        listener->OnBuildingsLevelup(node);
}

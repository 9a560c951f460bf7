/*
 * Passes each activation on to the listeners and then writes the whole shop to its data file. The
 * base container handles the change first, so listeners and the file see its result.
 */
#include "shop/model/ShopModel.h"

#include <algorithm>
#include <typeinfo>

#include "data/config/GameConfigPath.h"
#include "data/io/SaveHelper.h"
#include "engine/json/JsonContext.h"

using Velmora::GameModule::StandardNode;

ShopModel::ShopModel(NodeList nodes, std::shared_ptr<Velmora::GameModule::IStrategy> activeStrategy,
                     std::shared_ptr<Velmora::GameModule::IStrategy> finishStrategy)
    : StandardContainer(std::move(nodes), std::move(activeStrategy), std::move(finishStrategy)) {}

void ShopModel::AddListener(IShopListener* listener) {
    if (listener) _listeners.push_back(listener);
}

void ShopModel::RemoveListener(IShopListener* listener) {
    // Adding does not check for repeats, and this drops every entry of the listener at once.
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
}

void ShopModel::OnActiveChanged(StandardNode& node) {
    StandardContainer::OnActiveChanged(node);
    // A listener may remove itself while it is told.
    const std::vector<IShopListener*> listeners = _listeners;
    for (IShopListener* listener : listeners) {
        // The copy keeps the loop valid, and this check skips a listener that an earlier one
        // removed and that may be gone. One added meanwhile waits for the next activation.
        if (std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end())
            listener->OnNodeActived(node);
    }
    // Saving last puts what the listeners changed in the nodes into the file too.
    Save();
}

ShopModelData ShopModel::ToData() const {
    ShopModelData data;
    for (const auto& node : Nodes()) {
        data._nodes.push_back({engine::JsonTypeName(typeid(*node)), node->UID, node->Finished, node->Active,
                               node->FinishedCount});
    }
    data.Count = Count();
    return data;
}

bool ShopModel::Save() const {
    return SaveHelper<ShopModelData>().SaveToJsonFile2(ToData(), GameConfigPath::DATAFILE_SHOPDATA);
}

void ShopModel::Update(const ShopModel& data) {
    for (const auto& node : data.Nodes())
        StandardContainer::Update(node->UID, node.get());
}

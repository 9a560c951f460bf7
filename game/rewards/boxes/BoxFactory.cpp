/*
 * Turns the type-1 rows into inactive nodes and hands them to a new model together with one
 * strategy object. The facade gets that same object, so a cup notification reaches the strategy of
 * the model in use.
 */
#include "rewards/boxes/BoxFactory.h"

#include "core/framework/GameModule.h"
#include "engine/core/Log.h"
#include "map/model/TableRows.h"
#include "rewards/boxes/BoxActiveStrategy.h"
#include "rewards/boxes/BoxBonusTable.h"

std::unique_ptr<BoxModel> BoxFactory::CreateBoxModel() {
    auto nodes = CreateBoxes();
    auto strategy = std::make_shared<BoxActiveStrategy>();
    auto facade = Velmora::GameModule::GameManager::GetInstance();
    // A box button made again (a new scene) takes over: the strategy of the old one would activate
    // nodes of a model that is gone.
    facade->RemoveMediator(BoxActiveStrategy::kName);
    facade->RegisterMediator(strategy);
    return std::make_unique<BoxModel>(std::move(nodes), strategy);
}

std::vector<std::shared_ptr<Velmora::GameModule::StandardNode>> BoxFactory::CreateBoxes() {
    std::vector<std::shared_ptr<Velmora::GameModule::StandardNode>> nodes;
    auto table = BoxBonusTable::Open();
    TableRows::ForEach(*table, [&](const engine::Json& row) {
        // A type cell that is no number reads as 0, so the row is logged and skipped.
        const int type = std::atoi(TableRows::Cell(row, "type").c_str());
        // A null node is dropped here, so the container gets none.
        if (auto node = CreateBoxNode(TableRows::Cell(row, "id"), type)) nodes.push_back(std::move(node));
    });
    return nodes;
}

std::shared_ptr<Velmora::GameModule::StandardNode> BoxFactory::CreateBoxNode(const std::string& uid,
                                                                             int type) {
    if (type == 1) return std::make_shared<BoxPO>(uid);
    engine::Log::Error("没有匹配的箱子类型 key :" + uid + "type :" + std::to_string(type));
    return nullptr;
}

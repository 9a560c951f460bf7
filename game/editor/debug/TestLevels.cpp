/*
 * Builds a separate level chain at Start and lets two handlers execute and finish its first node.
 * The strategy is shared: the facade holds it as a mediator and the model uses it for activation,
 * so it is created before both.
 */
#include "editor/debug/TestLevels.h"

#include <any>

#include "core/framework/GameModule.h"
#include "data/config/GameConfigPath.h"
#include "engine/core/Log.h"
#include "map/model/nodes/NodeActiveStrategy.h"
#include "map/model/nodes/NodesFactory.h"
#include "map/model/nodes/NodesModel.h"
#include "map/model/nodes/SavedNodes.h"

void TestLevels::Start() {
    strategy = std::make_shared<NodeActiveStrategy>(kStrategyName);
    auto facade = Velmora::GameModule::GameManager::GetInstance();
    facade->RegisterMediator(strategy);
    _levelModel = std::make_shared<NodesModel>(
        SavedNodes::Unique(NodesFactory::CreateLevelNodes(), GameConfigPath::JSONFILE_LEVELS), strategy,
        nullptr);
    if (_levelModel->Exist("1")) _levelModel->SetActive("1", true);
    engine::Log::Infof("TestLevels: {} level nodes", _levelModel->Count());
}

void TestLevels::OnDestroy() {
    if (!strategy) return;
    auto facade = Velmora::GameModule::GameManager::GetInstance();
    // The name alone is not enough: the mediator is removed only if it is still this object's own,
    // so another one registered under the same name stays.
    if (facade->view->RetrieveMediator(kStrategyName) == strategy) facade->RemoveMediator(kStrategyName);
}

void TestLevels::TestExecuteNode() {
    if (_levelModel) _levelModel->Execute("1", std::any());
}

void TestLevels::TestClick() {
    if (_levelModel) _levelModel->FinishNode("1");
}

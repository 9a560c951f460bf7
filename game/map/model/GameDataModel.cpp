/*
 * Builds the progression models, wires them to their strategies and to a saver, and takes that
 * wiring down again. Awake publishes the instance and runs Init, which creates nodes, buildings
 * and player in turn, then attaches the saver and hands the live values to GameProcessService.
 * Release undoes the wiring but leaves the model pointers in place; it runs before a rebuild, in
 * OnDestroy and in the destructor. The experience and cup methods forward to the player model and
 * GoldManDB.
 */
#include "map/model/GameDataModel.h"

#include "data/GameProcessService.h"
#include "data/UserDataMgr.h"
#include "data/config/GameConfigPath.h"
#include "engine/core/Log.h"
#include "map/model/buildings/BuildingFinishStrategy.h"
#include "map/model/buildings/BuildingUnlockStrategy.h"
#include "map/model/nodes/NodeActiveStrategy.h"
#include "map/model/nodes/NodeFinishStrategy.h"
#include "map/model/nodes/NodesFactory.h"
#include "map/model/nodes/StageModeNodes.h"
#include "map/model/nodes/StageNode.h"
#include "map/model/nodes/TreasureNode.h"
#include "rewards/model/GoldManDB.h"
#include "shop/model/ShopFactory.h"

using Velmora::GameModule::GameManager;
using Velmora::GameModule::StandardNode;

// Writes a container's file after each of its changes. It listens first, so the file is already
// written when the later listeners and the "NodeFinished" observers run.
class GameDataModel::ModelSaver : public INodesListener, public IBuildingsListener {
  public:
    // Keeps a plain reference, so the saver must not outlive its owner, which holds it in saver_
    // and detaches it in Release.
    explicit ModelSaver(GameDataModel& owner) : owner_(owner) {}

    void OnNodeFinished(StandardNode&) override { SaveNodes(); }
    void OnNodeActived(StandardNode&) override { SaveNodes(); }
    void OnBuildingsFinished(StandardNode&) override { SaveBuildings(); }
    void OnBuildingsActived(StandardNode&) override { SaveBuildings(); }
    void OnBuildingsLevelup(StandardNode&) override { SaveBuildings(); }

  private:
    void SaveNodes() {
        if (owner_._nodesModel) owner_._nodesModel->Save();
    }
    void SaveBuildings() {
        if (owner_._buildingModel) owner_._buildingModel->Save();
    }
    GameDataModel& owner_;
};

namespace {

void ActivateAtStart(NodesModel& model, const std::string& uid) {
    if (!model.Exist(uid)) {
        engine::Log::Errorf("{}: no node {} to activate at start; skipped", GameConfigPath::JSONFILE_LEVELS,
                            uid);
        return;
    }
    model.SetActive(uid, true);
}

}  // namespace

GameDataModel::GameDataModel() = default;

GameDataModel::~GameDataModel() {
    // After OnDestroy this second Release finds saver_ and strategies_ empty and has nothing left
    // to undo.
    Release();
}

void GameDataModel::Awake() {
    // The instance is set before the models are built, so code that runs during Init can already
    // reach this object through Instance().
    InitInfo();
    Init();
}

void GameDataModel::OnDestroy() {
    Release();
}

void GameDataModel::Init() {
    // The earlier strategies leave the facade first, because the new ones register under the same
    // names.
    Release();
    _nodesModel = CreateNodesModel();
    _buildingModel = CreateBuildingsModel();
    _playerModel = CreatePlayerModel();
    saver_ = std::make_unique<ModelSaver>(*this);
    // The saver is attached only after the saved state is restored and the start nodes are
    // activated, so those steps cause no save through it.
    _nodesModel->AddListener(saver_.get());
    _buildingModel->AddListener(saver_.get());
    InstallLiveValues();
    // Cups a report owed when the game was killed before they were counted (the experience is settled
    // by the player model itself).
    GoldManDB().SettleOwedGoldMen();
}

void GameDataModel::Release() {
    // Only Init sets saver_, so it doubles as the mark that there are listeners and live values to
    // take back.
    if (saver_) {
        if (_nodesModel) _nodesModel->RemoveListener(saver_.get());
        if (_buildingModel) _buildingModel->RemoveListener(saver_.get());
        saver_.reset();
        // The live values capture this object, so they must be cleared before it goes away.
        GameProcessService::SetLiveValues({});
    }
    // The facade outlives the scene: a model made later registers strategies under the same names.
    auto facade = GameManager::GetInstance();
    for (const auto& strategy : strategies_) {
        // Removal goes by name, so the check keeps a mediator that someone else registered under
        // the same name.
        if (facade->view->RetrieveMediator(strategy->MediatorName()) == strategy)
            facade->RemoveMediator(strategy->MediatorName());
    }
    strategies_.clear();
}

void GameDataModel::RegisterStrategy(const std::shared_ptr<Velmora::GameModule::GameObserver>& strategy) {
    auto facade = GameManager::GetInstance();
    facade->RegisterMediator(strategy);
    // The name may already be taken, so the outcome is checked by reading the mediator back. Only
    // strategies that got in are listed for Release.
    if (facade->view->RetrieveMediator(strategy->MediatorName()) != strategy) {
        engine::Log::Errorf(
            "GameDataModel: another mediator is registered as {}; its notifications do not "
            "reach this model",
            strategy->MediatorName());
        return;
    }
    strategies_.push_back(strategy);
}

std::shared_ptr<NodesModel> GameDataModel::CreateNodesModel() {
    auto active = std::make_shared<NodeActiveStrategy>("NodeActiveStrategy");
    auto finish = std::make_shared<NodeFinishStrategy>("NodeFinishStrategy");
    RegisterStrategy(active);
    RegisterStrategy(finish);
    auto model = std::make_shared<NodesModel>(
        SavedNodes::Unique(NodesFactory::CreateLevelNodes(), GameConfigPath::JSONFILE_LEVELS), active,
        finish);
    // The saved state goes in before the start nodes are activated, so an older saved flag cannot
    // undo the activation.
    if (auto saved = NodesModel::LoadSaved()) model->Update(*saved);
    ActivateAtStart(*model, "1");
    // Integer division counts whole tens: 30 nodes give i = 0, 1 and 2, so nodes "1", "11" and
    // "21". Fewer than ten nodes give no pass, which leaves just node "1" from the line above.
    for (int i = 0; i < model->Count() / 10; ++i)
        ActivateAtStart(*model, std::to_string(1 + 10 * i));
    return model;
}

std::shared_ptr<BuildingsModel> GameDataModel::CreateBuildingsModel() {
    auto unlock = std::make_shared<BuildingUnlockStrategy>("BuildingUnlockStrategy");
    auto finish = std::make_shared<BuildingFinishStrategy>("BuildingFinishStrategy");
    RegisterStrategy(unlock);
    RegisterStrategy(finish);
    auto model = std::make_shared<BuildingsModel>(
        SavedNodes::Unique(NodesFactory::CreateBuildingNodes(), GameConfigPath::JSONFILE_BUILDINGS), unlock,
        finish);
    if (auto saved = BuildingsModel::LoadSaved()) model->Update(*saved);
    return model;
}

std::shared_ptr<ShopModel> GameDataModel::CreateShopModel() {
    _shopModel = std::make_shared<ShopModel>(ShopFactory::CreateShopList(), nullptr, nullptr);
    _shopModel->Save();
    return _shopModel;
}

// The functions run later and read the models that are current at that moment. They use
// _nodesModel without a null check, so Init installs them after building it.
void GameDataModel::InstallLiveValues() {
    GameProcessService::LiveValues values;
    values.PlayerLevel = [this] { return GetLevel(); };
    values.CurLevel = [this] { return _nodesModel->CurLevel; };
    // Two node types carry this flag, so both are tried; an id that names neither gives nullopt
    // instead of false.
    values.StageNodeIsAllCombo = [this](const std::string& nodeID) -> std::optional<bool> {
        if (auto stage = _nodesModel->FindNode<StageNode>(nodeID)) return stage->IsAllCombo;
        if (auto combo = _nodesModel->FindNode<ComboStageNode>(nodeID)) return combo->IsAllCombo;
        return std::nullopt;
    };
    values.TreasureNodeStar = [this](const std::string& nodeID) -> std::optional<int> {
        if (auto treasure = _nodesModel->FindNode<TreasureNode>(nodeID)) return treasure->CurStar;
        return std::nullopt;
    };
    GameProcessService::SetLiveValues(std::move(values));
}

int64_t GameDataModel::GetExp() const {
    return _playerModel ? _playerModel->Exp() : 0;
}

int GameDataModel::GetLevel() const {
    return _playerModel ? _playerModel->Level() : 0;
}

std::string GameDataModel::GetTitle() const {
    return _playerModel ? _playerModel->Title() : std::string();
}

void GameDataModel::AddExp(int64_t exp, const std::function<void(bool)>& isLevelup,
                           const std::function<void(bool)>& isTitleup) {
    // Without a player model the experience is dropped and neither callback is called.
    if (!_playerModel) {
        engine::Log::Error("GameDataModel.AddExp: the player model is not built");
        return;
    }
    _playerModel->AddExp(exp, isLevelup, isTitleup);
}

void GameDataModel::OweExp(int64_t exp) {
    if (!_playerModel) {
        engine::Log::Error("GameDataModel.OweExp: the player model is not built");
        return;
    }
    _playerModel->OweExp(exp);
}

void GameDataModel::SettleOwed(const std::function<void(bool)>& isLevelup,
                               const std::function<void(bool)>& isTitleup) {
    if (_playerModel) _playerModel->SettleOwedExp(isLevelup, isTitleup);
    // The golden cups are settled even when there is no player model.
    GoldManDB().SettleOwedGoldMen();
}

void GameDataModel::AddPlayerServiceListener(IPlayerListener* listener) {
    if (_playerModel) _playerModel->AddListner(listener);
}

void GameDataModel::RemovePlayerServiceListener(IPlayerListener* listener) {
    if (_playerModel) _playerModel->RemoveListener(listener);
}

void GameDataModel::AddGoldMan(int stageID) {
    UserDataMgr::AddCup(stageID);
    GoldManDB().OweGoldMen(1);
}

void GameDataModel::AddOneGoldMan() {
    GoldManDB().AddOneGoldMan();
}

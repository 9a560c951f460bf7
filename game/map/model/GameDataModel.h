#pragma once
// The owner of the progression models, on the UI root: the level chain, the challenge buildings, the
// player's level and the live shop. It builds the first three once when it wakes, restoring "LevelData.json",
// "BuildingData.json" and "PlayerData.json", registers the four progression strategies with the
// facade (node activation, node finish, building unlock, building finish, in that order) and saves
// each container after every change of it. The shop is built when its panel first asks for it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/framework/GameModule.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "map/model/buildings/BuildingsModel.h"
#include "map/model/nodes/NodesModel.h"
#include "map/model/player/PlayerModel.h"
#include "shop/model/ShopModel.h"

class GameDataModel : public engine::Behaviour {
  public:
    GameDataModel();
    ~GameDataModel() override;

    // The model of the running scene, or null.
    static GameDataModel* Instance() { return instance_.Get(); }

    std::shared_ptr<NodesModel> _nodesModel;
    std::shared_ptr<BuildingsModel> _buildingModel;
    std::shared_ptr<PlayerModel> _playerModel;
    // The shop last built by CreateShopModel; null before.
    std::shared_ptr<ShopModel> _shopModel;

    void Awake() override;
    void OnDestroy() override;

    void InitInfo() { instance_ = this; }
    // Builds the three models (again: the earlier ones and their strategies are let go first).
    void Init();
    // The strategies are registered first; a saved node the table lacks is skipped, then node "1"
    // and every node "1 + 10·i" below Count are activated.
    std::shared_ptr<NodesModel> CreateNodesModel();
    // No building is activated at start.
    std::shared_ptr<BuildingsModel> CreateBuildingsModel();
    std::shared_ptr<PlayerModel> CreatePlayerModel() { return std::make_shared<PlayerModel>(); }
    // A new shop from the shop table and the player's sets, without strategies; written to
    // "ShopData.json" at once and kept as _shopModel.
    std::shared_ptr<ShopModel> CreateShopModel();

    int64_t GetExp() const;
    int GetLevel() const;
    std::string GetTitle() const;
    void AddExp(int64_t exp, const std::function<void(bool)>& isLevelup,
                const std::function<void(bool)>& isTitleup);
    // A report's experience, owed with its other rewards (PlayerModel::OweExp); SettleOwed then adds
    // what is owed, the experience and the golden cups of AddGoldMan (GoldManDB::OweGoldMen).
    void OweExp(int64_t exp);
    void SettleOwed(const std::function<void(bool)>& isLevelup, const std::function<void(bool)>& isTitleup);
    void AddPlayerServiceListener(IPlayerListener* listener);
    void RemovePlayerServiceListener(IPlayerListener* listener);

    // A stage cleared in one shot for the first time: its cup in the player state, one more golden cup
    // owed (counted by SettleOwed, after the report's one write).
    void AddGoldMan(int stageID);
    void AddOneGoldMan();

  private:
    class ModelSaver;

    void RegisterStrategy(const std::shared_ptr<Velmora::GameModule::GameObserver>& strategy);
    void Release();
    void InstallLiveValues();

    std::vector<std::shared_ptr<Velmora::GameModule::GameObserver>> strategies_;
    std::unique_ptr<ModelSaver> saver_;
    static inline engine::Ref<GameDataModel> instance_;
};

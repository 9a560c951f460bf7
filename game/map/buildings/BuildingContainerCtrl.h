#pragma once
// The challenge-building views of one map page: one view per building of the page's row, on the
// building points of the page's path, re-raising their confirmations and playing their finish and
// activation animations for the node map screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/framework/GameModule.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"
#include "map/model/buildings/BuildingsModel.h"
#include "map/screen/CellData.h"
#include "map/screen/MapCell.h"

class BuildingNodeCtrl;
class NodeCtrl;

class BuildingContainerCtrl : public engine::Behaviour, public IBuildingsListener {
  public:
    static inline const std::string kBuildingNode = "Maps/BuildingNode";
    static inline const std::string kBuildingBossNode = "Maps/BuildingBossNode";

    engine::Event<const std::string&> onBuildingConfirmed;
    engine::Ref<engine::Transform> content;
    engine::Ref<MapCell> _mapCell;
    std::shared_ptr<BuildingsModel> _buildingsModel;
    std::function<void(const std::string&)> _callBack;

    void Awake() override;

    void Init(const CellData& data);
    // One view per building, at the building point of the same index; a building without a point
    // or a node is logged and left out.
    void InitNodes(const std::vector<std::shared_ptr<Velmora::GameModule::StandardNode>>& nodes,
                   const std::vector<engine::Vector3>& points);
    BuildingNodeCtrl* FindBuildingCtrl(const std::string& uid) const;
    void PlayActived(const std::string& uid);
    // Plays the view's finish animation and runs callBack with its uid when it has ended; a page
    // without the view drops the callback.
    void PlayFinished(const std::string& uid, std::function<void(const std::string&)> callBack);
    void PlayLevelUp(const std::string& uid);

    void OnBuildingsFinished(Velmora::GameModule::StandardNode&) override {}
    void OnBuildingsActived(Velmora::GameModule::StandardNode&) override {}
    void OnBuildingsLevelup(Velmora::GameModule::StandardNode& node) override { PlayLevelUp(node.GetUID()); }

    // The view's template: the boss kind for a building whose configuration names a boss list.
    static const std::string& TemplateOf(const std::string& uid);

  private:
    void OnCellActive(const CellData& data) { Init(data); }
    void Ctrl_onNodeConfirmed(const std::string& uid) { onBuildingConfirmed.Invoke(uid); }
    void OnFinishAnimCompleted(NodeCtrl* sender);
};

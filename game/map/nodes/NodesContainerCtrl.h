#pragma once
// The level-node views of one map page: made on the page's path from the page's row, re-raising
// their launches, and playing finish and activation animations for the node map screen.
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
#include "map/model/nodes/NodesModel.h"
#include "map/screen/CellData.h"
#include "map/screen/MapCell.h"

class NodeCtrl;

class NodesContainerCtrl : public engine::Behaviour, public INodesListener {
  public:
    engine::Event<const std::string&> onNodeConfirmed;
    engine::Ref<engine::Transform> content;
    engine::Ref<MapCell> _mapCell;
    std::shared_ptr<NodesModel> _nodesModel;
    std::string _mapUID;
    std::function<void(const std::string&)> _callBack;

    void Awake() override;
    void OnDestroy() override;

    // Listens to the model until this page goes away.
    void ListenTo(std::shared_ptr<NodesModel> model);

    void Init(const CellData& mapData);
    void InitNodes(const std::vector<std::shared_ptr<Velmora::GameModule::StandardNode>>& nodes,
                   const std::vector<engine::Vector3>& path);
    void ClearNodes();
    // The first view under content whose uid is uid, or null.
    NodeCtrl* FindNodeCtrl(const std::string& uid) const;
    // Plays the view's finish animation and runs callBack with its uid when it has ended; a page
    // without the view drops the callback.
    void PlayFinished(const std::string& uid, std::function<void(const std::string&)> callBack);
    void PlayActived(const std::string& uid);

    void OnNodeFinished(Velmora::GameModule::StandardNode&) override {}
    void OnNodeActived(Velmora::GameModule::StandardNode&) override {}

  private:
    void OnCellActive(const CellData& data) { Init(data); }
    void OnViewConfirmed(const std::string& uid) { onNodeConfirmed.Invoke(uid); }
    void OnFinishAnimCompleted(NodeCtrl* sender);

    std::shared_ptr<NodesModel> listened_;
};

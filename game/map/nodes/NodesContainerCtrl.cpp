/*
 * Builds a map page's node views when its cell becomes active. Init resolves the page's level
 * chain to model nodes and InitNodes puts one view on each matching path point, subscribing to its
 * launch event. Views are later found by uid among the children of content, so no separate list
 * has to be kept in step.
 */
#include "map/nodes/NodesContainerCtrl.h"

#include "core/TransFormExtension.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "map/nodes/NodeCtrl.h"
#include "map/nodes/NodesViewFactory.h"
#include "map/screen/MapPathCtrl.h"

using Velmora::GameModule::StandardNode;

void NodesContainerCtrl::Awake() {
    if (_mapCell) _mapCell->onCellActive.Add(this, &NodesContainerCtrl::OnCellActive);
}

void NodesContainerCtrl::OnDestroy() {
    if (listened_) listened_->RemoveListener(this);
}

void NodesContainerCtrl::ListenTo(std::shared_ptr<NodesModel> model) {
    // Leaving the old model first means a repeated call with the same model still ends with one
    // registration. The shared pointer keeps the model alive until OnDestroy has unregistered.
    if (listened_) listened_->RemoveListener(this);
    listened_ = std::move(model);
    if (listened_) listened_->AddListener(this);
}

void NodesContainerCtrl::Init(const CellData& mapData) {
    _mapUID = mapData.MapUID;
    _nodesModel = mapData.NodesModel;
    std::vector<std::shared_ptr<StandardNode>> nodes;
    for (const std::string& uid : mapData.MapLevels()) {
        auto node = _nodesModel ? _nodesModel->Find(uid) : nullptr;
        if (!node) engine::Log::Errorf("Map page {}: the level chain has no node {}", _mapUID, uid);
        // A missing node is pushed as null to hold its place: nodes and path are matched by index,
        // so if the second of three is missing, the third still lands on path[2].
        nodes.push_back(std::move(node));
    }
    auto* path = GetComponent<MapPathCtrl>();
    InitNodes(nodes, path ? path->GetActiveNodePath() : std::vector<engine::Vector3>{});
}

void NodesContainerCtrl::InitNodes(const std::vector<std::shared_ptr<StandardNode>>& nodes,
                                   const std::vector<engine::Vector3>& path) {
    ClearNodes();
    if (!content) return;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i]) continue;
        if (i >= path.size()) {
            engine::Log::Errorf("Map page {}: the path has {} points, too few for node {}", _mapUID,
                                path.size(), nodes[i]->GetUID());
            continue;
        }
        NodeCtrl* view = NodesViewFactory::CreateNodeCtrl(nodes[i]->GetUID(), content.Get());
        if (!view) continue;
        view->transform()->SetPosition(path[i]);
        // Comes after the factory has set uid and pictures, which a view may use while drawing its
        // node.
        view->InitNode(nodes[i]);
        view->onNodeConfirmed.Add(this, &NodesContainerCtrl::OnViewConfirmed);
    }
}

void NodesContainerCtrl::ClearNodes() {
    TransFormExtension::DestroyChildren(content.Get());
}

NodeCtrl* NodesContainerCtrl::FindNodeCtrl(const std::string& uid) const {
    if (!content) return nullptr;
    for (int i = 0; i < content->childCount(); ++i) {
        auto* view = content->GetChild(i)->GetComponent<NodeCtrl>();
        // Children without a NodeCtrl, such as an effect placed beside the nodes, are passed over.
        if (view && view->uid == uid) return view;
    }
    return nullptr;
}

void NodesContainerCtrl::PlayFinished(const std::string& uid,
                                      std::function<void(const std::string&)> callBack) {
    NodeCtrl* view = FindNodeCtrl(uid);
    if (!view) return;
    // There is one callback slot, so a second call replaces a callback still waiting. It must be
    // filled before the view plays, since a view may report completion from inside PlayFinished.
    _callBack = std::move(callBack);
    // Removing before adding keeps a single subscription when the same view plays its finish
    // again.
    view->onFinishAnimCompleted.Remove(this, &NodesContainerCtrl::OnFinishAnimCompleted);
    view->onFinishAnimCompleted.Add(this, &NodesContainerCtrl::OnFinishAnimCompleted);
    view->PlayFinished();
}

void NodesContainerCtrl::OnFinishAnimCompleted(NodeCtrl* sender) {
    // The slot is emptied before the call, so a callback that starts another PlayFinished doesn't
    // have its new callback wiped.
    auto callBack = std::move(_callBack);
    _callBack = nullptr;
    if (callBack && sender) callBack(sender->uid);
}

void NodesContainerCtrl::PlayActived(const std::string& uid) {
    if (NodeCtrl* view = FindNodeCtrl(uid)) view->PlayActived();
}

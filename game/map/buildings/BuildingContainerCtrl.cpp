/*
 * Fills a map page with building views when its cell becomes active, and finds them again by uid
 * afterwards. The cell's event leads to Init, which resolves the page's uids to nodes of the
 * buildings model, and on to InitNodes, which pairs nodes with path points and instantiates a
 * template for each pair. The Play calls look the view up by uid and do nothing when the page does
 * not hold it.
 */
#include "map/buildings/BuildingContainerCtrl.h"

#include "core/TextParse.h"
#include "core/TransFormExtension.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "map/buildings/BuildingNodeCtrl.h"
#include "map/config/LocalData_WorldMap.h"
#include "map/screen/MapPathCtrl.h"
#include "stages/config/LocalData_Boss.h"

using Velmora::GameModule::StandardNode;

void BuildingContainerCtrl::Awake() {
    if (_mapCell) _mapCell->onCellActive.Add(this, &BuildingContainerCtrl::OnCellActive);
}

// A uid that is no number, or one without a configuration, falls back to the plain template.
const std::string& BuildingContainerCtrl::TemplateOf(const std::string& uid) {
    const auto id = ParseInt32(uid);
    auto config = id ? LocalData_WorldMap::Instance().GetBuildingConfig(*id) : nullptr;
    const bool boss = config && LocalData_Boss::Instance().GetBossListConfig(config->BossListID);
    return boss ? kBuildingBossNode : kBuildingNode;
}

void BuildingContainerCtrl::Init(const CellData& data) {
    _buildingsModel = data.BuildingsModel;
    std::vector<std::shared_ptr<StandardNode>> nodes;
    for (const std::string& uid : data.MapBuildings()) {
        auto node = _buildingsModel ? _buildingsModel->Find(uid) : nullptr;
        // A missing node is logged but still pushed as null, because the index also picks the
        // building point. With uids A, B, C and no node for B, C still gets points[2].
        if (!node) engine::Log::Errorf("Map page {}: the buildings have no building {}", data.MapUID, uid);
        nodes.push_back(std::move(node));
    }
    auto* path = GetComponent<MapPathCtrl>();
    InitNodes(nodes, path ? path->GetActiveBuildingPoints() : std::vector<engine::Vector3>{});
}

void BuildingContainerCtrl::InitNodes(const std::vector<std::shared_ptr<StandardNode>>& nodes,
                                      const std::vector<engine::Vector3>& points) {
    // The old views go first, so activating the cell again does not double them.
    TransFormExtension::DestroyChildren(content.Get());
    if (!content) return;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i]) continue;
        const std::string& uid = nodes[i]->GetUID();
        if (i >= points.size()) {
            engine::Log::Errorf("Building {}: the page has {} building points", uid, points.size());
            continue;
        }
        const std::string& path = TemplateOf(uid);
        auto found = engine::Resources::Load<engine::GameObject>(path);
        auto* view = found ? engine::Instantiate(found.get(), content.Get())->GetComponent<BuildingNodeCtrl>()
                           : nullptr;
        if (!view) {
            engine::Log::Errorf("Building {}: no view template {}", uid, path);
            continue;
        }
        // The uid is set before InitNode, which reads it for the colour, the unlock hint and the
        // gold machine.
        view->uid = uid;
        view->transform()->SetPosition(points[i]);
        view->InitNode(nodes[i]);
        view->onNodeConfirmed.Add(this, &BuildingContainerCtrl::Ctrl_onNodeConfirmed);
    }
}

BuildingNodeCtrl* BuildingContainerCtrl::FindBuildingCtrl(const std::string& uid) const {
    if (!content) return nullptr;
    for (int i = 0; i < content->childCount(); ++i) {
        auto* view = content->GetChild(i)->GetComponent<BuildingNodeCtrl>();
        // The IsAlive test keeps a destroyed view that is still listed under content from being
        // returned in place of its successor.
        if (view && view->IsAlive() && view->uid == uid) return view;
    }
    return nullptr;
}

void BuildingContainerCtrl::PlayActived(const std::string& uid) {
    if (BuildingNodeCtrl* view = FindBuildingCtrl(uid)) view->PlayActived();
}

void BuildingContainerCtrl::PlayFinished(const std::string& uid,
                                         std::function<void(const std::string&)> callBack) {
    BuildingNodeCtrl* view = FindBuildingCtrl(uid);
    if (!view) return;
    _callBack = std::move(callBack);
    // The handler stays subscribed after the animation has ended, so it is removed before it is
    // added; otherwise a second play on the same view would call it twice.
    view->onFinishAnimCompleted.Remove(this, &BuildingContainerCtrl::OnFinishAnimCompleted);
    view->onFinishAnimCompleted.Add(this, &BuildingContainerCtrl::OnFinishAnimCompleted);
    view->PlayFinished();
}

void BuildingContainerCtrl::OnFinishAnimCompleted(NodeCtrl* sender) {
    // The callback is taken out and the member cleared before the call, so a callback that starts
    // another PlayFinished does not have its new callback wiped.
    auto callBack = std::move(_callBack);
    _callBack = nullptr;
    if (callBack && sender) callBack(sender->uid);
}

void BuildingContainerCtrl::PlayLevelUp(const std::string& uid) {
    if (BuildingNodeCtrl* view = FindBuildingCtrl(uid)) view->PlayLevelUp();
}

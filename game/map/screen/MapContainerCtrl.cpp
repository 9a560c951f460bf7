/*
 * Connects the progression models with the map pages. The models go to the page entities shown in
 * the scroll view, and finish and activation events of nodes and buildings are relayed to the
 * pages. An activation is only noted when it arrives; it is played when PlayFinished calls back
 * into PlayReadyActivation. InitScrollView needs the models fetched in Start, and
 * JumpToCurrentNode needs the page count and page UID that InitScrollView stores. Match events are
 * also passed on as GameManager notifications, and quest rewards open a popup.
 */
#include "map/screen/MapContainerCtrl.h"

#include <algorithm>
#include <cstdlib>

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/TextParse.h"
#include "core/WholeDefine.h"
#include "core/framework/GameMessages.h"
#include "engine/core/Log.h"
#include "engine/res/Settings.h"
#include "map/MapAds.h"
#include "map/MapScreenLinks.h"
#include "map/buildings/BuildingContainerCtrl.h"
#include "map/model/GameDataModel.h"
#include "map/nodes/NodesContainerCtrl.h"
#include "map/popups/BoxItemBonus.h"
#include "map/popups/MapUIMgr.h"
#include "map/screen/MapCtrl.h"
#include "map/screen/MapFactory.h"
#include "map/templates/MapTemplatePaths.h"
#include "script/LuaTools.h"

using Velmora::GameModule::GameManager;
using Velmora::GameModule::StandardNode;

void MapContainerCtrl::Awake() {
    instance_ = this;
    if (msg_text1) msg_text1->SetText(LocalText("subtitle text1"));
    if (msg_text2) msg_text2->SetText(LocalText("subtitle text2"));
    if (msg_text3) msg_text3->SetText(LocalText("subtitle text3"));
    if (msg_text4) msg_text4->SetText(engine::Settings::GetString(kContactSetting));
    MapScreenLinks::TownsWake();
    MapAds::ResetExchangeChancesIfNewDay();
    // Kept for the whole run: the match raises these while the screen is hidden.
    EventMgr::Add(GameEvent::RegretBall, this, &MapContainerCtrl::OnUseItem);
    EventMgr::Add(GameEvent::Telescope, this, &MapContainerCtrl::OnUseItem);
    EventMgr::Add(GameEvent::TargetBallIntoBag, this, &MapContainerCtrl::OnTargetBallIntoBag);
    EventMgr::Add(GameEvent::QuestReward, this, &MapContainerCtrl::OnQuestReward);
    if (btnBack)
        btnBack->onClick.AddListener(
            engine::HandlerKey{this, "MapContainerCtrl.btnBack"},
            [] { LuaTools::Instance().ShowStageHide(); }, Life());
}

void MapContainerCtrl::Start() {
    GameDataModel* model = GameDataModel::Instance();
    if (!model) {
        engine::Log::Error("MapContainerCtrl: no progression model");
        return;
    }
    _nodesModel = model->_nodesModel;
    _buildingsModel = model->_buildingModel;
    if (_nodesModel) {
        // Reaches only the pages that are children of the container at this moment.
        for (MapCtrl* page : GetMaps()) {
            if (auto* nodes = page->GetComponent<NodesContainerCtrl>()) nodes->ListenTo(_nodesModel);
        }
        _nodesModel->AddListener(this);
    }
    if (_buildingsModel) _buildingsModel->AddListener(this);
}

void MapContainerCtrl::OnDestroy() {
    Unlisten();
}

void MapContainerCtrl::Unlisten() {
    // Either model can be null here, for instance when Start found no progression model and
    // returned early.
    if (_nodesModel) _nodesModel->RemoveListener(this);
    if (_buildingsModel) _buildingsModel->RemoveListener(this);
}

// Collected anew on each call, so callers get the pages present now and need not keep pointers to
// them. Children without a MapCtrl are skipped.
std::vector<MapCtrl*> MapContainerCtrl::GetMaps() const {
    std::vector<MapCtrl*> maps;
    if (!cellContainer) return maps;
    for (int i = 0; i < cellContainer->childCount(); ++i)
        if (auto* map = cellContainer->GetChild(i)->GetComponent<MapCtrl>()) maps.push_back(map);
    return maps;
}

void MapContainerCtrl::OnNodeFinished(StandardNode& node) {
    engine::Ref<MapContainerCtrl> self = this;
    // The node's page is not looked up; each page with a node container is given the UID.
    for (MapCtrl* page : GetMaps()) {
        if (auto* nodes = page->GetComponent<NodesContainerCtrl>()) {
            nodes->PlayFinished(node.GetUID(), [self](const std::string& uid) {
                // The callback can come after this object is gone, so it holds a Ref and tests it.
                if (self) self->PlayReadyActivation(uid);
            });
        }
    }
}

void MapContainerCtrl::OnNodeActived(StandardNode& node) {
    // Only noted here, so that the new node appears after the finish animation and not during it.
    // There is room for one UID: a later activation replaces one not yet played.
    readyToPlayActiveNodeUID = node.GetUID();
}

void MapContainerCtrl::OnBuildingsFinished(StandardNode& node) {
    engine::Ref<MapContainerCtrl> self = this;
    for (MapCtrl* page : GetMaps()) {
        if (auto* buildings = page->GetComponent<BuildingContainerCtrl>()) {
            buildings->PlayFinished(node.GetUID(), [self](const std::string& uid) {
                if (self) self->PlayReadyActivation(uid);
            });
        }
    }
}

void MapContainerCtrl::OnBuildingsActived(StandardNode& node) {
    readyToPlayActiveBuildingUID = node.GetUID();
}

// The finished UID is not used: the end of a node's or a building's animation plays whatever
// activations of both kinds are waiting.
void MapContainerCtrl::PlayReadyActivation(const std::string&) {
    if (!readyToPlayActiveNodeUID.empty()) {
        engine::Log::Info("播放了节点可见的动画");
        for (MapCtrl* page : GetMaps()) {
            if (auto* nodes = page->GetComponent<NodesContainerCtrl>())
                nodes->PlayActived(readyToPlayActiveNodeUID);
        }
        // Cleared after playing, so a second callback does not play the same activation again.
        readyToPlayActiveNodeUID.clear();
    }
    if (!readyToPlayActiveBuildingUID.empty()) {
        for (MapCtrl* page : GetMaps()) {
            if (auto* buildings = page->GetComponent<BuildingContainerCtrl>())
                buildings->PlayActived(readyToPlayActiveBuildingUID);
        }
        readyToPlayActiveBuildingUID.clear();
    }
}

void MapContainerCtrl::InitScrollView() {
    auto entities = MapFactory::CreateMapEntities();
    for (auto& entity : entities) {
        // The pages share the same two model objects; they are not given copies.
        entity->NodesModel = _nodesModel;
        entity->BuildingsModel = _buildingsModel;
    }
    // Puts the last page first in the view. JumpToCurrentNode counts on this order.
    std::reverse(entities.begin(), entities.end());
    _mapCount = static_cast<int>(entities.size());
    _curLevelUID = _nodesModel ? _nodesModel->CurLevel : std::string();
    // When no page lists the current level, _curMapUID keeps the value it had.
    for (const auto& entity : entities)
        if (entity->ExistLevel(_curLevelUID)) _curMapUID = entity->MapUID;
    if (scrollView) scrollView->UpdateContents(std::move(entities));
}

void MapContainerCtrl::JumpToCurrentNode() {
    if (!scrollView) return;
    const int page = ParseInt32(_curMapUID).value_or(0);
    // Turns a page number counted from 1 into its index in the reversed list. With 5 pages, page 5
    // gives |5 - 5 - 1| - 1 = 0 and page 2 gives |2 - 5 - 1| - 1 = 3. This holds only while the
    // page UIDs are the numbers 1 to the page count in order.
    scrollView->JumpTo(std::abs(page - _mapCount - 1) - 1, 0.5f);
}

// Serves both the RegretBall and Telescope events; the payload is dropped, so the notification
// does not tell which item was used.
void MapContainerCtrl::OnUseItem(const std::any&) {
    GameManager::GetInstance()->SendNotification(GameMessages::USEITEM);
}

void MapContainerCtrl::OnTargetBallIntoBag(const std::any&) {
    GameManager::GetInstance()->SendNotification(GameMessages::TARGETBALLINTOBAG);
}

void MapContainerCtrl::OnQuestReward(const std::any& argument) {
    const auto* list = std::any_cast<std::vector<WholeDefine::KeyValue>>(&argument);
    if (!list) {
        engine::Log::Error("MapContainerCtrl: a quest reward without a reward list");
        return;
    }
    // An empty list is valid and simply opens no popup, unlike a payload of the wrong type, which
    // is logged.
    if (list->empty()) return;
    BoxItemBonusList items;
    // The pair's key becomes the item id and its value the amount. The items are only shown from
    // here; nothing is added to the knapsack.
    for (const WholeDefine::KeyValue& pair : *list)
        items.push_back({pair.Key, pair.Value});
    MapUIMgr* popups = MapUIMgr::Instance();
    if (!popups) return;
    // The close action needs the popup that is about to be made, so it captures a shared cell that
    // receives the popup afterwards.
    auto popup = std::make_shared<engine::Ref<PopupWindow>>();
    *popup = popups->PopupWindowGlobal2(MapTemplatePaths::RewardsWindow, items, {[popup] {
                                            if (*popup) (*popup)->CloseWindow();
                                        }});
}

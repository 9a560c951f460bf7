/*
 * Shows a treasure node's stars and picture and takes its stage from popup to result. The popup's
 * start callback leads to StartAdvanture, which spends one energy and launches by the node's stage
 * type, passing the boss configuration along for a hero stage. The scene container is hidden
 * together with the map, but StartPaidGame undoes only the energy and the map, so each failed
 * start restores the container here. PopupTemplate, NodeType and OnResult are virtual, which lets
 * a subclass keep this path with its own window and ending.
 */
#include "map/nodes/TreasureNodeCtrl.h"

#include <algorithm>

#include "core/EventMgr.h"
#include "core/framework/GameMessages.h"
#include "data/UserDataMgr.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/sdk/Analytics.h"
#include "map/MapAds.h"
#include "map/MapTools.h"
#include "map/nodes/StageLaunch.h"
#include "map/popups/MapUIMgr.h"
#include "map/templates/MapTemplatePaths.h"
#include "stages/config/LocalData_Boss.h"
#include "ui/UIMgr.h"

using Velmora::GameModule::StandardNode;

namespace {

void SetSceneContainerShown(bool shown) {
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->SceneContainer) ui->SceneContainer->SetActive(shown);
}

}  // namespace

void TreasureNodeCtrl::OnEnable() {
    // The flag is set by the first successful InitNode, so an earlier enable does nothing and
    // later ones read the model afresh.
    if (isInited) InitNode(_nodeData);
}

void TreasureNodeCtrl::InitNode(std::shared_ptr<StandardNode> node) {
    NodeCtrl::InitNode(std::move(node));
    if (!Node()) {
        engine::Log::Errorf("Treasure node view {}: its node is no treasure node", uid);
        return;
    }
    UpdateNode();
    isInited = true;
    if (_txtStageID) _txtStageID->SetText(Node()->UID);
}

void TreasureNodeCtrl::UpdateNode() {
    TreasureNode* node = Node();
    if (!node) return;
    // A CurStar of 5 becomes 3, which picks picture index 2 and lights stars 0 to 2; 0 leaves the
    // icon as it is.
    const int stars = std::clamp(node->CurStar, 0, 3);
    if (stars > 0 && _imgIcon && static_cast<size_t>(stars - 1) < _arrIconSprites.size())
        _imgIcon->SetSprite(_arrIconSprites[static_cast<size_t>(stars - 1)]);
    if (auto* animator = GetComponentInChildren<engine::Animator>(true)) {
        if (node->Active) animator->SetInteger("Level", 1);
        // Comes second so that a node both active and finished ends at 2.
        if (node->Finished) animator->SetInteger("Level", 2);
    }
    // Stars are switched on here and not off, and a list shorter than the count ends the loop
    // early.
    for (int i = 0; i < stars && static_cast<size_t>(i) < _goStar.size(); ++i)
        if (_goStar[static_cast<size_t>(i)]) _goStar[static_cast<size_t>(i)]->SetActive(true);
}

void TreasureNodeCtrl::PlayFinished() {
    UpdateNode();
    Invoke(
        "TreasureNodeCtrl.Finished", [this] { NotifyFinishAnimCompleted(); }, kFinishTime);
}

const std::string& TreasureNodeCtrl::PopupTemplate() const {
    return MapTemplatePaths::PWTreasureWindow;
}

void TreasureNodeCtrl::OnValidClicked() {
    PopupWindow();
}

void TreasureNodeCtrl::PopupWindow() {
    TreasureNode* node = Node();
    MapUIMgr* popups = MapUIMgr::Instance();
    if (!node || !popups) return;
    engine::Ref<TreasureNodeCtrl> self = this;
    // Shared by both buttons; the start callback below runs it after StartAdvanture, so the popup
    // closes even when the start was refused.
    auto close = [self] {
        if (self && self->_popupWindow) self->_popupWindow->CloseWindow();
    };
    _popupWindow = popups->PopupWindowGlobal(PopupTemplate(), TreasureInfo{node->CurStar, NodeType()},
                                             {[self, close] {
                                                  if (self) self->StartAdvanture();
                                                  close();
                                              },
                                              close});
}

void TreasureNodeCtrl::StartAdvanture() {
    TreasureNode* node = Node();
    if (!node) return;
    // Energy is checked at the start button, so the popup itself opens with none left.
    if (MapTools::Energy() <= 0) {
        MapAds::OpenEnergyOffer();
        return;
    }
    UserDataMgr::AddPhy(-1);
    MapTools::SetMapShown(false);
    SetSceneContainerShown(false);
    engine::Ref<TreasureNodeCtrl> self = this;
    auto onResult = [self](std::shared_ptr<GameResult> result) {
        if (self) self->OnResult(std::move(result));
    };
    bool started = false;
    if (node->StageType() == StageType::Hero) {
        // The node's stage ID serves as the key into the boss table; the stage launched is the one
        // named by the row found.
        auto config = LocalData_Boss::Instance().GetBossConfig(node->StageID());
        if (!config) {
            engine::Log::Errorf("Treasure node {}: no boss configuration {}; the energy is given back", uid,
                                node->StageID());
            // StartPaidGame has not been called yet, so its give-back does not apply and all three
            // steps are undone by hand.
            UserDataMgr::AddPhy(1);
            MapTools::SetMapShown(true);
            SetSceneContainerShown(true);
            return;
        }
        started = StageLaunch::StartPaidGame(StageType::Hero, config->StageID, onResult, config,
                                             kTreasureReporter, uid);
    } else {
        started = StageLaunch::StartPaidGame(node->StageType(), node->StageID(), onResult, {},
                                             kTreasureReporter, uid);
    }
    // The energy and the map are already restored by StartPaidGame; the container is left to this
    // class.
    if (!started) SetSceneContainerShown(true);
    if (started && MapTools::Analytics()) engine::Analytics::StartLevel(uid);
}

void TreasureNodeCtrl::OnResult(std::shared_ptr<GameResult> result) {
    // A null result counts as a failed level.
    const bool complete = result && result->Complete;
    if (complete) {
        EventMgr::Tigger(GameEvent::StageBoxReturnMap);
        MapAds::ShowInterstitial();
        if (MapTools::Analytics()) engine::Analytics::FinishLevel(uid);
    } else if (MapTools::Analytics()) {
        engine::Analytics::FailLevel(uid);
    }
    Velmora::GameModule::GameManager::GetInstance()->SendNotification(GameMessages::NORMALSTAGEEND);
}

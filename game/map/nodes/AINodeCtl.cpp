/*
 * Shows an AI duel's node on the map and takes the player from a tap through the duel and back.
 * InitNode binds the node and sets AIStageID, the key for both the stars and the table row, so it
 * has to come before taps. A tap opens a popup whose start callback runs OnStageStart; this hides
 * the map and launches the duel with OnResult as its callback. OnResult shows the map again and
 * sends the event on which enabled duel views refresh themselves.
 */
#include "map/nodes/AINodeCtl.h"

#include "ai/config/LocalData_AI.h"
#include "core/EventMgr.h"
#include "core/TextParse.h"
#include "core/framework/GameMessages.h"
#include "data/UserDataMgr.h"
#include "engine/core/Log.h"
#include "map/MapAds.h"
#include "map/MapTools.h"
#include "map/model/GameDataModel.h"
#include "map/nodes/StageLaunch.h"
#include "map/popups/AIBossStageWindow.h"
#include "map/popups/MapUIMgr.h"
#include "map/templates/MapTemplatePaths.h"
#include "rewards/model/GoldManDB.h"
#include "services/AnalyticsSDK.h"
#include "ui/ItemArt.h"
#include "ui/SpriteAtlas.h"

using Velmora::GameModule::GameManager;
using Velmora::GameModule::StandardNode;

namespace {

// Callers must check for null: a missing row is logged here and not replaced.
std::shared_ptr<AIConfig> AIRow(int position) {
    auto row = LocalData_AI::Instance().GetAILevelListConfig(position);
    if (!row) engine::Log::Errorf("AI node: the AI stage table has no row {}", position);
    return row;
}

}  // namespace

// A uid that is not a number counts as level 0.
int AINodeCtl::UidNumber() const {
    return ParseInt32(uid).value_or(0);
}

// OnDisable removes the same three handlers; one added here must be removed there too, or it stays
// registered after the view is disabled.
void AINodeCtl::OnEnable() {
    EventMgr::Add(GameEvent::StageBossReturnMap, this, &AINodeCtl::OnStageBossReturnMap);
    EventMgr::Add(GameEvent::NormalStageWinReturnMap, this, &AINodeCtl::OnNormalStageWinReturnMap);
    EventMgr::Add(GameEvent::RewardStageWinReturnMap, this, &AINodeCtl::OnRewardStageWinReturnMap);
    // Without a node there is nothing to draw, but the handlers above stay registered.
    if (!_nodeData) return;
    if (IsActived()) PlayActived();
    UpdateStar();
}

void AINodeCtl::OnDisable() {
    EventMgr::Remove(GameEvent::StageBossReturnMap, this, &AINodeCtl::OnStageBossReturnMap);
    EventMgr::Remove(GameEvent::NormalStageWinReturnMap, this, &AINodeCtl::OnNormalStageWinReturnMap);
    EventMgr::Remove(GameEvent::RewardStageWinReturnMap, this, &AINodeCtl::OnRewardStageWinReturnMap);
}

void AINodeCtl::InitNode(std::shared_ptr<StandardNode> node) {
    NodeCtrl::InitNode(node);
    nodeInfo = std::dynamic_pointer_cast<AINode>(node);
    // The setup goes on after this, because the steps below work from the uid and the base's node
    // and do not read nodeInfo.
    if (!nodeInfo) engine::Log::Errorf("AI node view {}: its node is no AI node", uid);
    // The views of duel nodes carry the level id as their uid.
    AIStageID = UidNumber();
    if (auto row = AIRow(AIStageID); row && _imageBall) {
        auto sprite = LoadSpriteIfPresent(row->bossIcon);
        // A missing picture is replaced by a generated 150 by 150 one, so the ball is not left
        // without a sprite.
        _imageBall->SetSprite(sprite ? sprite : engine::Sprite::Generated(row->bossIcon, 150, 150));
        _imageBall->SetNativeSize();
        ItemArt::ShowPortrait(_imageBall.Get(), row->bossIcon);
    }
    if (_txtStageID) _txtStageID->SetText(uid);
    UpdateStar();
    UpdateState();
    if (IsActived()) {
        PlayActived();
        UpdateFinishAndTalk();
    }
}

void AINodeCtl::ShowStars(const std::vector<engine::Ref<engine::GameObject>>& stars, int count) {
    // A count of 2 shows stars 0 and 1 and hides star 2; empty slots are passed over.
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetActive(count >= static_cast<int>(i) + 1);
}

void AINodeCtl::UpdateStar() {
    ShowStars(starList, UserDataMgr::GetAIStar(AIStageID));
}

// The flag is ignored; both values reread the stars.
void AINodeCtl::ShowCurrentLight(bool) {
    starNum = UserDataMgr::GetAIStar(AIStageID);
    UpdateStar();
}

void AINodeCtl::UpdateFinishAndTalk() {
    // At progress 7 the duels up to 7 count as finished, and 8, the next one, does not.
    if (_StageAnim) _StageAnim->SetBool("finish", UidNumber() < MapTools::NormalStageProgress() + 1);
    if (auto row = AIRow(AIStageID); row && text_AITalk) text_AITalk->SetText(row->mapSpeak);
}

void AINodeCtl::UpdateState() {
    ShowCurrentLight(true);
    UpdateFinishAndTalk();
}

void AINodeCtl::PlayActived() {
    UpdateState();
    if (_StageAnim) _StageAnim->SetBool("unlock", true);
}

// Hides the ball at once and reports completion to the base class only after kFinishTime.
void AINodeCtl::PlayFinished() {
    ShowBall(false);
    // The end of the finish animation.
    Invoke(
        "AINodeCtl.Finished", [this] { SetNumFinished(); }, kFinishTime);
}

void AINodeCtl::ShowBall(bool show) {
    if (_StageAnim) _StageAnim->gameObject()->SetActive(show);
    if (_imageBall) _imageBall->SetNativeSize();
}

bool AINodeCtl::IsActived() const {
    return _nodeData && _nodeData->GetActive();
}

bool AINodeCtl::IsFinished() const {
    const bool finished = _nodeData && _nodeData->GetFinished();
    engine::Log::Errorf("AI node {}: finished {}", uid, finished);
    return finished;
}

bool AINodeCtl::IsCurrentNode() const {
    GameDataModel* model = GameDataModel::Instance();
    return model && model->_nodesModel && model->_nodesModel->CurLevel == uid;
}

void AINodeCtl::OnValidClicked() {
    // Energy matters only for a duel that will cost some. The star limit must agree with the one
    // in OnStageStart, which takes the payment.
    if (UserDataMgr::GetAIStar(AIStageID) < 3 && MapTools::Energy() <= 0) {
        MapAds::OpenEnergyOffer();
        return;
    }
    MapUIMgr* popups = MapUIMgr::Instance();
    if (!popups) {
        engine::Log::Error("AINodeCtl: no popup spawner");
        return;
    }
    // The callbacks hold this reference and test it first, in case the view is gone when the popup
    // calls back.
    engine::Ref<AINodeCtl> self = this;
    _popupWindow = popups->PopupWindow(MapTemplatePaths::AIBossStageWindow, AIStageID,
                                       {[self] {
                                            if (self) self->OnStageStart();
                                        },
                                        [self] {
                                            if (self && self->_popupWindow) self->_popupWindow->CloseWindow();
                                        }});
    // The spawner returns a general window, so the cast finds the duel popup; a null or other
    // window is left alone.
    if (auto* popup = dynamic_cast<AIBossStageWindow*>(_popupWindow.Get())) popup->SetNode(this);
}

void AINodeCtl::OnStageStart() {
    // A duel won with three stars is free.
    const bool paid = UserDataMgr::GetAIStar(AIStageID) <= 2;
    // The stars are read once, and that answer decides the charge, the kind of launch and the
    // handling of a failed start, so the three cannot disagree.
    if (paid) UserDataMgr::AddPhy(-1);
    if (_popupWindow) _popupWindow->CloseWindow();
    Notify();
    MapTools::SetMapShown(false);
    auto row = AIRow(UidNumber());
    engine::Ref<AINodeCtl> self = this;
    auto onResult = [self](std::shared_ptr<GameResult> result) {
        if (self) self->OnResult(std::move(result));
    };
    // The launch takes the stage id from the row, while stars and uid go by the level id. Without
    // a row the id is 0.
    const int stageID = row ? row->stageID : 0;
    const bool started = paid ? StageLaunch::StartPaidGame(StageType::AI, stageID, onResult, {}, 0, uid)
                              : StageLaunch::StartGame(StageType::AI, stageID, onResult, {}, 0, uid);
    // A free duel that did not start undoes the hiding of the map here.
    if (!started && !paid) MapTools::SetMapShown(true);
    if (started && MapTools::Analytics()) MapTools::Analytics()->StartLevel(UidNumber());
}

// A null result counts as a duel not won: the map returns and both messages go out, but there is
// no level-up popup and no unlock.
void AINodeCtl::OnResult(std::shared_ptr<GameResult> result) {
    MapTools::SetMapShown(true);
    EventMgr::Tigger(GameEvent::StageBossReturnMap);
    if (result && result->Complete) {
        if (result->PlayerIsUpLv) PlayLevelup(result);
        Invoke(
            "AINodeCtl.unlock", [this] { unlock(); }, kUnlockDelay);
    }
    // Sent for wins and losses alike, and before the unlock, which waits for kUnlockDelay.
    GameManager::GetInstance()->SendNotification(GameMessages::NORMALSTAGEEND);
}

void AINodeCtl::PlayLevelup(std::shared_ptr<GameResult> result) {
    if (MapUIMgr* popups = MapUIMgr::Instance())
        popups->PopupWindow(MapTemplatePaths::LevelUpWindow, std::move(result), {});
}

void AINodeCtl::unlock() {
    UserDataMgr::ChangeUnlockSceneId();
}

int AINodeCtl::GetGoldAmount() const {
    return GoldManDB().GetGoldManCount();
}

void AINodeCtl::OnStageBossReturnMap(const std::any&) {
    if (!_nodeData) return;
    if (IsActived()) PlayActived();
    // Repeated for inactive nodes, which skip PlayActived but still need their finish flag and
    // speech brought up to date.
    UpdateFinishAndTalk();
}

void AINodeCtl::OnNormalStageWinReturnMap(const std::any&) {
    // Only the node just after the progress reacts: at progress 7 that is node 8, whether or not
    // its data is active yet.
    if (_nodeData && UidNumber() == MapTools::NormalStageProgress() + 1) PlayActived();
}

void AINodeCtl::OnRewardStageWinReturnMap(const std::any&) {
    // IsActived is false without a node, so no separate null test is needed.
    if (IsActived()) PlayActived();
}

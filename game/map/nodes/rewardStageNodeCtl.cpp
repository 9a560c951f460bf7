/*
 * Shows a reward level and starts its stage straight from the tap. The finished look is worked out
 * from the level's number and the normal stage progress, while PlayFinished goes by the model's
 * own flag. While enabled with a node, the view listens for two map-return events and refreshes on
 * them; its own OnResult raises one of these, so its stars update by the same route as those of
 * other reward nodes.
 */
#include "map/nodes/rewardStageNodeCtl.h"

#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "core/TextParse.h"
#include "core/framework/GameMessages.h"
#include "data/UserDataMgr.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "map/MapAds.h"
#include "map/MapTools.h"
#include "map/model/nodes/LevelTools.h"
#include "map/nodes/StageLaunch.h"
#include "map/popups/MapUIMgr.h"
#include "map/templates/MapTemplatePaths.h"

using Velmora::GameModule::GameManager;
using Velmora::GameModule::StandardNode;

int rewardStageNodeCtl::Number() const {
    // No node, or a uid that is no number, gives 0.
    return _nodeData ? ParseInt32(_nodeData->GetUID()).value_or(0) : 0;
}

void rewardStageNodeCtl::OnEnable() {
    // Without a node nothing is registered; InitNode catches up once the node arrives.
    if (!_nodeData) return;
    if (IsActived()) PlayActived();
    Listen();
}

void rewardStageNodeCtl::Listen() {
    // OnEnable and InitNode may both ask to listen; the flag keeps each handler registered once.
    if (listening_) return;
    listening_ = true;
    EventMgr::Add(GameEvent::NormalStageWinReturnMap, this, &rewardStageNodeCtl::OnNormalStageReturn);
    EventMgr::Add(GameEvent::RewardStageWinReturnMap, this, &rewardStageNodeCtl::OnRewardStageReturn);
}

void rewardStageNodeCtl::OnDisable() {
    if (!listening_) return;
    // Clearing the flag lets the next OnEnable register again.
    listening_ = false;
    EventMgr::Remove(GameEvent::NormalStageWinReturnMap, this, &rewardStageNodeCtl::OnNormalStageReturn);
    EventMgr::Remove(GameEvent::RewardStageWinReturnMap, this, &rewardStageNodeCtl::OnRewardStageReturn);
}

void rewardStageNodeCtl::InitNode(std::shared_ptr<StandardNode> node) {
    // Copied before the move below empties the parameter. UpdateState tests this copy, the other
    // methods the base's pointer.
    node_data = node;
    NodeCtrl::InitNode(std::move(node));
    if (!_nodeData) {
        // With no node this call only logs the error and draws nothing.
        UpdateState();
        return;
    }
    if (_txtStageID) _txtStageID->SetText(_nodeData->GetUID());
    if (_txtFinishID) _txtFinishID->SetText(_nodeData->GetUID());
    UpdateState();
    if (IsActived()) PlayActived();
    // The view was enabled before it had its node.
    if (isActiveAndEnabled()) Listen();
}

bool rewardStageNodeCtl::IsActived() const {
    return _nodeData && _nodeData->GetActive();
}

bool rewardStageNodeCtl::IsFinished() const {
    // The comparison is strict: with progress 10, level 5 is finished and level 10 is still open.
    return _nodeData && Number() < MapTools::NormalStageProgress();
}

void rewardStageNodeCtl::UpdateState() {
    if (!node_data) {
        engine::Log::Error("节点数据为空！！！");
        return;
    }
    if (_imageBall) {
        if (const auto& sprite = _imageBall->sprite())
            _imageBall->rectTransform()->SetPivot({sprite->pivotX, sprite->pivotY});
        _imageBall->SetNativeSize();
    }
    ShowFinishedState(IsFinished());
    // Set on a full refresh only; the reward-return event goes through ShowFinishedState and
    // changes "finish" and the stars alone.
    if (_StageAnim) _StageAnim->SetBool("first", IsFinished());
}

void rewardStageNodeCtl::ShowFinishedState(bool finished) {
    if (_StageAnim) _StageAnim->SetBool("finish", finished);
    for (const auto& star : starList)
        if (star) star->SetActive(finished);
}

void rewardStageNodeCtl::PlayActived() {
    if (_StageAnim) _StageAnim->SetTrigger("unlock");
    UpdateState();
}

void rewardStageNodeCtl::PlayFinished() {
    // A node whose model is not finished plays nothing and reports no completion.
    if (!_nodeData || !_nodeData->GetFinished()) return;
    Invoke(
        "rewardStageNodeCtl.Finished", [this] { NotifyFinishAnimCompleted(); }, kFinishTime);
}

void rewardStageNodeCtl::OnValidClicked() {
    if (MapTools::Energy() <= 0) {
        MapAds::OpenEnergyOffer();
        return;
    }
    // The uid finds the level row and the row's args text is the stage number: args "7" starts
    // stage 7. A missing row and args that are no number both leave id empty.
    auto row = LevelTools::FindLevelRow(ParseInt32(uid).value_or(0));
    auto id = row ? ParseInt32(row->args) : std::nullopt;
    if (!id) {
        engine::Log::Errorf("Reward node {}: Json/Map/Levels has no stage for it; nothing is started", uid);
        return;
    }
    stageID = *id;
    // Spent before the launch, because StartPaidGame returns one energy if it fails.
    UserDataMgr::AddPhy(-1);
    MapTools::SetMapShown(false);
    engine::Ref<rewardStageNodeCtl> self = this;
    // The return value can be dropped: a failed start already restores the energy and the map, and
    // nothing else was changed on screen.
    StageLaunch::StartPaidGame(
        StageType::RewardStage, stageID,
        [self](std::shared_ptr<GameResult> result) {
            if (self) self->OnResult(result);
        },
        {}, 0, _nodeData ? _nodeData->GetUID() : uid);
}

void rewardStageNodeCtl::OnResult(const std::shared_ptr<GameResult>& o) {
    // A result of another type becomes null here and is treated as not passed.
    auto result = std::dynamic_pointer_cast<RewardGameResult>(o);
    MapTools::SetMapShown(true);
    if (result && result->Complete) {
        DebugTools::Log(DebugLogType::RewardStageNodeCtl, "通过奖励关卡");
        GameManager::GetInstance()->SendNotification(GameMessages::REWARDSTAGEWIN, std::string(uid));
        if (result->PlayerIsUpLv) PlayLevelup(o);
    } else {
        DebugTools::Log(DebugLogType::RewardStageNodeCtl, "没有通过奖励关卡");
    }
    // Raised after a loss too. Listening reward nodes recompute their stars from the progress, so
    // the event itself grants nothing.
    EventMgr::Tigger(GameEvent::RewardStageWinReturnMap, Number());
}

void rewardStageNodeCtl::PlayLevelup(const std::shared_ptr<GameResult>& result) {
    if (MapUIMgr* popups = MapUIMgr::Instance())
        popups->PopupWindow(MapTemplatePaths::LevelUpWindow, result, {});
}

void rewardStageNodeCtl::OnNormalStageReturn(const std::any&) {
    // Plays the unlock on the node that progress now stands at: when it reaches 5, node 5 reacts
    // and the others stay still.
    if (Number() == MapTools::NormalStageProgress() && _StageAnim) _StageAnim->SetTrigger("unlock");
}

void rewardStageNodeCtl::OnRewardStageReturn(const std::any&) {
    ShowFinishedState(IsFinished());
}

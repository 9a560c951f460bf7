/*
 * Draws a three-star node from its model node and the saved stars, and runs its level from tap to
 * result. InitNode draws the first state and subscribes to the return events, after which UpdateUI
 * moves the marker as the progress changes. A tap leads from OnValidClicked through the popup to
 * OnStageStart, then to OnResult once the match reports. OnResult sends its notifications in a
 * fixed order, ending with NORMALSTAGEEND whether the level was won or not.
 */
#include "map/nodes/NormalStarNodeCtl.h"

#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "core/TextParse.h"
#include "core/framework/GameMessages.h"
#include "data/UserDataMgr.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/ui/RectTransform.h"
#include "map/MapAds.h"
#include "map/MapTools.h"
#include "map/nodes/StageLaunch.h"
#include "map/popups/MapUIMgr.h"
#include "map/templates/MapTemplatePaths.h"
#include "rewards/model/GoldManDB.h"
#include "services/AnalyticsSDK.h"

using Velmora::GameModule::GameManager;
using Velmora::GameModule::StandardNode;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

void SetShown(engine::ui::Text* text, bool shown) {
    if (text) text->gameObject()->SetActive(shown);
}

}  // namespace

int NormalStarNodeCtl::Number() const {
    // 0 stands for no node or a uid that is no number.
    return _nodeData ? ParseInt32(_nodeData->GetUID()).value_or(0) : 0;
}

void NormalStarNodeCtl::OnEnable() {
    // A fresh view can be enabled before it has its node; InitNode then does this work itself.
    if (!_nodeData) return;
    if (IsActived()) PlayActived();
    Listen();
}

void NormalStarNodeCtl::Listen() {
    // OnEnable and InitNode can both get here, and the flag keeps each handler registered once.
    // OnDisable relies on it to remove just what was added.
    if (listening_) return;
    listening_ = true;
    EventMgr::Add(GameEvent::NormalStageWinReturnMap, this, &NormalStarNodeCtl::UpdateUI);
    EventMgr::Add(GameEvent::RewardStageWinReturnMap, this, &NormalStarNodeCtl::UpdateUI);
    EventMgr::Add(GameEvent::StageBossReturnMap, this, &NormalStarNodeCtl::UpdateUI);
}

void NormalStarNodeCtl::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    EventMgr::Remove(GameEvent::NormalStageWinReturnMap, this, &NormalStarNodeCtl::UpdateUI);
    EventMgr::Remove(GameEvent::RewardStageWinReturnMap, this, &NormalStarNodeCtl::UpdateUI);
    EventMgr::Remove(GameEvent::StageBossReturnMap, this, &NormalStarNodeCtl::UpdateUI);
}

void NormalStarNodeCtl::SetSprites(const Sprites& sprites) {
    // Index 1 is the icon + "1" picture in the factory's list; a shorter list clears the ball. The
    // sprite is kept because UpdateState applies it again with its pivot.
    ballSprite_ = sprites.size() > 1 ? sprites[1] : nullptr;
    if (_imageBall) _imageBall->SetSprite(ballSprite_);
}

void NormalStarNodeCtl::InitNode(std::shared_ptr<StandardNode> node) {
    NodeCtrl::InitNode(std::move(node));
    // A node of another type stays stored in _nodeData, but nothing is drawn for it.
    if (!Node()) {
        engine::Log::Errorf("Three-star node view {}: its node is no three-star node", uid);
        return;
    }
    const int progress = MapTools::PlayProgress();
    SetShown(Point, Number() == progress);
    if (_txtStageID) _txtStageID->SetText(_nodeData->GetUID());
    if (_txtStageIDFinish) _txtStageIDFinish->SetText(_nodeData->GetUID());
    UpdateState();
    if (IsActived()) PlayActived();
    // The view was enabled before it had its node.
    if (isActiveAndEnabled()) Listen();
}

bool NormalStarNodeCtl::IsActived() const {
    // The active level is the one equal to the play progress, not every level that
    // NodeCtrl::IsOpen would let in.
    return _nodeData && Number() == MapTools::PlayProgress();
}

bool NormalStarNodeCtl::IsFinished() const {
    return _nodeData && _nodeData->GetFinished();
}

bool NormalStarNodeCtl::IsAllCombo() const {
    // Level 1 counts as all-combo once the normal-stage progress is past 1, whatever the saved
    // flag says.
    if (_nodeData && _nodeData->GetUID() == "1" && MapTools::NormalStageProgress() > 1) return true;
    return UserDataMgr::GetNodeIsAllCombo(Number());
}

void NormalStarNodeCtl::UpdateState() {
    if (_imageBall) {
        // The rect takes over the sprite's own pivot, so pictures with different pivots still sit
        // correctly on the node.
        if (ballSprite_) _imageBall->rectTransform()->SetPivot({ballSprite_->pivotX, ballSprite_->pivotY});
        _imageBall->SetSprite(ballSprite_);
        _imageBall->SetNativeSize();
    }
    ShowCurrentLight();
    ShowFinishedState(IsFinished());
    if (_StageAnim) _StageAnim->SetBool("first", IsFinished());
}

void NormalStarNodeCtl::ShowCurrentLight() {
    starNum = UserDataMgr::GetNormalStar(Number());
    // Star i lights from i + 1 stars on: with 2 stars, entries 0 and 1 show and entry 2 stays
    // dark. The cast keeps the comparison signed, so a negative count lights none.
    for (size_t i = 0; i < starList.size(); ++i)
        SetShown(starList[i], starNum >= static_cast<int>(i) + 1);
}

void NormalStarNodeCtl::ShowFinishedState(bool finished) {
    SetShown(_starShow, finished);
    // An unfinished level hides just the star group; ball, numbers and cup stay as they are.
    if (!finished) return;
    SetShown(_txtStageID.Get(), false);
    if (_imageBall) _imageBall->gameObject()->SetActive(false);
    SetShown(_txtStageIDFinish.Get(), true);
    // The cup replaces the stars, so this must follow the line that showed them.
    if (IsAllCombo()) {
        SetShown(_starShow, false);
        SetShown(_cup, true);
    }
}

void NormalStarNodeCtl::PlayActived() {
    // Sets "first" to the finished state before the unlock trigger fires; the delayed call then
    // raises it to true for an unfinished level as well.
    UpdateState();
    if (_StageAnim) _StageAnim->SetTrigger("unlock");
    Invoke(
        "NormalStarNodeCtl.first",
        [this] {
            if (_StageAnim) _StageAnim->SetBool("first", true);
        },
        kFirstDelay);
}

void NormalStarNodeCtl::PlayFinished() {
    if (_StageAnim) _StageAnim->SetBool("first", true);
    // Reads the stars again, since the win may have changed the saved count after the view was
    // last drawn.
    ShowCurrentLight();
    if (IsAllCombo()) {
        SetShown(_cup, true);
        SetShown(_starShow, false);
    } else {
        SetShown(_starShow, true);
    }
    // Raised from within this call, so the container's callback is not held back until the
    // animator has played to its end.
    NotifyFinishAnimCompleted();
    SetShown(_txtStageID.Get(), false);
    if (_imageBall) _imageBall->gameObject()->SetActive(false);
    SetShown(_txtStageIDFinish.Get(), true);
}

void NormalStarNodeCtl::PlayAllCombo() {
    auto effect = engine::Resources::Load<engine::GameObject>(MapTemplatePaths::GetGoldPerson);
    if (!effect) return;
    // Made beside the node and not under it, so hiding or scaling the node leaves the effect
    // alone. As a child of the page's content it goes when ClearNodes runs.
    engine::GameObject* cup = engine::Instantiate(effect.get(), transform()->parent());
    cup->transform()->SetPosition(transform()->position());
}

void NormalStarNodeCtl::OnValidClicked() {
    if (MapTools::Energy() <= 0) {
        MapAds::OpenEnergyOffer();
        return;
    }
    MapUIMgr* popups = MapUIMgr::Instance();
    if (!popups) {
        engine::Log::Error("NormalStarNodeCtl: no popup spawner");
        return;
    }
    // The callbacks hold a Ref and test it when they run, in case the view is gone by the time the
    // player chooses.
    engine::Ref<NormalStarNodeCtl> self = this;
    _popupWindow = popups->PopupWindow(MapTemplatePaths::NormalThreeStarStageWindow, uid,
                                       {[self] {
                                            if (self) self->OnStageStart();
                                        },
                                        [self] {
                                            if (self && self->_popupWindow) self->_popupWindow->CloseWindow();
                                        }});
}

void NormalStarNodeCtl::OnStageStart() {
    // Energy is taken and the map hidden before the start, because StartPaidGame undoes both on
    // failure. Hiding the map afterwards would leave it hidden with no match running.
    UserDataMgr::AddPhy(-1);
    if (_popupWindow) _popupWindow->CloseWindow();
    // Sends uid to the page, which raises its own onNodeConfirmed with it.
    Notify();
    MapTools::SetMapShown(false);
    const int number = ParseInt32(uid).value_or(0);
    engine::Ref<NormalStarNodeCtl> self = this;
    const bool started = StageLaunch::StartPaidGame(
        StageType::NormalThreeStar, number,
        [self](std::shared_ptr<GameResult> result) {
            if (self) self->OnResult(result);
        },
        {}, 0, _nodeData ? _nodeData->GetUID() : uid);
    // A start that failed is not counted as a played level.
    if (started && MapTools::Analytics()) MapTools::Analytics()->StartLevel(Number());
}

void NormalStarNodeCtl::OnResult(const std::shared_ptr<GameResult>& o) {
    // Gives null for a null result and for one of another type; both are then handled as not won.
    Result = std::dynamic_pointer_cast<NormalStarGameResult>(o);
    MapTools::SetMapShown(true);
    auto facade = GameManager::GetInstance();
    NormalStarNode* node = Node();
    if (Result && Result->Complete && node) {
        // The node's flag lets the golden cup be granted once: it is set here before the
        // notifications go out, so a later all-combo win skips this block and runs just the next
        // one.
        if (!node->IsAllCombo && Result->AllCombo) {
            DebugTools::Log(DebugLogType::NodeCtrl, "!node.IsAllCombo && result.AllCombo");
            node->IsAllCombo = true;
            facade->SendNotification(GameMessages::GETGOLDMAN, GetGoldAmount());
            facade->SendNotification(GameMessages::NORMALSTAGEPREFECT, std::string(node->UID));
        }
        if (Result->AllCombo) {
            DebugTools::Log(DebugLogType::NodeCtrl, "result.AllCombo");
            facade->SendNotification(GameMessages::ALLCOMBO);
            UserDataMgr::SetNodeAllComboList(Number(), true);
            if (AnalyticsSDK* analytics = MapTools::Analytics())
                analytics->OnEvent("Pellarreward",
                                   engine::OrderedMap<std::string, std::string>{{"level", node->UID}});
        }
        // Each listening three-star view answers this in UpdateUI, so the marker is updated before
        // the NORMALSTAGEWIN notification is sent.
        EventMgr::Tigger(GameEvent::NormalStageWinReturnMap, node->StageID);
        facade->SendNotification(GameMessages::NORMALSTAGEWIN, std::to_string(node->StageID));
        if (Result->PlayerIsUpLv) PlayLevelup(o);
    } else if (AnalyticsSDK* analytics = MapTools::Analytics()) {
        analytics->FailLevel(Number());
    }
    facade->SendNotification(GameMessages::NORMALSTAGEEND);
}

void NormalStarNodeCtl::PlayLevelup(const std::shared_ptr<GameResult>& result) {
    if (MapUIMgr* popups = MapUIMgr::Instance())
        popups->PopupWindow(MapTemplatePaths::LevelUpWindow, result, {});
}

int NormalStarNodeCtl::GetGoldAmount() {
    return GoldManDB().GetGoldManCount();
}

void NormalStarNodeCtl::UpdateUI(const std::any&) {
    // The event's argument is ignored and the progress read afresh, which lets one handler serve
    // all three events. At progress 8, node 8 shows its marker and plays its unlock after
    // kUnlockDelay, while node 7 hides its own.
    const int progress = MapTools::PlayProgress();
    if (Number() == progress) {
        SetShown(Point, true);
        Invoke(
            "NormalStarNodeCtl.unlock",
            [this] {
                if (_StageAnim) _StageAnim->SetTrigger("unlock");
            },
            kUnlockDelay);
    } else {
        SetShown(Point, false);
    }
}

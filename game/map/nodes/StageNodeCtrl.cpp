/*
 * Draws a normal stage's node from its model and carries one attempt at the stage from tap to
 * result. A tap passes the energy check and opens the popup, whose start button leads to
 * OnStageStart; that spends the energy and launches the stage with a callback that ends in
 * OnResult. OnResult sets the model's all-combo flag before it sends a notification, so listeners
 * find the new value. PlayFinished stands apart from this path: it puts up the finished look and
 * reports its end after a delay. The popup and match callbacks hold a Ref and test it before they
 * touch the view.
 */
#include "map/nodes/StageNodeCtrl.h"

#include "core/EventMgr.h"
#include "core/TextParse.h"
#include "core/framework/GameMessages.h"
#include "data/UserDataMgr.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/ui/RectTransform.h"
#include "map/MapAds.h"
#include "map/MapTools.h"
#include "map/model/GameDataModel.h"
#include "map/nodes/StageLaunch.h"
#include "map/popups/MapUIMgr.h"
#include "map/templates/MapTemplatePaths.h"
#include "rewards/model/GoldManDB.h"
#include "services/AnalyticsSDK.h"

using Velmora::GameModule::GameManager;
using Velmora::GameModule::StandardNode;

namespace {

// The image takes the sprite at its native size, pivoted where the sprite is.
void ApplySprite(engine::ui::Image* image, std::shared_ptr<engine::Sprite> sprite) {
    if (!image) return;
    // The pivot is read before the move below empties the pointer. A null sprite keeps the old
    // pivot and clears the picture.
    if (sprite) image->rectTransform()->SetPivot({sprite->pivotX, sprite->pivotY});
    image->SetSprite(std::move(sprite));
    // Sizing comes after SetSprite so that it measures the new picture.
    image->SetNativeSize();
}

engine::ui::Image* ImageOf(const engine::Ref<engine::GameObject>& go) {
    return go ? go->GetComponent<engine::ui::Image>() : nullptr;
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// A uid that is no number counts as 0, which gives CupNum 1 and stage number 0.
int UidNumber(const std::string& uid) {
    return ParseInt32(uid).value_or(0);
}

}  // namespace

int StageNodeCtrl::CupNum(const std::string& nodeUID) {
    // Uid "12" gives 12 % 5 + 1 = 3 and "15" gives 1, so uids from 0 up stay within 1 to 5.
    return UidNumber(nodeUID) % 5 + 1;
}

std::shared_ptr<engine::Sprite> StageNodeCtrl::BallSprite(size_t index) const {
    // A list shorter than expected yields null, which ApplySprite accepts.
    return index < _arrBallSprites.size() ? _arrBallSprites[index] : nullptr;
}

void StageNodeCtrl::OnEnable() {
    // The view may be enabled before it has a node; InitNode then plays the unlocked state itself.
    if (_nodeData && _nodeData->GetActive()) PlayActived();
}

void StageNodeCtrl::InitNode(std::shared_ptr<StandardNode> node) {
    NodeCtrl::InitNode(std::move(node));
    StageNode* stage = Node();
    // Node() is a dynamic cast, so it is null for a missing node and for one of another kind.
    if (!stage) {
        engine::Log::Errorf("Stage node view {}: its node is no stage node", uid);
        return;
    }
    ApplySprite(ImageOf(_finish), BallSprite(2));
    ApplySprite(ImageOf(_cup), BallSprite(3));
    if (_imageBall) {
        // Half a turn about the y axis mirrors the ball left to right; a finished node is not
        // turned.
        if (stage->FlipX == 1 && !stage->Finished) _imageBall->transform()->SetLocalEulerAngles({0, 180, 0});
        _imageBall->SetNativeSize();
    }
    if (_txtStageID) _txtStageID->SetText(stage->UID);
    if (_txtfinishID) _txtfinishID->SetText(stage->UID);
    // A locked node needs this call, because PlayActived below refreshes active ones only.
    UpdateState();
    if (stage->Active) PlayActived();
}

void StageNodeCtrl::UpdateState() {
    StageNode* stage = Node();
    if (!stage) return;
    if (_imageBall) {
        ApplySprite(_imageBall.Get(), BallSprite(stage->Active ? 1 : 0));
        // The number takes the ball's anchored position so that it stays on the picture.
        if (_txtStageID)
            _txtStageID->rectTransform()->SetAnchoredPosition(
                _imageBall->rectTransform()->anchoredPosition());
    }
    if (_imageLight) {
        GameDataModel* model = GameDataModel::Instance();
        // The light marks the node whose uid equals the model's current level; without a model it
        // goes out.
        const bool current = model && model->_nodesModel && model->_nodesModel->CurLevel == stage->UID;
        _imageLight->gameObject()->SetActive(current);
    }
    if (_StageAnim) _StageAnim->gameObject()->SetActive(!stage->Finished);
    // The parent is switched rather than the text, so whatever else sits under it appears and
    // vanishes with the number.
    if (_txtfinishID && _txtfinishID->transform()->parent())
        _txtfinishID->transform()->parent()->gameObject()->SetActive(stage->Finished);
    // An unfinished node leaves the cup and the finish marker as they were.
    if (stage->Finished) {
        SetShown(_cup, stage->IsAllCombo);
        SetShown(_finish, true);
    }
}

void StageNodeCtrl::PlayActived() {
    UpdateState();
    // A bool rather than a trigger, so repeated calls from OnEnable and InitNode settle on the
    // same state.
    if (_StageAnim) _StageAnim->SetBool("unlock", true);
}

// Sets the finished look piece by piece instead of calling UpdateState, which would show a
// finished all-combo node's cup at once; here the cup waits for the golden-cup effect.
void StageNodeCtrl::PlayFinished() {
    StageNode* stage = Node();
    if (_imageLight) _imageLight->gameObject()->SetActive(false);
    if (_StageAnim) _StageAnim->gameObject()->SetActive(false);
    if (_txtfinishID && _txtfinishID->transform()->parent())
        _txtfinishID->transform()->parent()->gameObject()->SetActive(true);
    SetShown(_finish, true);
    if (stage && stage->IsAllCombo) {
        if (auto effect = engine::Resources::Load<engine::GameObject>(MapTemplatePaths::GetGoldPerson)) {
            // The effect becomes a sibling of the node and is then moved onto it.
            engine::GameObject* cup = engine::Instantiate(effect.get(), transform()->parent());
            cup->transform()->SetPosition(transform()->position());
            if (auto* animator = cup->GetComponent<engine::Animator>())
                animator->SetInteger("cupNum", CupNum(uid));
        }
        // Completion is reported after 2 seconds instead of 0.5, together with the cup, even when
        // the effect could not be loaded.
        Invoke(
            "StageNodeCtrl.CupShown",
            [this] {
                NotifyFinishAnimCompleted();
                ShowCup(true);
            },
            kAllComboFinishTime);
        // Leaving here keeps the shorter timer below from reporting completion a second time.
        return;
    }
    Invoke(
        "StageNodeCtrl.Finished", [this] { NotifyFinishAnimCompleted(); }, kFinishTime);
}

void StageNodeCtrl::OnValidClicked() {
    // Energy is only checked here; it is spent when the popup's start button is pressed.
    if (MapTools::Energy() <= 0) {
        MapAds::OpenEnergyOffer();
        return;
    }
    MapUIMgr* popups = MapUIMgr::Instance();
    if (!popups) {
        engine::Log::Error("StageNodeCtrl: no popup spawner");
        return;
    }
    engine::Ref<StageNodeCtrl> self = this;
    // The callbacks go by position, start first and close second. The result is null when the
    // template fails to load, hence the tests before each CloseWindow.
    _popupWindow = popups->PopupWindow(MapTemplatePaths::PopupWindowNormalStage,
                                       std::dynamic_pointer_cast<StageNode>(_nodeData),
                                       {[self] {
                                            if (self) self->OnStageStart();
                                        },
                                        [self] {
                                            if (self && self->_popupWindow) self->_popupWindow->CloseWindow();
                                        }});
}

void StageNodeCtrl::OnStageStart() {
    // Energy goes before the launch because StartPaidGame gives one back on failure; launching
    // without spending would then earn the player one.
    UserDataMgr::AddPhy(-1);
    if (_popupWindow) _popupWindow->CloseWindow();
    Notify();
    // The map is hidden before the launch, since a failed start shows it again and hiding it
    // afterwards would undo that.
    MapTools::SetMapShown(false);
    engine::Ref<StageNodeCtrl> self = this;
    const bool started = StageLaunch::StartPaidGame(
        StageType::Normal, UidNumber(uid),
        [self](std::shared_ptr<GameResult> result) {
            if (self) self->OnResult(std::move(result));
        },
        {}, 0, uid);
    // Only a stage that really started is counted as a level start.
    if (started && MapTools::Analytics()) MapTools::Analytics()->StartLevel(UidNumber(uid));
}

void StageNodeCtrl::OnResult(std::shared_ptr<GameResult> result) {
    // The map returns whatever the outcome, a null result included.
    MapTools::SetMapShown(true);
    auto facade = GameManager::GetInstance();
    StageNode* stage = Node();
    if (result && result->Complete && stage) {
        const bool allCombo = result->IsAllCombo();
        // The flag makes these two notifications a first-time matter: a second all-combo win skips
        // them, but still sends ALLCOMBO and the analytics event below.
        if (!stage->IsAllCombo && allCombo) {
            stage->IsAllCombo = true;
            facade->SendNotification(GameMessages::GETGOLDMAN, GoldManDB().GetGoldManCount());
            facade->SendNotification(GameMessages::NORMALSTAGEPREFECT, std::string(uid));
        }
        if (allCombo) {
            facade->SendNotification(GameMessages::ALLCOMBO);
            if (AnalyticsSDK* analytics = MapTools::Analytics())
                analytics->OnEvent("Pellarreward",
                                   engine::OrderedMap<std::string, std::string>{{"level", uid}});
        }
        EventMgr::Tigger(GameEvent::NormalStageWinReturnMap, stage->StageID);
        facade->SendNotification(GameMessages::NORMALSTAGEWIN, std::to_string(stage->StageID));
        if (result->PlayerIsUpLv) {
            if (MapUIMgr* popups = MapUIMgr::Instance())
                popups->PopupWindow(MapTemplatePaths::LevelUpWindow, result, {});
        }
    } else if (AnalyticsSDK* analytics = MapTools::Analytics()) {
        // Reached for a null result, an incomplete one, or a node that is no stage node.
        analytics->FailLevel(UidNumber(uid));
    }
    // Sent after wins and losses alike, and after the win notifications.
    facade->SendNotification(GameMessages::NORMALSTAGEEND);
}

void StageNodeCtrl::ShowNum(bool show) {
    SetShown(_finish, show);
}

void StageNodeCtrl::ShowCup(bool show) {
    SetShown(_cup, show);
}

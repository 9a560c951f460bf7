/*
 * Carries the player through the guides one step at a time. A step reacts to a tap or a game
 * event, performs the real action in the game, hides itself and advances, mostly after a short
 * delay covered by Blocker. The table steps work on the cue and ball list of the current GameCtl,
 * so they test for it before each use. Steps that listen to events add their listeners on enable
 * and drop them on disable.
 */
#include "tutorial/GuideSteps.h"

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/framework/GameMessages.h"
#include "core/framework/GameModule.h"
#include "data/UserDataMgr.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/ui/RectTransform.h"
#include "map/MapTools.h"
#include "map/model/GameDataModel.h"
#include "map/model/nodes/StageModeNodes.h"
#include "map/nodes/StageLaunch.h"
#include "match/GameCtl.h"
#include "rewards/model/GoldManDB.h"
#include "script/LuaTools.h"
#include "services/AnalyticsSDK.h"
#include "table/balls/BallCtlBase.h"
#include "table/cue/CueCtl.h"
#include "table/touch/TableBottom.h"
#include "table/touch/TargetClick.h"
#include "tutorial/GuideMgr.h"
#include "ui/ResMgr.h"
#include "ui/UIMgr.h"
#include "ui/UITheme.h"

using Velmora::GameModule::GameManager;

namespace {

float HandDelay() {
    // Read at each call, so a changed ShowHandTime applies to the next step; without a manager the
    // default 0.8 s is used.
    GuideMgr* guides = GuideMgr::Instance();
    return guides ? guides->ShowHandTime : GuideMgr::kShowHandTime;
}

CueCtl* Cue() {
    // Null when no match controller exists or it has no cue; callers test for it.
    GameCtl* game = GameCtl::Instance();
    return game ? game->cueCtl.Get() : nullptr;
}

}  // namespace

// ---- hands ----

void GuideHandStep::Awake() {
    if (Hand) Hand->SetActive(false);
}

void GuideHandStep::OnEnable() {
    Invoke(&GuideHandStep::ShowHand, HandDelay());
}

void GuideHandStep::ShowHand() {
    if (Hand) Hand->SetActive(true);
}

// ---- the first-run guide ----

void IntoStage1_FirstClick::Awake() {
    if (Hand) Hand->SetActive(false);
    // The sprite is cleared so that OnEnable's dim colour fills the button as a plain dark area
    // until ShowLight.
    if (Btn_Image) Btn_Image->SetSprite(nullptr);
}

void IntoStage1_FirstClick::OnEnable() {
    if (Btn_Image) Btn_Image->SetColor(engine::Color(0, 0, 0, kDimAlpha));
    Invoke(&IntoStage1_FirstClick::ShowLight, kLightDelay);
}

void IntoStage1_FirstClick::ShowLight() {
    if (Btn_Image) {
        if (BGImage) {
            Btn_Image->SetSprite(BGImage);
            // White replaces the dark tint; left black, the colour would darken the new sprite
            // too.
            Btn_Image->SetColor(engine::Color::white);
        } else {
            Btn_Image->SetColor(UITheme::Gold);
        }
    }
    // The delays add up: 1.5 s to the light and, by default, 0.8 s more bring the hand 2.3 s after
    // enabling.
    Invoke(&IntoStage1_FirstClick::ShowHand, HandDelay());
}

void IntoStage1_FirstClick::ShowHand() {
    if (Hand) Hand->SetActive(true);
}

void IntoStage1_FirstClick::OnBtn() {
    // Advance is still due 0.5 s after Hide, so Hide must not cancel pending calls. The other tap
    // steps rely on this as well.
    Hide();
    LuaTools::Instance().OpenBuildPanel();
    Blocker(0.5f);
    Invoke(&GuideStepBase::Advance, 0.5f);
}

void IntoStage1_ClickFirstTable::OnBtn() {
    Hide();
    LuaTools::Instance().SelectSlot(1, 1);
    Blocker(0.5f);
    Invoke(&GuideStepBase::Advance, 0.5f);
}

void IntoStage1_ClickInfo::OnBtn() {
    EventMgr::Tigger(GameEvent::CloseStageWindow);
    MapTools::SetMapShown(false);
    // The result arrives long after this step has advanced, so the callback is static and uses no
    // member of the step. It also shows the map again that was hidden just above.
    StageLaunch::StartGame(StageType::NormalThreeStar, 1, &IntoStage1_ClickInfo::OnResult, {}, 0, "");
    Blocker(0.2f);
    // The guide's end records its milestone too: the step advances past the last one as it hides.
    Invoke(&IntoStage1_ClickInfo::HideAndAdvance, 0.2f);
}

void IntoStage1_ClickInfo::HideAndAdvance() {
    Hide();
    Advance();
}

// Handles every outcome in one pass: the map comes back first and NORMALSTAGEEND goes out last,
// whether the stage was won, lost or could not be evaluated. Only a completed three-star result
// with a known node sends the win messages.
void IntoStage1_ClickInfo::OnResult(const std::shared_ptr<GameResult>& result) {
    MapTools::SetMapShown(true);
    auto facade = GameManager::GetInstance();
    // A null result and one of another kind both give null here and end in the error branch.
    auto r = std::dynamic_pointer_cast<NormalStarGameResult>(result);
    GameDataModel* model = GameDataModel::Instance();
    std::shared_ptr<NormalStarNode> node =
        model && model->_nodesModel ? model->_nodesModel->FindNode<NormalStarNode>("1") : nullptr;
    if (!r || !node) {
        engine::Log::Errorf("Tutorial stage 1: {}", !r ? "the result is no three-star result"
                                                       : "the node model has no three-star node 1");
    } else if (r->Complete) {
        if (AnalyticsSDK* analytics = MapTools::Analytics()) analytics->FinishLevel(1);
        // A node that already holds its all-combo mark sends only ALLCOMBO on a repeat; GETGOLDMAN
        // and NORMALSTAGEPREFECT belong to the first time.
        if (node->IsAllCombo) {
            if (r->AllCombo) facade->SendNotification(GameMessages::ALLCOMBO);
        } else if (r->AllCombo) {
            // Set before the notifications, so that a receiver reading the node already finds the
            // mark.
            node->IsAllCombo = true;
            facade->SendNotification(GameMessages::GETGOLDMAN, GoldManDB().GetGoldManCount());
            facade->SendNotification(GameMessages::NORMALSTAGEPREFECT, std::string(node->UID));
            facade->SendNotification(GameMessages::ALLCOMBO);
        }
        EventMgr::Tigger(GameEvent::NormalStageWinReturnMap, node->StageID);
        facade->SendNotification(GameMessages::NORMALSTAGEWIN, std::to_string(node->StageID));
    } else if (AnalyticsSDK* analytics = MapTools::Analytics()) {
        analytics->FailLevel(1);
    }
    facade->SendNotification(GameMessages::NORMALSTAGEEND);
}

// ---- the control guide ----

void Stage1_DragLine::Awake() {
    if (msg) msg->SetText(LocalText("stage1Step2"));
}

void Stage1_DragLine::OnEnable() {
    if (GameCtl* game = GameCtl::Instance()) game->isClickTableSetPowerDire = false;
    EventMgr::Add(GameEvent::TouchMove, this, &Stage1_DragLine::OnTouchMove);
    EventMgr::Add(GameEvent::TouchClick, this, &Stage1_DragLine::OnTouchClick);
    EventMgr::Add(GameEvent::StageLoadComplete, this, &Stage1_DragLine::OnStageLoadComplete);
}

void Stage1_DragLine::OnDisable() {
    // Set to true whatever the value was before OnEnable, so leaving the step turns aiming by
    // table tap back on.
    if (GameCtl* game = GameCtl::Instance()) game->isClickTableSetPowerDire = true;
    EventMgr::Remove(GameEvent::TouchMove, this, &Stage1_DragLine::OnTouchMove);
    EventMgr::Remove(GameEvent::TouchClick, this, &Stage1_DragLine::OnTouchClick);
    EventMgr::Remove(GameEvent::StageLoadComplete, this, &Stage1_DragLine::OnStageLoadComplete);
}

void Stage1_DragLine::OnStageLoadComplete(const std::any&) {
    // The aim starts along +x, outside the accepted range: with the default target, x differs by 1
    // - 0.96 = 0.04, above the 0.01 of hole. The player therefore has to drag.
    if (CueCtl* cue = Cue()) cue->SetPowDire({1, 0, 0}, true);
}

void Stage1_DragLine::OnTouchClick(const std::any&) {
    EventMgr::Tigger(GameEvent::TouchClickIgnore);
}

void Stage1_DragLine::OnTouchMove(const std::any&) {
    CueCtl* cue = Cue();
    if (done_ || !cue) return;
    const engine::Vector3 aim = cue->PowDire;
    // Both differences must be strictly below hole; y is not compared. With the defaults, (0.955,
    // 0, -0.297) passes with differences of 0.005 and 0.004, while an x of 0.98 fails.
    if (std::abs(aim.x - targetDire.x) >= hole || std::abs(aim.z - targetDire.z) >= hole) return;
    // Marked at once, because more TouchMove events can arrive during the 1.5 s before Next and
    // would schedule it again. It is not reset, so a step object accepts the aim once.
    done_ = true;
    Blocker(1);
    cue->SetPowDire(targetDire, false);
    // The aim is accepted in the middle of a drag, so the table gets its UpKey here and StopTouch
    // follows below.
    if (auto* game = GameCtl::Instance())
        if (auto* cloth = game->GetComponentInChildren<TableBottom>(true)) cloth->UpKey();
    Hide();
    Invoke(&Stage1_DragLine::Next, 1.5f);
    // This time outlasts the wait for Next by 0.4 s.
    Blocker(1.9f);
    EventMgr::Tigger(GameEvent::StopTouch);
}

void Stage1_DragLine::Next() {
    // The aim is set again in case it changed during the delay, so the next step starts from the
    // exact direction.
    if (CueCtl* cue = Cue()) cue->SetPowDire(targetDire, false);
    Advance();
}

void Stage1_DragPower::OnEnable() {
    EventMgr::Add(GameEvent::GuideInitStageOnePower, this, &Stage1_DragPower::OnPower);
}

void Stage1_DragPower::OnDisable() {
    EventMgr::Remove(GameEvent::GuideInitStageOnePower, this, &Stage1_DragPower::OnPower);
    // Either listener may be the active one, depending on whether the shot has been made, so both
    // are removed.
    EventMgr::Remove(GameEvent::AllBallStop, this, &Stage1_DragPower::OnAllBallStop);
}

void Stage1_DragPower::OnPower(const std::any&) {
    // Only the alpha changes: deactivating the object would run OnDisable and lose the AllBallStop
    // listener added below.
    if (cg) cg->SetAlpha(0);
    EventMgr::Remove(GameEvent::GuideInitStageOnePower, this, &Stage1_DragPower::OnPower);
    EventMgr::Add(GameEvent::AllBallStop, this, &Stage1_DragPower::OnAllBallStop);
}

void Stage1_DragPower::OnAllBallStop(const std::any&) {
    // Removed first, so that a second stop within the 1.5 s cannot schedule Next twice.
    EventMgr::Remove(GameEvent::AllBallStop, this, &Stage1_DragPower::OnAllBallStop);
    Invoke(&Stage1_DragPower::Next, 1.5f);
    Blocker(1.9f);
}

void Stage1_DragPower::Next() {
    // Advance comes before the object switches itself off.
    Advance();
    gameObject()->SetActive(false);
}

// The tap area sits over the ball it swings the aim to.
void Stage1_ClickTargetBall::OnEnable() {
    GameCtl* game = GameCtl::Instance();
    ResMgr* res = ResMgr::Instance();
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform());
    auto* parent = rect ? dynamic_cast<engine::ui::RectTransform*>(rect->parent()) : nullptr;
    // Index 2 needs at least three balls in the list. If anything is missing, the tap area keeps
    // its template position.
    if (!game || game->AllBallCtlList.size() < 3 || !game->AllBallCtlList[2] || !res || !res->MainCamera ||
        !parent)
        return;
    // Two cameras are involved: the main one turns the ball's position into a screen point, the UI
    // one turns that point into the parent's local space, where the anchored position is set.
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(
        res->MainCamera.Get(), game->AllBallCtlList[2]->transform()->position());
    engine::Vector2 local;
    if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, res->UICamera.Get(),
                                                                         local))
        rect->SetAnchoredPosition(local);
}

void Stage1_ClickTargetBall::OnBtn() {
    GameCtl* game = GameCtl::Instance();
    if (game && game->AllBallCtlList.size() > 2 && game->AllBallCtlList[2]) {
        if (auto* click = game->AllBallCtlList[2]->GetComponentInChildren<TargetClick>(true)) {
            // The press is passed on with default pointer data, so TargetClick gets no real touch
            // position from it.
            engine::ui::PointerEventData data;
            click->OnPointerDown(data);
        }
    }
    Blocker(1.5f);
    Hide();
    // Advances even if the ball or its TargetClick was not found, so the guide does not stall
    // here.
    Invoke(&GuideStepBase::Advance, 0.8f);
}

void Stage1_DragPowerAgain::OnEnable() {
    EventMgr::Add(GameEvent::GuideInitStageOnePower, this, &Stage1_DragPowerAgain::OnPower);
}

void Stage1_DragPowerAgain::OnDisable() {
    EventMgr::Remove(GameEvent::GuideInitStageOnePower, this, &Stage1_DragPowerAgain::OnPower);
}

void Stage1_DragPowerAgain::OnPower(const std::any&) {
    if (done_) return;
    // Guards against a repeated power event advancing twice. Unlike the first shot, this one does
    // not wait for the balls to stop.
    done_ = true;
    Hide();
    Advance();
}

// ---- the stage-five guide ----

void StageFiveClickClose::OnBtn() {
    Hide();
    // The last step's Advance waits 0.3 s after the panel step is hidden.
    Invoke(&GuideStepBase::Advance, 0.3f);
}

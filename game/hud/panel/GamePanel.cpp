/*
 * Drives the match panel from bus events and the controller's current stage. OnEnable registers
 * the handlers, lays the panel out for the stage type and schedules two timed calls that hide and
 * then show it; OnDisable takes the handlers off the bus and cancels those calls. During play,
 * Power takes the controls away and Start, ClearStage or RegretBallEnd gives them back. The
 * cushion hint is worked out in two halves: handlers record flag and predictedShort, and Update
 * combines them each frame to switch the hint's box.
 */
#include "hud/panel/GamePanel.h"

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/text/Format.h"
#include "hud/HudPayload.h"
#include "hud/aids/ChalkAimation.h"
#include "hud/aids/HPFrame.h"
#include "map/model/GameDataModel.h"
#include "match/GameCtl.h"
#include "script/LuaTools.h"
#include "services/AnalyticsTools.h"
#include "stages/config/LocalData_Boss.h"
#include "ui/AudioMgr.h"
#include "ui/ResMgr.h"
#include "ui/UIMgr.h"

namespace {

// Announcements of the saved state after which the panel refreshes.
constexpr GameEvent kRefreshEvents[] = {GameEvent::PO_AddHP,          GameEvent::PO_AddRegretBall,
                                        GameEvent::PO_AddTelescope,   GameEvent::PO_AddMainBallTelescope,
                                        GameEvent::PO_AddGold,        GameEvent::PO_AddDiamonds,
                                        GameEvent::PO_UpLv_Telescope, GameEvent::PO_UpLv_MainBallTelescope};

GameCtl* Match() {
    return GameCtl::Instance();
}

// Null both when there is no match controller and when the controller has no stage, so callers
// need one check for the two cases.
const ::Stage* PlayedStage() {
    GameCtl* game = Match();
    return game ? game->Stage.get() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

void SetGroup(const engine::Ref<engine::ui::CanvasGroup>& group, bool shown) {
    if (!group) return;
    // Alpha changes only what is seen; raycast blocking is switched with it so that an invisible
    // group does not go on catching taps.
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->blocksRaycasts = shown;
}

// The box is the parent object of the msg text, so switching it takes the text along. Null when
// msg is unset or has no parent.
engine::GameObject* HintBox(const engine::Ref<engine::ui::Text>& msg) {
    if (!msg) return nullptr;
    engine::Transform* parent = msg->transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

}  // namespace

GamePanel* GamePanel::Current() {
    UIMgr* ui = UIMgr::Instance();
    // The cast also gives null when the UI root holds a panel of another type, so callers must
    // check the result.
    return ui ? dynamic_cast<GamePanel*>(ui->GamePanel.Get()) : nullptr;
}

void GamePanel::Awake() {
    GameDataModel* model = GameDataModel::Instance();
    // The count has to exceed the limit: 13 finished nodes keep the hint available, 14 turn it
    // off.
    if (model && model->_nodesModel &&
        static_cast<int>(model->_nodesModel->GetFinishedNodes(true).size()) > kHintNodeLimit) {
        hintDisabled = true;
        if (msg) msg->gameObject()->SetActive(false);
    }
}

void GamePanel::OnEnable() {
    if (ResMgr* res = ResMgr::Instance(); res && res->MainCamera)
        res->MainCamera->gameObject()->SetActive(true);
    if (engine::GameObject* box = HintBox(msg)) box->SetActive(false);

    // Each Add needs a Remove with the same event and method in OnDisable; a missing one would
    // leave the handler on the bus after the panel is disabled.
    EventMgr::Add(GameEvent::StageLoadComplete, this, &GamePanel::OnStageLoadComplete);
    for (GameEvent refresh : kRefreshEvents)
        EventMgr::Add(refresh, this, &GamePanel::OnRefresh);
    EventMgr::Add(GameEvent::Power, this, &GamePanel::OnPower);
    EventMgr::Add(GameEvent::Start, this, &GamePanel::OnStart);
    EventMgr::Add(GameEvent::ClearStage, this, &GamePanel::OnTurnBack);
    EventMgr::Add(GameEvent::RegretBallEnd, this, &GamePanel::OnTurnBack);
    EventMgr::Add(GameEvent::DragPowSlot, this, &GamePanel::OnDragPowSlot);
    EventMgr::Add(GameEvent::DragPowSlotEnd, this, &GamePanel::OnDragPowSlotEnd);
    EventMgr::Add(GameEvent::SetIntoBag, this, &GamePanel::OnSetIntoBag);
    EventMgr::Add(GameEvent::ShowIntoBagPosition, this, &GamePanel::OnShowIntoBagPosition);
    EventMgr::Add(GameEvent::CollisionEdgePosition, this, &GamePanel::OnCollisionEdgePosition);
    EventMgr::Add(GameEvent::IsTurnAIHit, this, &GamePanel::OnIsTurnAIHit);
    EventMgr::Add(GameEvent::OpenSlowBall, this, &GamePanel::OnOpenSlowBall);
    EventMgr::Add(GameEvent::TargetBallIntoBag, this, &GamePanel::OnHideSlowButton);
    EventMgr::Add(GameEvent::FirstBallCollisionEdge, this, &GamePanel::OnHideSlowButton);
    EventMgr::Add(GameEvent::AIStageLoadOK, this, &GamePanel::OnAIStageLoadOK);
    EventMgr::Add(GameEvent::AIStageTurnPlayer, this, &GamePanel::OnAIStageTurnPlayer);

    // The gold bar's double-value threshold is the stage's number of target balls.
    if (comboRewardCtl && PlayedStage()) comboRewardCtl->Init();
    UpdateUI();
    const ::Stage* stage = PlayedStage();
    // This frame is switched on only for these two types. OnDisable switches it off, so a later
    // enabling with another stage type does not inherit it.
    if (stage && (stage->Type == StageType::NormalThreeStar || stage->Type == StageType::RewardStage))
        SetActive(go_normalFrame, true);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayBGM(BGM::bgm_ingame);
    GameCtl* game = Match();
    // Without a controller, or with an empty node id, the analytics event is sent for node "1".
    const std::string node = game && !game->_nodeID.empty() ? game->_nodeID : "1";
    AnalyticsTools::Instance().OnEventLoadLevelFinished(node);
    // Life counter hidden in AI duels and reward stages. Without a stage it keeps the state it
    // had.
    if (stage && hpFrame)
        hpFrame->gameObject()->SetActive(stage->Type != StageType::AI &&
                                         stage->Type != StageType::RewardStage);
    // Both delays count from here, so the panel is invisible for about 1.9 s. kShowDelay must stay
    // the larger: the other way round IEHide would run last and leave the panel invisible with
    // touches off.
    Invoke(&GamePanel::IEHide, kHideDelay);
    Invoke(&GamePanel::IEShow, kShowDelay);
    // Built now (once per runtime), off the frame where the points panel first appears.
    if (engine::Templates::IsRegistered(kPointsPanelTemplate)) engine::Templates::Load(kPointsPanelTemplate);
}

void GamePanel::OnDisable() {
    EventMgr::Remove(GameEvent::StageLoadComplete, this, &GamePanel::OnStageLoadComplete);
    for (GameEvent refresh : kRefreshEvents)
        EventMgr::Remove(refresh, this, &GamePanel::OnRefresh);
    EventMgr::Remove(GameEvent::Power, this, &GamePanel::OnPower);
    EventMgr::Remove(GameEvent::Start, this, &GamePanel::OnStart);
    EventMgr::Remove(GameEvent::ClearStage, this, &GamePanel::OnTurnBack);
    EventMgr::Remove(GameEvent::RegretBallEnd, this, &GamePanel::OnTurnBack);
    EventMgr::Remove(GameEvent::DragPowSlot, this, &GamePanel::OnDragPowSlot);
    EventMgr::Remove(GameEvent::DragPowSlotEnd, this, &GamePanel::OnDragPowSlotEnd);
    EventMgr::Remove(GameEvent::SetIntoBag, this, &GamePanel::OnSetIntoBag);
    EventMgr::Remove(GameEvent::ShowIntoBagPosition, this, &GamePanel::OnShowIntoBagPosition);
    EventMgr::Remove(GameEvent::CollisionEdgePosition, this, &GamePanel::OnCollisionEdgePosition);
    EventMgr::Remove(GameEvent::IsTurnAIHit, this, &GamePanel::OnIsTurnAIHit);
    EventMgr::Remove(GameEvent::OpenSlowBall, this, &GamePanel::OnOpenSlowBall);
    EventMgr::Remove(GameEvent::TargetBallIntoBag, this, &GamePanel::OnHideSlowButton);
    EventMgr::Remove(GameEvent::FirstBallCollisionEdge, this, &GamePanel::OnHideSlowButton);
    EventMgr::Remove(GameEvent::AIStageLoadOK, this, &GamePanel::OnAIStageLoadOK);
    EventMgr::Remove(GameEvent::AIStageTurnPlayer, this, &GamePanel::OnAIStageTurnPlayer);

    // A panel hidden before its second showing must not switch table touches on again later.
    CancelInvoke(&GamePanel::IEHide);
    CancelInvoke(&GamePanel::IEShow);
    const auto& player = UserDataMgr::PlayerData();
    // Stage editing keeps the main camera on after the panel goes. Missing player data counts as
    // not editing.
    const bool editing = player && player->isStageEditor;
    if (ResMgr* res = ResMgr::Instance(); res && res->MainCamera && !editing)
        res->MainCamera->gameObject()->SetActive(false);
    SetActive(go_normalFrame, false);
}

void GamePanel::Update() {
    if (!PlayedStage()) return;
    // Shown while the aim crosses a hint zone and the ball would stop short; a predicted pot keeps it
    // hidden (it would show with no text).
    const bool shown = flag && predictedShort;
    // The box is touched only when its state differs from the wanted one, so most of the work here
    // is a comparison.
    if (engine::GameObject* box = HintBox(msg); box && box->activeSelf() != shown) box->SetActive(shown);
}

// Runs on enabling and again after each of kRefreshEvents, so everything in it must bear repeating
// in the middle of a stage. Each run also hides the slow-motion button. Without a stage it logs
// and changes nothing.
void GamePanel::UpdateUI() {
    const ::Stage* stage = PlayedStage();
    if (!stage) {
        engine::Log::Error("********Stage信息为空*******");
        return;
    }
    SetBars(stage->Type == StageType::AI);
    SetActive(Slow_Btn, false);
    if (text_stage) {
        GameCtl* game = Match();
        // If the localization has no "level" entry, the key itself serves as the pattern.
        const std::string pattern = LocalizationManager::Instance().GetText("level").value_or("level");
        text_stage->SetText(engine::text::Format(pattern, game ? game->_nodeID : std::string()));
    }
    // Has to come after the general label because it overwrites the same text; when no table row
    // matches, the general label stays.
    if (stage->Type == StageType::Hero || stage->Type == StageType::Ring) ApplyBossStageLabel();
}

void GamePanel::ApplyBossStageLabel() {
    const ::Stage* stage = PlayedStage();
    if (!stage || !text_stage) return;
    // The last matching row of the table wins.
    for (const auto& boss : LocalData_Boss::Instance().bossConfigList)
        if (boss && boss->StageType == stage->Type && boss->StageID == stage->StageID)
            text_stage->SetText(boss->StageShow);
}

// x and y are fractions of half the pad: on a 200 by 200 pad, (0.5, -1) puts both dots at (50,
// -100). Nothing is clamped here, so values beyond -1 to 1 give offsets larger than half the pad.
void GamePanel::SetRedPoint(float x, float y) {
    if (!rect_AimingPoint) return;
    const engine::Vector2 size = rect_AimingPoint->rect().size();
    const engine::Vector2 at{size.x * x * 0.5f, size.y * y * 0.5f};
    if (rect_redPoint3) rect_redPoint3->SetAnchoredPosition(at);
    if (rect_redPoint) rect_redPoint->SetAnchoredPosition(at);
}

// Only the alpha changes; the object stays active, so its handlers and the pending IEShow carry
// on.
void GamePanel::IEHide() {
    EventMgr::Tigger(GameEvent::StopTouch);
    if (cg) cg->SetAlpha(0);
}

void GamePanel::IEShow() {
    EventMgr::Tigger(GameEvent::StartTouch);
    if (cg) cg->SetAlpha(1);
    LuaTools::Instance().ShowPointAndDiamondPanel();
}

// Sets both layouts on each call, the three bars against the duel frame, so a change of stage type
// leaves nothing of the former layout on screen.
void GamePanel::SetBars(bool aiDuel) {
    SetActive(stageTitle, !aiDuel);
    SetActive(BottomFrame, !aiDuel);
    SetActive(TopFrame, !aiDuel);
    SetActive(AIFramePanel, aiDuel);
}

void GamePanel::SetControls(bool shown) {
    SetGroup(cg_3DHideFrame, shown);
    SetGroup(AIBtn_CG, shown);
    if (btn_function) btn_function->SetInteractable(shown);
}

// A stage can finish loading while the panel is already enabled, so the layout and the combo bar
// are set up again here. No stage counts as not a duel.
void GamePanel::OnStageLoadComplete(const std::any&) {
    const ::Stage* stage = PlayedStage();
    SetBars(stage && stage->Type == StageType::AI);
    if (comboRewardCtl && stage) comboRewardCtl->Init();
}

void GamePanel::OnPower(const std::any&) {
    LuaTools::Instance().HidePointAndDiamondPanel();
    SetControls(false);
    // Hides the readout here as well, so it goes even if no DragPowSlotEnd came before the shot.
    if (cg_powerValue) cg_powerValue->SetAlpha(0);
}

void GamePanel::OnStart(const std::any&) {
    LuaTools::Instance().ShowPointAndDiamondPanel();
    SetControls(true);
    // This reset is what sets OnStart apart from OnTurnBack: after Start the target switch begins
    // again at the first candidate, while after ClearStage or RegretBallEnd it goes on from its
    // last position.
    switchTargetBallIndex = 0;
}

void GamePanel::OnTurnBack(const std::any&) {
    LuaTools::Instance().ShowPointAndDiamondPanel();
    SetControls(true);
}

void GamePanel::OnDragPowSlot(const std::any& payload) {
    if (cg_powerValue) cg_powerValue->SetAlpha(1);
    const auto value = HudPayload::Number(payload);
    // A payload without a number still shows the readout, with the text it had before.
    if (text_powerValue && value)
        text_powerValue->SetText(engine::text::FormatNumber(static_cast<float>(*value)) + "%");
}

void GamePanel::OnDragPowSlotEnd(const std::any&) {
    if (cg_powerValue) cg_powerValue->SetAlpha(0);
}

void GamePanel::OnSetIntoBag(const std::any& payload) {
    // Returning here leaves predictedShort at its initial false, and that keeps the box hidden in
    // Update.
    if (!msg || hintDisabled) return;
    msg->gameObject()->SetActive(true);
    // The payload tells whether the ball is predicted to go in; one without a bool counts as
    // falling short.
    predictedShort = !HudPayload::Bool(payload).value_or(false);
    if (!predictedShort) {
        // A predicted pot hides the box at once. The other branch only prepares the text, because
        // showing the box also depends on flag and is left to Update.
        if (engine::GameObject* box = HintBox(msg)) box->SetActive(false);
    } else {
        msg->SetText(kShortHint);
        msg->SetColor(engine::Color::red);
    }
}

void GamePanel::OnCollisionEdgePosition(const std::any& payload) {
    const auto& player = UserDataMgr::PlayerData();
    // Progress 9 still gets the hint and 10 does not; negative progress passes too. Without player
    // data there is no hint.
    const bool beginner = player && player->NormalStageProgress <= kHintProgressLimit;
    flag = beginner && HudPayload::Bool(payload).value_or(false);
}

void GamePanel::OnIsTurnAIHit(const std::any&) {
    // While this is set, OnBtn_Power and OnBtn_SwitchTargetBall return at once. AIStageTurnPlayer
    // and AIStageLoadOK clear it.
    isTurnAIHit = true;
    flag = false;
}

void GamePanel::OnOpenSlowBall(const std::any& payload) {
    // A false payload is ignored; OnSlow_OnClick sends one itself after hiding the button.
    if (HudPayload::Bool(payload).value_or(false)) SetActive(Slow_Btn, true);
}

void GamePanel::OnHideSlowButton(const std::any&) {
    SetActive(Slow_Btn, false);
}

void GamePanel::OnAIStageLoadOK(const std::any&) {
    isTurnAIHit = false;
    SetControls(true);
    switchTargetBallIndex = 0;
    // White icon and "1" undo the grey and "0" that OnBtn_Power draws when the prop is used.
    if (powerIcon) powerIcon->SetColor(engine::Color::white);
    if (powerNum) powerNum->SetText("1");
    if (const auto& player = UserDataMgr::PlayerData()) player->IsUsePowerProp = false;
}

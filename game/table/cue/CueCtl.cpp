/*
 * Places the cue at the cue ball, swaps the player's and the opponent's models, and turns aim, hit
 * point and slider value into an impulse on the cue ball. PowDire and HitPoint hold the aim
 * between calls: SetPowDire and SetPoint change them, and Power reads them when the shot is made.
 * Both Power overloads pass the aim point to the match and end in Strike. In a duel, aiCueInUse
 * and aiCueID record whose cue counts, so the right power is found again when the cue is hidden
 * and shown between turns.
 */
#include "table/cue/CueCtl.h"

#include <cmath>
#include <string>

#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_Cue.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/res/Resources.h"
#include "engine/text/Format.h"
#include "services/AnalyticsSDK.h"
#include "services/AnalyticsTools.h"
#include "table/TableLayers.h"
#include "table/TableMatchState.h"
#include "table/balls/MainBallCtl.h"
#include "table/cue/CueHooks.h"
#include "table/cue/CueStats.h"
#include "table/lines/LineCtl.h"
#include "table/lines/LineLooks.h"
#include "table/lines/TargetBallineCtl.h"
#include "ui/AudioMgr.h"

using engine::GameObject;
using engine::Vector3;

namespace {

std::string Text(float value) {
    return engine::text::Format("{0}", value);
}

std::string StageIdText() {
    const ::Stage* stage = TableMatchState::Get().GetStage();
    return stage ? std::to_string(stage->StageID) : "";
}

bool IsAIDuel() {
    return TableMatchState::IsStageType(StageType::AI);
}

// Without player data this is false, which UpdateUI treats as the opponent's turn.
bool IsPlayerTurn() {
    const auto& player = UserDataMgr::PlayerData();
    return player && player->IsTurnPlayerHit;
}

// The opponent's cue of the running duel, as the duel's pre-stage popup stored it.
int BossCueID() {
    // atoi turns text that is not a number into 0, the same result as having no stored cue.
    const auto& player = UserDataMgr::PlayerData();
    return player && player->BOSSCue ? std::atoi(player->BOSSCue->c_str()) : 0;
}

}  // namespace

// The referee hands the turn over while the cue is hidden for the shot, so the cue hears the duel's
// turn changes for as long as it lives, not only while it is shown.
void CueCtl::Awake() {
    using C = CueCtl;
    EventMgr::Add(GameEvent::AIBoosChangeCue, this, &C::OnAIBoosChangeCue);
    EventMgr::Add(GameEvent::AIStageTurnPlayer, this, &C::OnAIStageTurnPlayer);
    EventMgr::Add(GameEvent::AIGameOver, this, &C::OnAIGameOver);
    EventMgr::Add(GameEvent::ClearStage, this, &C::OnClearStage);
}

void CueCtl::OnDestroy() {
    using C = CueCtl;
    EventMgr::Remove(GameEvent::AIBoosChangeCue, this, &C::OnAIBoosChangeCue);
    EventMgr::Remove(GameEvent::AIStageTurnPlayer, this, &C::OnAIStageTurnPlayer);
    EventMgr::Remove(GameEvent::AIGameOver, this, &C::OnAIGameOver);
    EventMgr::Remove(GameEvent::ClearStage, this, &C::OnClearStage);
}

void CueCtl::OnEnable() {
    using C = CueCtl;
    // These subscriptions last only while the cue is enabled; OnDisable must remove the same event
    // and handler pairs, or a hidden cue would go on reacting.
    EventMgr::Add(GameEvent::DragPowSlot, this, &C::OnDragPowSlot);
    EventMgr::Add(GameEvent::StageLoadComplete, this, &C::OnStageLoadComplete);
    EventMgr::Add(GameEvent::ChangeLine, this, &C::OnChangeLine);
    EventMgr::Add(GameEvent::PO_AddMainBallTelescope, this, &C::OnRecomputeLines);
    EventMgr::Add(GameEvent::PO_AddTelescope, this, &C::OnRecomputeLines);
    EventMgr::Add(GameEvent::RegretBall, this, &C::OnRegretBall);
    EventMgr::Add(GameEvent::PO_SetCue, this, &C::OnSetCue);
    EventMgr::Add(GameEvent::SetCueInStage, this, &C::OnSetCueInStage);
    EventMgr::Add(GameEvent::Power, this, &C::OnPower);
    EventMgr::Add(GameEvent::AllBallStop, this, &C::OnAllBallStop);
    EventMgr::Add(GameEvent::IsTurnAIHit, this, &C::OnIsTurnAIHit);
    UpdateSkin();
    UpdateLine();
    // aiCueInUse outlives a disable, so a cue shown again during the opponent's turn keeps the
    // opponent's power.
    cuePower = aiCueInUse ? CueStats::Power(aiCueID) : CueStats::EquippedPower();
}

void CueCtl::OnDisable() {
    using C = CueCtl;
    EventMgr::Remove(GameEvent::DragPowSlot, this, &C::OnDragPowSlot);
    EventMgr::Remove(GameEvent::StageLoadComplete, this, &C::OnStageLoadComplete);
    EventMgr::Remove(GameEvent::ChangeLine, this, &C::OnChangeLine);
    EventMgr::Remove(GameEvent::PO_AddMainBallTelescope, this, &C::OnRecomputeLines);
    EventMgr::Remove(GameEvent::PO_AddTelescope, this, &C::OnRecomputeLines);
    EventMgr::Remove(GameEvent::RegretBall, this, &C::OnRegretBall);
    EventMgr::Remove(GameEvent::PO_SetCue, this, &C::OnSetCue);
    EventMgr::Remove(GameEvent::SetCueInStage, this, &C::OnSetCueInStage);
    EventMgr::Remove(GameEvent::Power, this, &C::OnPower);
    EventMgr::Remove(GameEvent::AllBallStop, this, &C::OnAllBallStop);
    EventMgr::Remove(GameEvent::IsTurnAIHit, this, &C::OnIsTurnAIHit);
    // Undoes the pull-back from dragging the power slider, so the next showing does not start with
    // a drawn cue.
    if (cueTransform) cueTransform->SetLocalPosition(kRestPosition);
}

void CueCtl::Show() {
    gameObject()->SetActive(true);
    SetPoint(0, 0);
    UpdateUI();
}

void CueCtl::Hide() {
    gameObject()->SetActive(false);
}

void CueCtl::SetPowDire(const Vector3& powDire, bool sendEvent) {
    PowDire = powDire;
    UpdateUI();
    UpdateLine();
    if (sendEvent) EventMgr::Tigger(GameEvent::SetPowerDire, PowDire);
}

void CueCtl::SetPoint(float x, float y) {
    // Each axis snaps to the centre on its own, so a small sideways slip does not spoil a
    // deliberate high or low hit. The marker gets twice the stored value: 0.3 outside the dead
    // zone is shown at 0.6.
    const float px = std::fabs(x) <= kHitPointDeadZone ? 0.0f : x;
    const float py = std::fabs(y) <= kHitPointDeadZone ? 0.0f : y;
    HitPoint = {px, py};
    CueHooks::SetRedPoint(px * 2, py * 2);
    if (AnalyticsSDK* sdk = AnalyticsSDK::Instance())
        sdk->OnEvent("SelectPoint", {{"Point", Text(px) + "/" + Text(py)}, {"StageId", StageIdText()}});
}

float CueCtl::Yaw(const Vector3& powDire) {
    // Angle is unsigned, from 0 to 180 degrees, so the side comes from the sign of x: (1, 0, 0)
    // gives 90 and (-1, 0, 0) gives -90.
    const float a = Vector3::Angle(powDire, Vector3::forward);
    return powDire.x > 0 ? a : -a;
}

void CueCtl::UpdateUI() {
    // Both models must exist before either is switched; if the opponent's failed to load, the
    // player's cue stays visible.
    if (IsAIDuel() && Player_Cue && AI_Cue) {
        const bool playerTurn = IsPlayerTurn();
        Player_Cue->SetActive(playerTurn);
        AI_Cue->SetActive(!playerTurn);
    }
    if (MainBallCtl* cue = TableMatchState::Get().GetMainBallCtl())
        transform()->SetPosition(cue->transform()->position());
    // The added 180 degrees points local z away from the shot, so a larger local z in
    // OnDragPowSlot draws the cue back from the ball.
    transform()->SetRotation(engine::Quaternion::Euler(-10, Yaw(PowDire) + 180, 0));
}

void CueCtl::UpdateSkin() {
    // A delayed ShowCue from an earlier enable may still be pending; left alone, it could bring
    // the cue out before the new delay has passed.
    CancelInvoke(&CueCtl::ShowCue);
    // The cue shown again right away is the one already made: it stays, back at a new copy's rest.
    if (!LocalData_Cue::Instance().isStartGame && !IsAIDuel() && Player_Cue &&
        playerCueID_ == CueStats::EquippedCueID()) {
        if (AI_Cue) engine::Destroy(AI_Cue.Get());
        AI_Cue = nullptr;
        aiCueTransform = nullptr;
        Player_Cue->SetActive(true);
        cueTransform = Player_Cue->transform();
        cueTransform->SetLocalPosition(kRestPosition);
        cueTransform->SetLocalRotation(engine::Quaternion::identity);
        RefreshMainLine();
        return;
    }
    if (Player_Cue) engine::Destroy(Player_Cue.Get());
    if (AI_Cue) engine::Destroy(AI_Cue.Get());
    Player_Cue = nullptr;
    AI_Cue = nullptr;
    cueTransform = nullptr;
    aiCueTransform = nullptr;
    if (LocalData_Cue::Instance().isStartGame) {
        // The model's template is built now, off the frame where the cue appears.
        engine::Resources::Load<GameObject>(kCueFolder + std::to_string(CueStats::EquippedCueID()));
        Invoke(&CueCtl::ShowCue, kFirstCueDelay);
    } else {
        ShowCue();
    }
}

GameObject* CueCtl::LoadCueModel(int cueID, bool active) {
    auto source = engine::Resources::Load<GameObject>(kCueFolder + std::to_string(cueID));
    if (!source) return nullptr;
    GameObject* model = engine::Instantiate(source.get(), transform());
    model->SetActive(active);
    return model;
}

void CueCtl::ShowCue() {
    RefreshMainLine();
    // A model already present is kept, so a caller that wants another skin must clear Player_Cue
    // first, as OnSetCueInStage does.
    if (Player_Cue) return;
    const int id = CueStats::EquippedCueID();
    if (GameObject* model = LoadCueModel(id, true)) {
        Player_Cue = model;
        cueTransform = model->transform();
        playerCueID_ = id;
    }
    // The opponent's model is loaded inactive; SwitchCue or UpdateUI brings it out when its turn
    // comes.
    if (IsAIDuel()) LoadAICue(BossCueID());
}

void CueCtl::LoadAICue(int id) {
    // The same id is skipped only while its model exists, so a load that failed earlier is tried
    // again.
    if (aiCueTransform) {
        if (id == aiCueID) return;
        engine::Destroy(aiCueTransform->gameObject());
        aiCueTransform = nullptr;
        AI_Cue = nullptr;
    }
    // The id counts without a model too: the opponent's strikes take its cue's power.
    aiCueID = id;
    if (GameObject* model = LoadCueModel(id, false)) {
        AI_Cue = model;
        aiCueTransform = model->transform();
    } else {
        engine::Log::Errorf("CueCtl: no model for the opponent's cue {}", id);
    }
}

void CueCtl::SwitchCue(bool isPlayer) {
    GameObject* shown = isPlayer ? Player_Cue.Get() : AI_Cue.Get();
    GameObject* hidden = isPlayer ? AI_Cue.Get() : Player_Cue.Get();
    if (shown) shown->SetActive(true);
    if (hidden) {
        hidden->SetActive(false);
        // The incoming cue takes over the outgoing one's pose, so the swap causes no jump. With no
        // incoming model the outgoing cue is hidden all the same.
        if (shown)
            shown->transform()->SetPositionAndRotation(hidden->transform()->position(),
                                                       hidden->transform()->rotation());
    }
    aiCueInUse = !isPlayer;
    // Set even when a model is missing, because strikes depend on the power and not on what is
    // visible.
    cuePower = isPlayer ? CueStats::EquippedPower() : CueStats::Power(aiCueID);
}

Vector3 CueCtl::StrikeForce(const Vector3& powDire, float fraction, float power) {
    Vector3 force = powDire * fraction;
    force = force * kStrikeBase;
    force = force * kStrikeBonus;
    // Power acts as a percentage on top of the base: 20 multiplies the force by 1.2, and 0 leaves
    // it unchanged.
    return force * (power / 100 + 1);
}

Vector3 CueCtl::Side(const Vector3& powDire) {
    // A quarter turn about the vertical gives the right-hand side of the shot: (0, 0, 1) becomes
    // (1, 0, 0). Normalizing keeps the length of powDire out of the contact offset.
    return (engine::Quaternion::AngleAxis(90, Vector3::up) * powDire).normalized();
}

int CueCtl::HitSoundIndex(float fraction) {
    // Eight equal bands, each including its lower edge: 0.3 is not below 0.25 but is below 0.375,
    // so it gives 3. From 0.875 up the result is 8, and zero or less gives 1.
    for (int i = 1; i < 8; ++i)
        if (fraction < 0.125f * static_cast<float>(i)) return i;
    return 8;
}

void CueCtl::Power(engine::Rigidbody* rgd, float sliderValue, bool isSimulation) {
    TableMatchState& match = TableMatchState::Get();
    const ::Stage* stage = match.GetStage();
    if (!stage) {
        engine::Log::Error("当前关卡信息为空！！！");
        return;
    }
    if (!rgd) return;
    if (AnalyticsSDK* sdk = AnalyticsSDK::Instance())
        sdk->OnEvent("Power",
                     {{"PowerValue", Text(sliderValue)}, {"StageId", std::to_string(stage->StageID)}});
    // In a reward stage the slider has no influence on the force, though its value is still
    // reported.
    const float fraction = stage->Type == StageType::RewardStage ? 1.0f : PowerFraction(sliderValue);
    // The correction must come before the force, the contact point and the aim point are worked
    // out, since all three depend on the direction. Simulated strikes keep the direction they were
    // given.
    if (match.IsAimCorrecting() && !isSimulation) {
        if (auto corrected = match.GetLockingBallDirection()) {
            DebugTools::Log(DebugLogType::CueCtl,
                            engine::text::Format("瞄准修正 {0},{1},{2} -> {3},{4},{5}", PowDire.x, PowDire.y,
                                                 PowDire.z, corrected->x, corrected->y, corrected->z));
            PowDire = *corrected;
            UpdateUI();
            UpdateLine();
        }
    }
    const auto& player = UserDataMgr::PlayerData();
    // The prop scales the cue's percentage, not the whole force: with a cue power of 20, a factor
    // of 2 would raise the multiplier from 1.2 to 1.4. A cue with power 0 gains nothing from it.
    const float power = cuePower * (player && player->IsUsePowerProp ? kPowerPropFactor : 1.0f);
    const Vector3 force = StrikeForce(PowDire, fraction, power);
    // A contact point away from the centre makes the impulse turn the ball as well as push it: y
    // moves the point up or down, x to the side of the shot.
    const Vector3 contact = rgd->position() + Vector3(0, HitPoint.y * kHitPointHeight, 0) +
                            Side(PowDire) * (HitPoint.x * kHitPointSide);

    // The aim point is the ghost ball's. A portal or split pad in the cue ball's way never takes its
    // place: the aiming cast's mask (Tools::kAimCastMask) leaves their layer out.
    LineCtl* aimLine = match.GetAimLine();
    // Must be stored before the ball moves, because MainBallCtl::FixedUpdate measures the ball's
    // travel against it. Without an aim line the match keeps its previous aim point.
    if (aimLine && aimLine->aimSphere) match.SetAimPos(aimLine->aimSphere->transform()->position());
    Strike(rgd, force, contact, fraction);
    AnalyticsTools::Instance().OnEvent(
        "mix_PowerOff",
        AnalyticsTools::EventValues{{"stageID", match.GetNodeID()}, {"power", Text(sliderValue)}});
}

// A plainer strike along the current PowDire: cue power, the bonus factor, the power prop and aim
// correction play no part. It needs no stage, and hitPoint is used directly as an offset in world
// units, without the height and side factors.
void CueCtl::Power(engine::Rigidbody* rgd, float sliderValue, const engine::Vector2& hitPoint) {
    if (!rgd) return;
    TableMatchState& match = TableMatchState::Get();
    const float fraction = PowerFraction(sliderValue);
    const Vector3 force = PowDire * fraction * kStrikeBase;
    const Vector3 contact = rgd->position() + Vector3(0, hitPoint.y, 0) + Side(PowDire) * hitPoint.x;
    LineCtl* aimLine = match.GetAimLine();
    if (aimLine && aimLine->aimSphere) match.SetAimPos(aimLine->aimSphere->transform()->position());
    Strike(rgd, force, contact, fraction);
}

void CueCtl::Strike(engine::Rigidbody* rgd, const Vector3& force, const Vector3& contact, float fraction) {
    // The physics world keeps contact caches from earlier shots; rebuilt here, a shot played again
    // from the same table (after a regret, in a replay) runs exactly as it ran the first time.
    engine::Physics::ResetSimulationState();
    rgd->AddForceAtPosition(force, contact, engine::ForceMode::Impulse);
    // Every ball in play stops; the impulse still to come then sets the cue ball moving alone.
    for (BallCtlBase* ball : TableMatchState::Get().GetAllBalls()) {
        // Balls on the default layer are left out, as are those without a body.
        if (!ball || ball->gameObject()->layer() == TableLayers::Default || !ball->rgd) continue;
        ball->rgd->SetVelocity(Vector3::zero);
        ball->rgd->SetAngularVelocity(Vector3::zero);
    }
    if (!TableMatchState::IsActive()) return;
    // The eight hit sounds must have consecutive ids in SE: a fraction of 0.3 gives index 3 and so
    // plays hit_01 + 2.
    if (AudioMgr* audio = AudioMgr::Instance())
        audio->PlaySE(static_cast<SE>(static_cast<int>(SE::hit_01) + HitSoundIndex(fraction) - 1));
}

void CueCtl::OnDragPowSlot(const std::any& argument) {
    // The cast needs an exact float; an int or a double in the event is ignored.
    const float* value = std::any_cast<float>(&argument);
    if (!value) return;
    engine::Transform* moved = cueTransform.Get();
    if (IsAIDuel()) {
        const auto& player = UserDataMgr::PlayerData();
        if (player && player->IsTurnPlayerHit) return;
        moved = aiCueTransform.Get();
    }
    if (!moved) return;
    const Vector3 p = moved->localPosition();
    // A slider value of 0 puts the cue at local z 1, 11 at 1.5 and 22 at 2; x and y stay as they
    // were.
    moved->SetLocalPosition({p.x, p.y, *value / 22 + 1});
}

void CueCtl::OnChangeLine(const std::any&) {
    UpdateLine();
    RefreshMainLine();
}

void CueCtl::OnRegretBall(const std::any&) {
    UpdateUI();
    UpdateLine();
}

void CueCtl::OnSetCueInStage(const std::any&) {
    if (Player_Cue) engine::Destroy(Player_Cue.Get());
    // Cleared before ShowCue, which returns early while a player model is still referenced.
    Player_Cue = nullptr;
    cueTransform = nullptr;
    ShowCue();
}

void CueCtl::OnPower(const std::any&) {
    DestroyEffect();
    // Once a shot has been made, UpdateSkin shows the cue at once instead of after the opening
    // delay.
    LocalData_Cue::Instance().isStartGame = false;
}

void CueCtl::OnAllBallStop(const std::any&) {
    LocalData_Cue::Instance().isStartGame = false;
}

void CueCtl::OnIsTurnAIHit(const std::any&) {
    if (AI_Cue) AI_Cue->SetActive(true);
    if (Player_Cue) Player_Cue->SetActive(false);
}

void CueCtl::OnAIStageTurnPlayer(const std::any&) {
    SwitchCue(true);
}

void CueCtl::OnAIBoosChangeCue(const std::any& argument) {
    const auto* id = std::any_cast<std::string>(&argument);
    // A cue id sent as a string wins over the stored one. Loading comes before the switch, because
    // SwitchCue takes the power from the aiCueID set here.
    LoadAICue(id ? std::atoi(id->c_str()) : BossCueID());
    SwitchCue(false);
}

void CueCtl::OnAIGameOver(const std::any&) {
    if (AI_Cue) engine::Destroy(AI_Cue.Get());
    // With the reference cleared first, SwitchCue finds no outgoing cue, so the player's model
    // appears in its own pose and takes none from the destroyed one.
    AI_Cue = nullptr;
    aiCueTransform = nullptr;
    SwitchCue(true);
}

void CueCtl::OnClearStage(const std::any&) {
    // A duel left during the opponent's turn: the next stage opens with the player's cue.
    if (aiCueInUse) SwitchCue(true);
}

void CueCtl::RefreshMainLine() {
    if (lineMaterialCtl_main) lineMaterialCtl_main->UpdateLine();
}

void CueCtl::DestroyEffect() {
    if (go) engine::Destroy(go.Get());
    go = nullptr;
}

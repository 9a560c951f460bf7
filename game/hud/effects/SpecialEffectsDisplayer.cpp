/*
 * Turns match events into effects made from prefabs, button glows and sounds. Open subscribes the
 * handler table and the two buttons, and Close removes the same set; many of the handlers simply
 * call CreateEffects. Some state lasts between events: the combo number, which decides whether a
 * later pot starts the gold effect, the gold animator with goldMode, and the glow with pos, which
 * tells whose button it is on. StopGoldAnim and DestroyEffectGo reset these, and clearing a stage
 * calls both.
 */
#include "hud/effects/SpecialEffectsDisplayer.h"

#include <algorithm>
#include <memory>

#include "core/EventMgr.h"
#include "core/framework/GameMessages.h"
#include "core/framework/GameModule.h"
#include "data/PlayerDataTypes.h"
#include "data/UserDataMgr.h"
#include "engine/core/Random.h"
#include "engine/res/Resources.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Text.h"
#include "hud/HudPayload.h"
#include "match/GameCtl.h"
#include "match/MatchHooks.h"
#include "table/BagCtl.h"
#include "table/TableCtl.h"
#include "ui/AudioMgr.h"
#include "ui/PanelBase.h"
#include "ui/UIMgr.h"

namespace {

// The combo sounds rise with the combo: combo_1 for 2 up to combo_6 for 7 and more.
SE ComboSound(int comboCount) {
    const int step = std::clamp(comboCount - 1, 1, 6);
    // The sum relies on combo_1 to combo_6 being consecutive values of SE. A combo of 4 gives step
    // 3 and so combo_3; a combo of 12 is held at step 6.
    return static_cast<SE>(static_cast<int>(SE::combo_1) + step - 1);
}

// False when there is no match or no stage, so the effects it would suppress still play then.
bool InAIDuel() {
    GameCtl* game = GameCtl::Instance();
    return game && game->Stage && game->Stage->Type == StageType::AI;
}

// A path that is not found, or an object without a Text, is passed over silently; root itself must
// not be null.
void SetText(engine::GameObject* root, const char* path, const std::string& content) {
    engine::Transform* found = root->transform()->Find(path);
    engine::ui::Text* text = found ? found->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
    if (text) text->SetText(content);
}

}  // namespace

// Open and Close both walk this one table, so an event added here is also unsubscribed. It is
// built on the first call and shared by all instances, which works because it holds member
// pointers, not bound objects.
const std::vector<std::pair<GameEvent, SpecialEffectsDisplayer::Handler>>&
SpecialEffectsDisplayer::Handlers() {
    static const std::vector<std::pair<GameEvent, Handler>> handlers = {
        {GameEvent::StageLoadComplete, &SpecialEffectsDisplayer::OnStageLoadComplete},
        {GameEvent::HollowBall, &SpecialEffectsDisplayer::OnNothing},
        {GameEvent::BarbBall, &SpecialEffectsDisplayer::OnBarbBall},
        {GameEvent::TurnOverBall, &SpecialEffectsDisplayer::OnTurnOverBall},
        {GameEvent::RelayBall, &SpecialEffectsDisplayer::OnRelayBall},
        {GameEvent::ManyBall, &SpecialEffectsDisplayer::OnManyBall},
        {GameEvent::Combo, &SpecialEffectsDisplayer::OnCombo},
        {GameEvent::StageWin, &SpecialEffectsDisplayer::OnStageWin},
        {GameEvent::PO_AddOpenUI, &SpecialEffectsDisplayer::OnAddOpenUI},
        {GameEvent::PO_AddTrailing, &SpecialEffectsDisplayer::OnAddTrailing},
        {GameEvent::Start, &SpecialEffectsDisplayer::OnStart},
        {GameEvent::Power, &SpecialEffectsDisplayer::OnPower},
        {GameEvent::ClearStage, &SpecialEffectsDisplayer::OnClearStage},
        {GameEvent::TargetBallIntoBag, &SpecialEffectsDisplayer::OnTargetBallIntoBag},
        {GameEvent::MainBallIntoBag, &SpecialEffectsDisplayer::OnNothing},
        {GameEvent::HitBallAnError, &SpecialEffectsDisplayer::OnHitBallAnError},
    };
    return handlers;
}

void SpecialEffectsDisplayer::OnEnable() {
    // Disabling does not undo this subscription, so the flag keeps a second enabling from adding
    // it again.
    if (hearsClearStage) return;
    hearsClearStage = true;
    EventMgr::Add(GameEvent::ClearStage, this, &SpecialEffectsDisplayer::OnClearStage);
}

void SpecialEffectsDisplayer::OnDestroy() {
    // An object destroyed while open must first take its handlers off the events and buttons, or
    // they would outlive it.
    if (open) Close();
    if (hearsClearStage)
        EventMgr::Remove(GameEvent::ClearStage, this, &SpecialEffectsDisplayer::OnClearStage);
}

void SpecialEffectsDisplayer::Open() {
    // Open and Close alternate once per stage; a second Open adds nothing twice.
    if (open) return;
    open = true;
    for (const auto& [event, handler] : Handlers())
        EventMgr::Add(event, this, handler);
    // The buttons must be assigned before Open; one set later has no click listener until the next
    // opening.
    if (regretUI) regretUI->onClick.AddListener(this, &SpecialEffectsDisplayer::OnRegretBtnClick);
    if (freeBallUI) freeBallUI->onClick.AddListener(this, &SpecialEffectsDisplayer::OnFreeBallBtnClick);
}

void SpecialEffectsDisplayer::Close() {
    if (!open) return;
    open = false;
    for (const auto& [event, handler] : Handlers())
        EventMgr::Remove(event, this, handler);
    if (regretUI) regretUI->onClick.RemoveListener(this, &SpecialEffectsDisplayer::OnRegretBtnClick);
    if (freeBallUI) freeBallUI->onClick.RemoveListener(this, &SpecialEffectsDisplayer::OnFreeBallBtnClick);
}

// Returns null when the template does not load or when a pot's pocket cannot be found on the
// table, so callers that use the result must test it. Without a pot the effect becomes a child of
// tipsRoot.
engine::GameObject* SpecialEffectsDisplayer::CreateEffects(const std::string& path,
                                                           const WholeDefine::BallIntoBagParameter* pot) {
    auto source = engine::Resources::Load<engine::GameObject>(path);
    if (!source) return nullptr;
    if (!pot) return engine::Instantiate(source.get(), tipsRoot.Get());
    GameCtl* game = GameCtl::Instance();
    BagCtl* bag = nullptr;
    if (game && game->TableCtl && pot->bagCtl) bag = game->TableCtl->GetBag(pot->bagCtl->bagType);
    if (!bag) return nullptr;
    // A pocket with no drop point of its own uses its transform. The burst is then placed 3 units
    // higher, with no parent and no rotation.
    engine::Transform* drop = bag->intoPos ? bag->intoPos.Get() : bag->transform();
    const engine::Vector3 at = drop->position() + engine::Vector3(0, kIntoBagHeight, 0);
    return engine::Instantiate(source.get(), at, engine::Quaternion::identity);
}

engine::Routine SpecialEffectsDisplayer::PlaySE(int comboCount, float delay) {
    co_await engine::WaitForSeconds(delay);
    // The audio manager is looked up after the wait, so one that has gone in the meantime is
    // simply not used.
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(ComboSound(comboCount));
}

void SpecialEffectsDisplayer::OnStageLoadComplete(const std::any&) {
    if (InAIDuel()) return;
    if (engine::GameObject* banner = CreateEffects(kStageNum)) {
        GameCtl* game = GameCtl::Instance();
        std::string label;
        // A node id takes precedence over the stage number: stage 12 without a node id reads
        // "Stage - 12". With neither, the label stays empty.
        if (game && !game->_nodeID.empty()) {
            label = game->_nodeID;
        } else if (game && game->Stage) {
            label = std::to_string(game->Stage->StageID);
        }
        if (auto* text = banner->GetComponentInChildren<engine::ui::Text>(true))
            text->SetText("Stage - " + label);
    }
    // Starts the stage with the combo at 0 and no gold effect carried over.
    StopGoldAnim();
}

void SpecialEffectsDisplayer::OnCombo(const std::any& payload) {
    const int n = HudPayload::Int(payload).value_or(0);
    // Stored before the early return because OnTargetBallIntoBag reads it: a new run's 1 must
    // replace the old run's higher number. A payload without an int counts as 0.
    combo = n;
    if (n <= 1) return;
    if (engine::GameObject* number = CreateEffects(kComboNum)) {
        if (auto* animator = number->GetComponentInChildren<engine::Animator>(true))
            animator->SetInteger("combo", n);
        // The number and its outline are two separate texts and must be given the same content.
        SetText(number, "Combo/Num/number", std::to_string(n));
        SetText(number, "Combo/Num/Outline", std::to_string(n));
    }
    // The sound follows the number by 0.3 s.
    StartCoroutine(PlaySE(n, kComboSoundDelay));
}

void SpecialEffectsDisplayer::OnStageWin(const std::any& payload) {
    StopGoldAnim();
    // Only a payload that holds true plays the effect; a payload of another kind counts as false.
    if (HudPayload::Bool(payload).value_or(false)) CreateEffects(kAllCombo);
}

void SpecialEffectsDisplayer::OnAddOpenUI(const std::any& payload) {
    const auto* type = std::any_cast<UIType>(&payload);
    // Of all the features that can open, only the free ball has a notice here.
    if (!type || *type != UIType::FreeBallItem) return;
    Invoke(
        "FreeBallOpen", [this] { CreateEffects(kFreeBallOpen); }, kNoticeDelay);
}

void SpecialEffectsDisplayer::OnAddTrailing(const std::any&) {
    Invoke(
        "WhiteTrailer", [this] { CreateEffects(kWhiteTrailer); }, kNoticeDelay);
}

void SpecialEffectsDisplayer::OnStart(const std::any&) {
    GameCtl* game = GameCtl::Instance();
    // Glows only when CheckHitBall fails and no glow exists yet, so repeated Start events do not
    // stack glows.
    if (!game || game->CheckHitBall() || effectGo) return;
    const auto& player = UserDataMgr::PlayerData();
    // With a free ball in stock the hint goes to the free-ball button; with none, or without
    // player data, it goes to the regret button.
    if (!player || player->FreeBall <= 0) {
        pos = kRegretGlow;
        if (regretUI) PlayEffect(regretUI->transform());
    } else {
        pos = kFreeBallGlow;
        if (freeBallUI) PlayEffect(freeBallUI->transform());
    }
}

void SpecialEffectsDisplayer::PlayEffect(engine::Transform* parent) {
    auto source = engine::Resources::Load<engine::GameObject>(kGlow);
    if (!source || !parent) return;
    engine::GameObject* glow = engine::Instantiate(source.get(), parent);
    glow->transform()->SetLocalPosition(engine::Vector3::zero);
    glow->transform()->SetLocalScale(engine::Vector3::one);
    // Kept so that DestroyEffectGo can remove it and OnStart can see that a glow already exists.
    effectGo = glow;
    // The glow swells and fades again and again, both restarting together each loop.
    auto sequence = engine::Tweens::Sequence();
    sequence->Append(engine::TweenScale(glow->transform(), kGlowScale, kGlowTime));
    // Join runs the fade alongside the scaling instead of after it. A glow without a Graphic only
    // swells.
    if (auto* graphic = glow->GetComponent<engine::ui::Graphic>())
        sequence->Join(engine::TweenFade(graphic, 0, kGlowTime));
    // A count of -1 loops without end, so the glow lasts until DestroyEffectGo removes its object.
    sequence->SetLoops(-1, engine::LoopType::Restart);
    sequence->SetTarget(glow);
}

void SpecialEffectsDisplayer::DestroyEffectGo() {
    if (effectGo) engine::Destroy(effectGo.Get());
    // Both fields are reset at once, so the next Start event may place a new glow. With no glow
    // present the call changes nothing that matters.
    effectGo = nullptr;
    pos = kNoGlow;
}

void SpecialEffectsDisplayer::OnRegretBtnClick() {
    // A click on the button that does not glow leaves the other button's glow in place.
    if (pos == kRegretGlow) DestroyEffectGo();
}

void SpecialEffectsDisplayer::OnFreeBallBtnClick() {
    if (pos == kFreeBallGlow) DestroyEffectGo();
}

void SpecialEffectsDisplayer::OnTargetBallIntoBag(const std::any& payload) {
    if (InAIDuel()) return;
    // Covers the pots after the gold effect has begun. The pot that begins it is triggered inside
    // PlayGoldAnim, which returns early on later ones, so the two places do not both fire for one
    // pot. It stands before the diamond test, so a diamond ball sets it off too.
    if (goldMode && _animGoldEffect) _animGoldEffect->SetTrigger("inBag");
    const auto* pot = std::any_cast<WholeDefine::BallIntoBagParameter>(&payload);
    // A diamond bonus ball pays its own way: no gold combo and no pocket burst for it. Its buff is
    // read from the ball as it dropped (its marker stays a second after the drop).
    const auto& isDiamond = MatchHooks::Instance().BuffBalls.IsDiamondBall;
    // The hook may be unset, so it is tested before it is called; without it every ball is treated
    // as an ordinary one.
    if (pot && pot->ballCtl && isDiamond && isDiamond(*pot->ballCtl)) return;
    // Uses the last combo heard: 2 gives only the pocket burst, 3 or more adds the gold effect.
    // The notification goes out even if the effect object was not found.
    if (combo > 2) {
        _animGoldEffect = PlayGoldAnim();
        Velmora::GameModule::GameManager::GetInstance()->SendNotification(GameMessages::GOLDBALLINTOBAG);
    }
    if (pot) CreateEffects(kIntoBag, pot);
}

// Can be called on each pot: once the animator's "combo" flag is set, it hands back the same
// animator without restarting it. Null means that the effect object or its animator was not found.
engine::Animator* SpecialEffectsDisplayer::PlayGoldAnim() {
    engine::GameObject* effect = engine::GameObject::Find(kGoldComboEffect);
    if (!effect) return nullptr;
    effect->SetActive(true);
    auto* animator = effect->GetComponentInChildren<engine::Animator>(true);
    if (!animator || animator->GetBool("combo")) return animator;
    animator->SetBool("combo", true);
    animator->SetTrigger("inBag");
    goldMode = true;
    return animator;
}

void SpecialEffectsDisplayer::StopGoldAnim() {
    // Zeroed even when no gold effect is playing, so pots cannot start one until a Combo event
    // brings more than 2 again.
    combo = 0;
    if (_animGoldEffect && _animGoldEffect->GetBool("combo")) {
        _animGoldEffect->SetBool("combo", false);
        goldMode = false;
    }
    // Dropped in either case; PlayGoldAnim looks the effect up again by path when it is next
    // needed.
    _animGoldEffect = nullptr;
}

// Both resets tolerate having nothing to stop, so hearing the same clear more than once does no
// harm.
void SpecialEffectsDisplayer::OnClearStage(const std::any&) {
    StopGoldAnim();
    DestroyEffectGo();
}

void SpecialEffectsDisplayer::GamePanelShow() {
    if (UIMgr* ui = UIMgr::Instance(); ui && ui->GamePanel) ui->GamePanel->Show(true, PanelBase::kFadeTime);
    // Raised even when there is no panel to show, so listeners do not depend on the interface
    // being there.
    EventMgr::Tigger(GameEvent::AIStageLoadOK);
}

void SpecialEffectsDisplayer::PlayBird() {
    CreateEffects(engine::Random::Range(0, 2) == 0 ? kBird3 : kBird1);
}

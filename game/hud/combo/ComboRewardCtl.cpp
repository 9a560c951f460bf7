/*
 * Turns combo events into a fill level and a rolling gold preview, and holds a separate path that
 * pays gold out with a coin effect. The fill is the combo divided by maxCombo, so Init should run
 * once the stage's balls are known; until then the default maxCombo applies. The preview reads the
 * combo from the current bout and prices the step after it. Bar, roll and target pulse go through
 * the base class's AddTweener under their own keys, while the coins' tweens stand alone.
 */
#include "hud/combo/ComboRewardCtl.h"

#include <cstdlib>
#include <string>

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_CueInfo.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/Graphic.h"
#include "hud/HudPayload.h"
#include "match/GameCtl.h"
#include "ui/AudioMgr.h"

namespace {

int CurrentCombo() {
    GameCtl* game = GameCtl::Instance();
    auto bout = game ? game->GetBout() : nullptr;
    // Without a game or bout the combo is 0, so the preview shows the price of a first pot.
    return bout ? bout->Combo : 0;
}

bool ReplayPlaying() {
    GameCtl* game = GameCtl::Instance();
    return game && game->VideoPlaying;
}

}  // namespace

void ComboRewardCtl::OnEnable() {
    EventMgr::Add(GameEvent::ClearStage, this, &ComboRewardCtl::OnClearStage);
    EventMgr::Add(GameEvent::Combo, this, &ComboRewardCtl::OnCombo);
    EventMgr::Add(GameEvent::HitBallAnError, this, &ComboRewardCtl::OnHitBallAnError);
    EventMgr::Add(GameEvent::RegretBall, this, &ComboRewardCtl::OnRegretBall);
    EventMgr::Add(GameEvent::Start, this, &ComboRewardCtl::OnStart);
    UpdateGold();
}

void ComboRewardCtl::OnDisable() {
    UIComponentBase::OnDisable();
    EventMgr::Remove(GameEvent::ClearStage, this, &ComboRewardCtl::OnClearStage);
    EventMgr::Remove(GameEvent::Combo, this, &ComboRewardCtl::OnCombo);
    EventMgr::Remove(GameEvent::HitBallAnError, this, &ComboRewardCtl::OnHitBallAnError);
    EventMgr::Remove(GameEvent::RegretBall, this, &ComboRewardCtl::OnRegretBall);
    EventMgr::Remove(GameEvent::Start, this, &ComboRewardCtl::OnStart);
}

void ComboRewardCtl::Init() {
    GameCtl* game = GameCtl::Instance();
    // Sixteen balls give a maxCombo of 15. Without a stage or ball list the earlier value stays.
    if (game && game->Stage && game->Stage->BallList)
        maxCombo = static_cast<int>(game->Stage->BallList->size()) - 1;
}

void ComboRewardCtl::FillTo(float amount) {
    if (img_fill) AddTweener(engine::TweenFillAmount(img_fill.Get(), amount, kFillTime), "DOFillAmount");
}

void ComboRewardCtl::OnCombo(const std::any& payload) {
    // A replay must not move the live bar, and a maxCombo of 0, as a stage with one ball gives,
    // would divide by zero below.
    if (ReplayPlaying() || maxCombo <= 0) return;
    // With maxCombo 15, a payload of 3 fills the bar to 0.2.
    FillTo(static_cast<float>(HudPayload::Int(payload).value_or(0)) / static_cast<float>(maxCombo));
}

void ComboRewardCtl::OnHitBallAnError(const std::any&) {
    if (!ReplayPlaying()) FillTo(0);
}

void ComboRewardCtl::OnRegretBall(const std::any&) {
    // The combo comes from the bout here, not from the event's payload as in OnCombo.
    if (maxCombo > 0) FillTo(static_cast<float>(CurrentCombo()) / static_cast<float>(maxCombo));
    UpdateGold();
}

void ComboRewardCtl::OnClearStage(const std::any&) {
    TotalGetGold = 0;
    FillTo(0);
}

void ComboRewardCtl::UpdateGold() {
    GameCtl* game = GameCtl::Instance();
    // On a constellation stage each call also sends ConPowerEnd, even when there is no gold text
    // to draw, so this is more than a redraw.
    if (game && game->Stage && game->Stage->Type == StageType::Constellation)
        EventMgr::Tigger(GameEvent::ConPowerEnd);
    // Priced one step ahead: with maxCombo 5, a combo of 3 shows 400, but a combo of 4 shows 1000,
    // since the fifth pot already counts double.
    const int target = GoldOf(CurrentCombo() + 1);
    if (!text_gold) return;
    engine::Ref<engine::ui::Text> text = text_gold;
    // The roll starts from the number on screen; text that does not begin with a number reads as
    // 0.
    const float from = static_cast<float>(std::atoi(text_gold->text().c_str()));
    // The getter and setter run after this function has returned, so they share the running value
    // through a heap object that they keep alive.
    auto roll = std::make_shared<float>(from);
    AddTweener(engine::Tweens::To<float>([roll] { return *roll; },
                                         [roll, text](float v) {
                                             *roll = v;
                                             // The fraction is dropped, so the text shows whole
                                             // gold at each step.
                                             if (text) text->SetText(std::to_string(static_cast<int>(v)));
                                         },
                                         static_cast<float>(target), kRollTime)
                   ->SetTarget(text_gold.Get()),
               "RollGold");
}

float ComboRewardCtl::CueGoldBonus(const std::string& text) {
    const size_t percent = text.find('%');
    if (percent != std::string::npos) {
        const std::string number = text.substr(0, percent);
        char* end = nullptr;
        // The whole part before the "%" must be a number: "x10%" and "10 %" fail because strtof
        // stops early, and "%" alone fails as empty. Text after the sign is ignored.
        const float p = std::strtof(number.c_str(), &end);
        if (!number.empty() && end && *end == '\0') return p;
    }
    engine::Log::Warningf("The cue's gold bonus \"{}\" is no per-cent figure: read as 0", text);
    return 0;
}

// The gold is credited before any effect starts, so the payout does not depend on the coins
// reaching their target. Without a player or a known cue the bonus stays 0 and the plain combo
// gold is paid.
int64_t ComboRewardCtl::GetReward(int combo) {
    const int base = GoldOf(combo);
    TotalGetGold += base;
    float bonus = 0;
    const auto& player = UserDataMgr::PlayerData();
    if (player) {
        if (auto cue = LocalData_CueInfo::Instance().GetCue(player->NowCueID()))
            bonus = CueGoldBonus(cue->Gold);
    }
    // With maxCombo 5, combo 3 has a base of 300; a bonus of 50 makes the factor 1.5 and the grant
    // 450. The cast drops any fraction.
    const auto gold = static_cast<int64_t>((bonus / 100.0f + 1.0f) * static_cast<float>(base));
    UserDataMgr::AddGold(gold);
    Invoke(
        "CoinsSound",
        [] {
            if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(SE::sfx_coins);
        },
        kCoinSoundDelay);
    FlyCoins();
    return gold;
}

void ComboRewardCtl::FlyCoins() {
    if (!coin || !goldFlyStartPos || !goldFlyEndPos) return;
    engine::Ref<engine::Transform> end = goldFlyEndPos;
    // Each coin leaves when the one before starts its flight: 0.15 s apart.
    for (int i = 0; i < kCoinCount; ++i) {
        engine::GameObject* piece = engine::Instantiate(coin.Get(), transform());
        piece->SetActive(true);
        piece->transform()->SetPosition(goldFlyStartPos->position());
        // Each coin starts at scale 0 and, if it has a graphic, at alpha 0, so later coins stay
        // unseen until their delay is over.
        piece->transform()->SetLocalScale(engine::Vector3::zero);
        // Coin 0 appears at once and flies at 0.15 s; coin 9 appears at 1.35 s, flies at 1.5 s and
        // lands at 2.5 s.
        const float leave = kCoinWait * static_cast<float>(i);
        auto* rect = engine::ui::RectOf(piece);
        if (auto* graphic = piece->GetComponent<engine::ui::Graphic>()) {
            engine::Color c = graphic->color();
            c.a = 0;
            graphic->SetColor(c);
            engine::TweenFade(graphic, 1, kCoinAppearTime)->SetDelay(leave);
        }
        // Stays empty for a piece without a rect, which is why the flight's start tests it.
        engine::TweenerPtr rise;
        if (rect)
            rise = engine::TweenAnchorPosY(rect, rect->anchoredPosition().y + kCoinRise, kCoinRiseTime)
                       ->SetDelay(leave);
        engine::TweenScale(piece->transform(), 1, kCoinAppearTime)->SetDelay(leave);
        engine::Ref<engine::GameObject> flying(piece);
        // The rise lasts 0.3 s but the flight begins after 0.15 s, so the two would both move the
        // coin if the start did not end the rise.
        engine::TweenMove(piece->transform(), end->position(), kCoinFlyTime)
            ->SetDelay(leave + kCoinWait)
            ->SetEase(engine::Ease::InQuart)
            ->OnStart([rise] {
                // The flight takes over from the rise.
                if (rise) rise->Kill(false);
            })
            ->OnComplete([this, flying, end] {
                if (flying) engine::Destroy(flying.Get());
                // Two yoyo loops of 0.1 s swell the target to 1.3 and bring it back as a coin
                // lands.
                if (end)
                    AddTweener(engine::TweenScale(end.Get(), 1.3f, 0.1f)->SetLoops(2, engine::LoopType::Yoyo),
                               "Scale");
            });
    }
}

/*
 * Instantiates effect prefabs under the containers set on the component, for callers and for two
 * effects that it starts itself. Update polls the primary pointer and puts the click effect where
 * it went down. The glass-broken event, subscribed in Awake, drives the break effect. That one is
 * paced by two counts kept through UserDataMgr, a running count and the count at which the next
 * break is due, so the handler both reads and advances them.
 */
#include "ui/EffectMgr.h"

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/res/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/ShellLinks.h"
#include "ui/TextEffect.h"
#include "ui/UIMgr.h"

namespace {

// Where the break effect sits in its container.
const engine::Vector3 kBreakPosition{265, 149, 0};
// The next break comes 10 throws later, give or take 3.
constexpr int kBreakInterval = 10;
constexpr int kBreakSpread = 3;

}  // namespace

void EffectMgr::Awake() {
    instance_ = this;
    EventMgr::Add(GameEvent::Animation_GlassBroken, this, &EffectMgr::OnGlassBroken);
}

void EffectMgr::OnDestroy() {
    // Takes back the subscription made in Awake; the event, owner and method must match it, as the
    // registered owner is about to go.
    EventMgr::Remove(GameEvent::Animation_GlassBroken, this, &EffectMgr::OnGlassBroken);
}

engine::GameObject* EffectMgr::CreateUIEffect(const std::string& name) {
    auto effect = engine::Resources::Load<engine::GameObject>(std::string(kUIEffectFolder) + name);
    if (!effect) return nullptr;
    return engine::Instantiate(effect.get(), uiEffectContainer.Get());
}

TextEffect* EffectMgr::CreateTextEffect(const std::string& content, const engine::Color& color,
                                        const engine::Vector3& pos) {
    if (!textEffectTemplate) {
        engine::Log::Warning("EffectMgr has no text-effect template");
        return nullptr;
    }
    engine::GameObject* effect = engine::Instantiate(textEffectTemplate.Get(), textEffectContainer.Get());
    // Set after parenting and in world space, so the container's own offset does not shift the
    // text.
    effect->transform()->SetPosition(pos);
    auto* text = effect->GetComponent<TextEffect>();
    if (!text) {
        engine::Log::Warningf("The text effect '{}' has no TextEffect", effect->name());
        return nullptr;
    }
    text->Init(content, color);
    return text;
}

void EffectMgr::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    // An unset matchNotStarted hook counts as no match running, so the click effect still plays.
    if (ShellLinks::matchNotStarted && !ShellLinks::matchNotStarted()) return;
    UIMgr* ui = UIMgr::Instance();
    engine::ui::Canvas* canvas = ui ? engine::ui::FindCanvasOf(ui->gameObject()) : nullptr;
    if (canvas) canvas = canvas->rootCanvas();
    if (!canvas || !canvas->rectTransform()) return;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    engine::Vector2 local;
    // The point found is in the root canvas's rectangle but is applied under uiEffectContainer, so
    // the two need a common origin and scale.
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            canvas->rectTransform(), {pointer.x, pointer.y}, canvas->eventCamera(), local))
        return;
    engine::GameObject* effect = CreateUIEffect(std::string(kClickEffect));
    if (auto* rect = effect ? dynamic_cast<engine::ui::RectTransform*>(effect->transform()) : nullptr)
        rect->SetAnchoredPosition(local);
}

void EffectMgr::OnGlassBroken(const std::any&) {
    const auto& player = UserDataMgr::PlayerData();
    // Without player data both counts read 0, so the test below passes and the effect plays.
    const int diceCount = player ? player->NowDiceCount : 0;
    const int nextBreak = player ? player->NextBreakCount : 0;
    if (diceCount >= nextBreak) {
        if (engine::GameObject* glass = CreateUIEffect(std::string(kBreakEffect)))
            glass->transform()->SetLocalPosition(kBreakPosition);
        // At a count of 20 the next break falls due between 27 and 33; the + 1 is there so that +3
        // can come up.
        const int next = diceCount + kBreakInterval + engine::Random::Range(-kBreakSpread, kBreakSpread + 1);
        UserDataMgr::SetNextBreakCount(next);
    }
    // Counts each event, with or without a break, and only after the test, which therefore sees
    // the count before this event.
    UserDataMgr::SetNowDiceCount(diceCount + 1);
}

/*
 * Shows a combo number, then sends a spark to the combo frame and lets the landing update that
 * frame. Init fills in the number and its level effect, while Start launches the coroutine that
 * waits and sets up the flight. The flight's completion removes both spark and number; OnDestroy
 * does the tidying when the number goes earlier.
 */
#include "hud/combo/ComboEffect.h"

#include <algorithm>

#include "engine/res/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "hud/combo/GP_Combo.h"
#include "hud/panel/GamePanel.h"

void ComboEffect::Start() {
    co = StartCoroutine(Fly());
}

void ComboEffect::OnDestroy() {
    if (co.IsValid()) StopCoroutine(co);
    // Only this number's own flight goes: another number may be flying under the same id.
    if (flight) flight->Kill(false);
    // The spark hangs under this object's parent, not under this object, so it would outlive the
    // number if it were not destroyed here.
    if (fly) engine::Destroy(fly.Get());
}

void ComboEffect::Init(int comboLevel) {
    SetText(std::to_string(comboLevel));
    CreateEffect(comboLevel);
}

void ComboEffect::SetText(const std::string& number) {
    if (numberText) numberText->SetText(number);
}

void ComboEffect::CreateEffect(int comboLevel) {
    // Combo 1 gives level 2, 3 gives 3, and 9 is cut to 4.
    int level = std::min(comboLevel, 4);
    if (level < 3) level = 2;
    auto source = engine::Resources::Load<engine::GameObject>(kLevelEffect + std::to_string(level));
    if (source && comboImage) engine::Instantiate(source.get(), comboImage.Get());
}

std::shared_ptr<engine::Sprite> ComboEffect::CreateComboSprite(int level) {
    return engine::Resources::Load<engine::Sprite>(kLevelSprite + std::to_string(std::min(level, 4)));
}

engine::Routine ComboEffect::Fly() {
    co_await engine::WaitForSeconds(kShowTime);
    GamePanel* panel = GamePanel::Current();
    GP_Combo* frame = panel ? panel->gp_combo.Get() : nullptr;
    auto source = engine::Resources::Load<engine::GameObject>(kFly);
    // Panel and frame are looked up after the wait, as they may have changed meanwhile. With no
    // start point, spark prefab or frame there is no flight, and the number just goes.
    if (!trans || !source || !frame) {
        engine::Destroy(gameObject());
        co_return;
    }
    trans->gameObject()->SetActive(false);
    engine::GameObject* spark = engine::Instantiate(source.get(), trans->position(),
                                                    engine::Quaternion::identity, transform()->parent());
    fly = spark;
    if (spark->transform()->childCount() > 0) spark->transform()->GetChild(0)->gameObject()->SetActive(false);
    // References are captured instead of raw pointers, because frame, number or spark may be
    // destroyed during the second of flight; each is tested on landing.
    engine::Ref<GP_Combo> target(frame);
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Ref<engine::GameObject> sparkRef(spark);
    // The frame's position is read once here, so the spark does not follow a frame that moves
    // later.
    flight = engine::TweenMove(spark->transform(), frame->transform()->position(), kFlyTime);
    flight->SetId(kFlyTweenId);
    flight->OnComplete([target, self, sparkRef] {
        // The frame is updated first, before the objects of this flight are destroyed.
        if (target) target->UpdateComboUI();
        if (sparkRef) engine::Destroy(sparkRef.Get());
        if (self) engine::Destroy(self.Get());
    });
}

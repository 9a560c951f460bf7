/*
 * Polls the player's two new-item flags in every Update and makes the marks and the glow follow
 * them. MakeGlow and DestroyGlow do the work, with effectGo as the one record of whether a glow
 * exists. Show and Hide change only colours, the glow's active state and isHide, and while isHide
 * is set Update neither makes nor removes a glow.
 */
#include "shop/collection/ButtonCue.h"

#include "data/UserDataMgr.h"
#include "engine/res/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"

namespace {

void SetShown(const engine::Ref<engine::ui::Image>& image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

void Tint(const engine::Ref<engine::ui::Image>& image, const engine::Color& color) {
    if (image) image->SetColor(color);
}

}  // namespace

void ButtonCue::Awake() {
    if (btn) btn->onClick.AddListener(this, &ButtonCue::OnClick);
}

void ButtonCue::Update() {
    const auto& player = UserDataMgr::PlayerData();
    // Without player data nothing counts as pending, so the marks are hidden.
    const bool pending = player && (player->ShowNewCuePrompt || player->ShowNewTablePrompt);
    SetShown(newImage, pending);
    SetShown(newImage2, pending);
    if (pending) {
        // The effectGo test keeps this per-frame call from stacking glows. If the template fails
        // to load, effectGo stays null and the next frame tries again.
        if (!isHide && !effectGo) MakeGlow();
    } else if (!isHide) {
        DestroyGlow();
    }
}

void ButtonCue::OnDestroy() {
    DestroyGlow();
}

void ButtonCue::MakeGlow() {
    auto glow = engine::Resources::Load<engine::GameObject>(kGlowTemplate);
    if (!glow) return;
    engine::GameObject* made = engine::Instantiate(glow.get(), transform());
    made->transform()->SetLocalPosition(engine::Vector3::zero);
    made->transform()->SetLocalScale(engine::Vector3::one);
    made->SetActive(true);
    engine::TweenScale(made->transform(), 2.0f, 1.0f)->SetLoops(-1);
    if (auto* image = made->GetComponent<engine::ui::Image>())
        engine::TweenFade(image, 0.0f, 1.0f)->SetLoops(-1);
    effectGo = made;
}

void ButtonCue::DestroyGlow() {
    if (!effectGo) return;
    // The looping scale and fade tweens are stopped before the object goes, so neither is left
    // running on a destroyed target.
    engine::Tweens::KillTarget(effectGo->transform());
    if (auto* image = effectGo->GetComponent<engine::ui::Image>()) engine::Tweens::KillTarget(image);
    engine::Destroy(effectGo.Get());
    effectGo = nullptr;
}

void ButtonCue::OnClick() {
    DestroyGlow();
}

void ButtonCue::Show() {
    // Only the tint changes here, because Update sets the marks' active state again every frame.
    Tint(newImage, engine::Color::white);
    Tint(newImage2, engine::Color::white);
    if (effectGo) effectGo->SetActive(true);
    isHide = false;
}

void ButtonCue::Hide() {
    Tint(newImage, engine::Color::clear);
    Tint(newImage2, engine::Color::clear);
    if (effectGo) effectGo->SetActive(false);
    isHide = true;
}

/*
 * Registers a builder for each of the shell's templates under its path, so the prefabs are made in
 * code. The toasts, the touch mask and the text effect are bare structures whose components are
 * wired up here, while the click, break and cross effects also carry their own lifetime and remove
 * themselves. A builder returns the root object of what it made. Registration has to come before
 * BuildUIShell, which fetches several of these paths.
 */
#include "ui/ShellTemplates.h"

#include <string>

#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "ui/TextEffect.h"
#include "ui/TipsSlot.h"
#include "ui/UITheme.h"
#include "ui/anim/Lifetime.h"

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

// The touch feedback: a thin ring that widens and fades where the finger lifted.
class ClickRipple : public engine::Behaviour {
  public:
    // A builder may change this after AddComponent, because it is read only in Start.
    float seconds = 1;
    void Start() override {
        // The scale grows from 0.5 to 1.2, so the 120-unit ring of the click effect widens from 60
        // to 144 units.
        transform()->SetLocalScale(engine::Vector3::one * 0.5f);
        engine::TweenScale(transform(), 1.2f, seconds);
        if (auto* ring = GetComponent<engine::ui::ShapeGraphic>()) engine::TweenFade(ring, 0, seconds);
        // Uses the same time as the two tweens, so the object goes as the fade reaches zero.
        engine::Destroy(gameObject(), seconds);
    }
};

constexpr float kClickEffectLife = 0.5f;
constexpr float kBreakEffectLife = 1.5f;
constexpr float kCrossLife = 1.0f;

// Both toasts share this layout and differ in name and starting text. TipsSlot gets its group and
// label here, so a new toast built another way must set both.
GameObject* BuildToast(const std::string& name, const std::string& content) {
    GameObject* root = engine::ui::CreateUIObject(name);
    engine::ui::RectOf(root)->SetSizeDelta({900, 150});
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();
    // Toasts never take taps meant for what lies below.
    group->blocksRaycasts = false;
    auto* background = root->AddComponent<engine::ui::Image>();
    background->SetColor({0, 0, 0, 0.7f});
    background->raycastTarget = false;
    auto* slot = root->AddComponent<TipsSlot>();
    slot->cg = group;
    slot->text_content = engine::ui::AddLabel(root, content, TipsSlot::kLargeFontSize);
    return root;
}

GameObject* BuildMask() {
    GameObject* root = engine::ui::CreateUIObject("Mask");
    engine::ui::StretchToParent(engine::ui::RectOf(root));
    auto* image = root->AddComponent<engine::ui::Image>();
    // Zero alpha makes the mask invisible, yet as a raycast target it still stops touches from
    // reaching what lies below.
    image->SetColor({0, 0, 0, 0});
    image->raycastTarget = true;
    return root;
}

GameObject* BuildTextEffect() {
    GameObject* root = engine::ui::CreateUIObject("TextEffect");
    engine::ui::RectOf(root)->SetSizeDelta({400, 100});
    auto* effect = root->AddComponent<TextEffect>();
    effect->text = engine::ui::AddLabel(root, "", 48);
    return root;
}

// With stretch on, size is ignored and the object fills its parent. The countdown belongs to the
// DestorySelf component, so each copy made from the template has its own.
GameObject* BuildSelfRemoving(const std::string& name, Vector2 size, float seconds, bool stretch) {
    GameObject* root = engine::ui::CreateUIObject(name);
    if (stretch) {
        engine::ui::StretchToParent(engine::ui::RectOf(root));
    } else {
        engine::ui::RectOf(root)->SetSizeDelta(size);
    }
    auto* image = root->AddComponent<engine::ui::Image>();
    image->raycastTarget = false;
    root->AddComponent<DestorySelf>()->delay = seconds;
    return root;
}

void Register(std::string_view path, engine::Templates::Builder builder) {
    engine::Templates::Register(std::string(path), std::move(builder));
}

}  // namespace

void RegisterShellTemplates() {
    Register(ShellTemplatePaths::TipsSlot, [] { return BuildToast("TipsSlot", ""); });
    // The text is looked up inside the builder, so it follows the language in force when the
    // builder runs and not the one at registration.
    Register(ShellTemplatePaths::TipsUseTelescope,
             [] { return BuildToast("TipsUseTelescope", LocalText(std::string(kTipsUseTelescopeKey))); });
    Register(ShellTemplatePaths::Mask, [] { return BuildMask(); });
    Register(ShellTemplatePaths::TextEffect, [] { return BuildTextEffect(); });
    Register(ShellTemplatePaths::ClickEffect, [] {
        GameObject* root = engine::ui::CreateUIObject("clickEffect");
        engine::ui::RectOf(root)->SetSizeDelta({120, 120});
        auto* ring = root->AddComponent<engine::ui::ShapeGraphic>();
        ring->SetShape(engine::ui::ShapeGraphic::Shape::Ring);
        ring->SetBorderWidth(8);
        ring->SetColor({0.35f, 1, 0.98f, 0.8f});
        ring->raycastTarget = false;
        // Replaces the default of 1 second, so the ripple widens, fades and is gone within half a
        // second.
        root->AddComponent<ClickRipple>()->seconds = kClickEffectLife;
        return root;
    });
    Register(ShellTemplatePaths::BreakEffect, [] {
        return BuildSelfRemoving("break", {600, 600}, kBreakEffectLife, false);
    });
    // Unlike the effects around it, the coin has no lifetime component, so whatever spawns it must
    // also remove it.
    Register(ShellTemplatePaths::GoldFly, [] {
        GameObject* root = engine::ui::CreateUIObject("gold_fly");
        engine::ui::RectOf(root)->SetSizeDelta({72, 72});
        auto* coin = root->AddComponent<engine::ui::ShapeGraphic>();
        coin->SetShape(engine::ui::ShapeGraphic::Shape::Disc);
        coin->SetColor(UITheme::Gold);
        coin->SetBorderWidth(7);
        coin->SetBorderColor(UITheme::GoldDark);
        coin->raycastTarget = false;
        return root;
    });
    // The empty size is never used, because stretch is on.
    Register(ShellTemplatePaths::StageCross0,
             [] { return BuildSelfRemoving("StageCross0", {}, kCrossLife, true); });
}

// The interface effects of the match (banners, the flying combo number, glows, notices), its world
// effects (the pocket burst, the power prop's aura) and the miss feedback's chalk.
#include <functional>
#include <string>

#include "core/LocalizationManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "hud/HudLook.h"
#include "hud/combo/ComboEffect.h"
#include "hud/combo/ComboRewardSlot.h"
#include "hud/effects/DestoryPowerProp.h"
#include "hud/effects/EffectLife.h"
#include "hud/effects/SpecialEffectsDisplayer.h"
#include "hud/panel/GamePanel.h"
#include "hud/templates/HudTemplates.h"
#include "table/templates/TableLook.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;
using namespace HudLook;

namespace {

// Banners stand over the upper half of the table.
constexpr float kBannerY = 300;

// A banner: a rounded panel with its text that pops in, stays and fades out.
GameObject* Banner(const std::string& name, const std::string& text, const Color& fill,
                   const Color& textColor, float lifetime, Vector2 size = {820, 180}, int fontSize = 76) {
    // The label is 40 narrower and 20 less high than the panel, so the default 820 by 180 banner
    // leaves 780 by 160 for its words. A longer text or a larger font needs a larger size from the
    // caller.
    GameObject* root = ui::CreateUIObject(name, nullptr, size, {0, kBannerY});
    // A banner may lie over controls while it plays. As its group does not block raycasts, a tap
    // goes through to what is underneath.
    root->AddComponent<ui::CanvasGroup>()->blocksRaycasts = false;
    AddShape(root, Kind::RoundedRect, fill, 6, UITheme::Gold)->raycastTarget = false;
    Label("Text", root->transform(), {size.x - 40, size.y - 20}, {}, text, fontSize, textColor);
    // Only the lifetime is set here; the pop keeps EffectLife's own values. A caller that wants
    // another pop has to set it on the component of the returned root.
    auto* life = root->AddComponent<EffectLife>();
    life->lifetime = lifetime;
    return root;
}

// Asks for a narrower panel and a larger font than Banner's defaults. The words are a literal
// here, whereas the trick banners get theirs from LocalText.
GameObject* BuildStageNum() {
    return Banner("StageNum", "Stage - 1", UITheme::Navy, UITheme::Gold, 1.8f, {720, 200}, 84);
}

// The name goes to the object and the key to LocalText. The stars are 90 wide and centred 360 from
// the middle, so they reach from 315 to 405, just inside the panel's half width of 410. On a
// narrower banner they would hang over the edge.
GameObject* BuildTrickBanner(const std::string& name, const std::string& key) {
    GameObject* banner = Banner(name, LocalText(key), {0.42f, 0.27f, 0.76f, 0.92f}, Color::white, 1.6f);
    Icon("StarLeft", banner->transform(), Kind::Star, UITheme::Gold, {90, 86}, {-360, 0});
    Icon("StarRight", banner->transform(), Kind::Star, UITheme::Gold, {90, 86}, {360, 0});
    return banner;
}

// The combo number: "Combo/Num/number" over its darker "Outline", with a level effect behind.
GameObject* BuildComboNum() {
    // The centre comes to 460. As the height is counted from kBannerY, moving the banners moves
    // the combo number with them.
    GameObject* root = ui::CreateUIObject("ComboNum", nullptr, {500, 300}, {0, kBannerY + 160});
    root->AddComponent<ui::CanvasGroup>()->blocksRaycasts = false;
    // The show animation scales this child and leaves the root's scale alone. It finds the child
    // by the name "Combo", so the name has to stay the same in both places.
    GameObject* combo = ui::CreateUIObject("Combo", root->transform(), {500, 300}, {});
    // Made before Num, so that a glow hung under it is drawn behind the digits.
    GameObject* levels = ui::CreateUIObject("ComboImage", combo->transform(), {300, 300}, {-70, 0});
    GameObject* num = ui::CreateUIObject("Num", combo->transform(), {260, 220}, {-70, 0});
    // The outline is the same digit shifted 6 right and 6 down, and it is made first so that it
    // lies beneath the number. Text, font size and style have to match, or it no longer reads as
    // the number's shadow.
    ui::Text* outline = Label("Outline", num->transform(), {260, 220}, {6, -6}, "2", 190, UITheme::GoldDark);
    ui::Text* number = Label("number", num->transform(), {260, 220}, {}, "2", 190, UITheme::Gold);
    outline->SetFontStyle(ui::FontStyle::Bold);
    number->SetFontStyle(ui::FontStyle::Bold);
    Label("Label", combo->transform(), {240, 100}, {150, -40}, LocalText("hud_combo"), 72, UITheme::Cyan);
    auto* effect = root->AddComponent<ComboEffect>();
    effect->trans = combo->transform();
    effect->numberText = number;
    effect->comboImage = levels->transform();
    auto controller = std::make_shared<engine::AnimatorController>("ComboNum");
    controller->AddParameter("combo", engine::AnimatorControllerParameterType::Int);
    // Each entry puts the scale back to 0.4 before growing to 1 in 0.35 s, so a replay starts
    // small and not from where the last one stopped. OutBack runs a little past 1 and comes back.
    controller->AddState("Show", 2, false).OnEnter([](engine::Animator& animator) {
        Transform* t = animator.transform()->Find("Combo");
        if (!t) return;
        t->SetLocalScale(Vector3::one * 0.4f);
        engine::TweenScale(t, 1, 0.35f)->SetEase(engine::Ease::OutBack);
    });
    root->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    return root;
}

// The spark that carries a combo to the combo frame; its first child is its trail.
GameObject* BuildFly() {
    GameObject* root = ui::CreateUIObject("fly", nullptr, {70, 70}, {});
    AddShape(root, Kind::Disc, UITheme::Gold, 6, Color(1, 0.95f, 0.7f, 1))->raycastTarget = false;
    // Has to be made before the core, because the trail is known by its place as first child. A
    // part added ahead of it would be taken for the trail.
    GameObject* trail = ui::CreateUIObject("Trail", root->transform(), {40, 40}, {-30, -30});
    AddShape(trail, Kind::Disc, {UITheme::Gold.r, UITheme::Gold.g, UITheme::Gold.b, 0.5f})->raycastTarget =
        false;
    GameObject* core = ui::CreateUIObject("Core", root->transform(), {30, 30}, {});
    AddShape(core, Kind::Star, Color::white)->raycastTarget = false;
    return root;
}

// The glow behind a combo number: a star that turns, larger and brighter with the level.
GameObject* BuildLevel(int level) {
    // Level 2 gives 200, level 3 gives 250 and level 4 gives 300. The formula counts from level 2,
    // the lowest one registered.
    const float size = 200 + 50 * static_cast<float>(level - 2);
    const Color color = level >= 4 ? UITheme::Cyan : UITheme::Gold;
    GameObject* root = ui::CreateUIObject("Level" + std::to_string(level), nullptr, {size, size}, {});
    root->transform()->SetSiblingIndex(0);
    AddShape(root, Kind::Star, {color.r, color.g, color.b, 0.45f})->raycastTarget = false;
    // The glow grows from 0.2 of its size in 0.4 s. No lifetime is given, so EffectLife's default
    // applies.
    auto* life = root->AddComponent<EffectLife>();
    life->popFrom = 0.2f;
    life->popTime = 0.4f;
    return root;
}

GameObject* BuildAllCombo() {
    GameObject* banner = Banner("Level5", LocalText("hud_all_combo"), {0.6f, 0.33f, 0.02f, 0.94f},
                                Color::white, 2.4f, {900, 220}, 96);
    // i - 1 runs through -1, 0 and 1, which puts the stars at x -150, 0 and 150. At y 150 and 104
    // high they reach from 98 to 202 and so straddle the banner's top edge at 110.
    for (int i = 0; i < 3; ++i)
        Icon("Star" + std::to_string(i + 1), banner->transform(), Kind::Star, UITheme::Gold, {110, 104},
             {static_cast<float>(i - 1) * 150, 150});
    return banner;
}

// The glow over a button; the effects displayer swells and fades it.
GameObject* BuildGlow() {
    GameObject* root = ui::CreateUIObject("LightAm", nullptr, {200, 220}, {});
    // No border: the glow fades as a whole.
    AddShape(root, Kind::RoundedRect, {UITheme::Cyan.r, UITheme::Cyan.g, UITheme::Cyan.b, 0.55f})
        ->raycastTarget = false;
    return root;
}

// The bird starts at {-620, 500} and moves to {620, 700}, 1240 across and 200 up. State length,
// tween and lifetime are all 2.5 s and have to change together; a shorter lifetime would end the
// bird in mid-flight, a longer one would leave it standing at the far side.
GameObject* BuildBird(const std::string& name, const Color& color) {
    GameObject* root = ui::CreateUIObject(name, nullptr, {120, 80}, {-620, 500});
    AddShape(root, Kind::Rhombus, color, 4, Shade(color, 0.6f))->raycastTarget = false;
    auto* life = root->AddComponent<EffectLife>();
    life->lifetime = 2.5f;
    life->popTime = 0;
    auto controller = std::make_shared<engine::AnimatorController>(name);
    controller->AddState("Fly", 2.5f).OnEnter([](engine::Animator& animator) {
        engine::TweenLocalMove(animator.transform(), {620, 700, 0}, 2.5f)->SetEase(engine::Ease::InOutSine);
    });
    root->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    return root;
}

// A burst of sparks where a ball dropped, seen from above.
GameObject* BuildIntoBag() {
    // A plain world object without a rect or canvas group, unlike the banners above.
    GameObject* root = GameObject::Create("IntoBagNormal");
    auto* sparks = root->AddComponent<engine::ParticleSystem>();
    sparks->main.duration = 0.3f;
    sparks->main.loop = false;
    sparks->main.startLifetime = 0.7f;
    sparks->main.startSpeed = 7;
    sparks->main.startSize = 0.7f;
    sparks->main.startColor = Color(1, 0.85f, 0.35f, 1);
    // With no steady rate, the sparks come from the single burst: 28 at time 0. They live 0.7 s,
    // longer than the 0.3 s duration, and at speed 7 they travel about 4.9.
    sparks->emission.rateOverTime = 0;
    sparks->emission.SetBursts({{0, 28}});
    sparks->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    sparks->shape.radius = 0.4f;
    TableLook::Part("Ring", root->transform(), engine::PrimitiveType::Cylinder, Vector3::zero,
                    {1.2f, 0.01f, 1.2f}, TableLook::Flat("IntoBagRing", Color(0.35f, 1, 0.98f, 0.7f), 0));
    auto controller = std::make_shared<engine::AnimatorController>("IntoBagNormal");
    controller->AddState("Burst", 1.2f).OnEnter([](engine::Animator& animator) {
        // The target is a whole vector, so the ring's thickness of 0.01 has to be given again
        // while x and z grow from 1.2 to 3.2. "Ring" has to match the name of the part made above.
        if (Transform* r = animator.transform()->Find("Ring"))
            engine::TweenScale(r, {3.2f, 0.01f, 3.2f}, 0.6f);
    });
    root->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    auto* life = root->AddComponent<EffectLife>();
    // Has to outlast the slowest part: the ring is done after 0.6 s and the sparks after 0.7 s.
    life->lifetime = 1.2f;
    life->popTime = 0;
    return root;
}

// The power prop's aura around the cue ball; it goes when the balls stop.
GameObject* BuildPowerEffect() {
    GameObject* root = GameObject::Create("Power_Effect");
    auto* aura = root->AddComponent<engine::ParticleSystem>();
    // The emitter loops and gets no EffectLife, so it has no end of its own; DestoryPowerProp
    // below is what ties it to the shot.
    aura->main.loop = true;
    aura->main.startLifetime = 0.5f;
    aura->main.startSpeed = 1.5f;
    aura->main.startSize = 0.6f;
    aura->main.startColor = Color(1, 0.45f, 0.1f, 0.9f);
    // 40 sparks a second that live 0.5 s keep about 20 in view. At speed 1.5 each travels 0.75
    // outwards from the circle of radius 0.5.
    aura->emission.rateOverTime = 40;
    aura->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    aura->shape.radius = 0.5f;
    root->AddComponent<DestoryPowerProp>();
    return root;
}

// The chalk of the miss feedback; its animator plays "go" when it has arrived.
GameObject* BuildChalk() {
    GameObject* root = GameObject::Create("chalk_anim");
    TableLook::Part("Chalk", root->transform(), engine::PrimitiveType::Cube, Vector3::zero,
                    {0.8f, 0.8f, 0.8f}, TableLook::Flat("Chalk", TableLook::Hex(0x3A7BD5), 0.2f));
    auto controller = std::make_shared<engine::AnimatorController>("chalk_anim");
    controller->AddState("Idle", 1, true);
    controller->AddState("go", 0.6f).OnEnter([](engine::Animator& animator) {
        // A turn of 360 degrees ends where it began, so a rotation by the shortest way would show
        // nothing; FastBeyond360 makes it a full turn. It acts on the root and the cube turns with
        // it.
        engine::TweenRotate(animator.transform(), {0, 0, 360}, 0.6f, engine::RotateMode::FastBeyond360);
    });
    // The first "go" names the state to enter, the second the parameter that is tested.
    controller->AddAnyStateTransition("go").If("go");
    root->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    return root;
}

GameObject* BuildComboRewardSlot() {
    GameObject* root = ui::CreateUIObject("ComboRewardSlot", nullptr, {90, 110}, {});
    auto* slot = root->AddComponent<ComboRewardSlot>();
    // The slot is 90 by 110. The coin, 52 high at y 16, reaches down to -10, and the cup, 56 high,
    // to -12, where the value's box begins. A larger icon would run into the figures.
    GameObject* bg = ui::CreateUIObject("bg", root->transform(), {90, 110}, {});
    AddShape(bg, Kind::RoundedRect, UITheme::NavyDeep, 3, UITheme::PanelBorder)->raycastTarget = false;
    slot->bg = bg;
    GameObject* coinUi = Coin("go_coin_ui", root->transform(), 52, {0, 16});
    coinUi->AddComponent<ui::CanvasGroup>();
    slot->go_coin_ui = coinUi;
    slot->mesh_coin_ui = coinUi->GetComponent<engine::ui::ShapeGraphic>();
    GameObject* coin3d = Coin("go_coin_3d", root->transform(), 52, {0, 16});
    // Coin, 3D coin, cup and received mark share the same spot. The slot starts with the flat coin
    // showing and the other three off; whoever switches one on has to switch off what it replaces.
    coin3d->SetActive(false);
    slot->go_coin_3d = coin3d;
    GameObject* cup = Icon("go_cup", root->transform(), Kind::Star, UITheme::Gold, {56, 56}, {0, 16});
    cup->SetActive(false);
    slot->go_cup = cup;
    slot->cup = cup;
    // Made after the coins and the cup, so the mark is drawn over them when it is switched on.
    GameObject* receive =
        Icon("go_receive", root->transform(), Kind::Disc, UITheme::Green, {40, 40}, {0, 16});
    receive->SetActive(false);
    slot->go_receive = receive;
    slot->text_value = Label("text_value", root->transform(), {90, 40}, {0, -32}, "0", 30, UITheme::Gold);
    slot->animator = root->AddComponent<engine::Animator>();
    return root;
}

// The builder is taken by value and moved on, so a lambda passed here is handed over and not
// copied again.
void Register(const std::string& path, std::function<GameObject*()> builder) {
    engine::Templates::Register(path, std::move(builder));
}

}  // namespace

// Hands over functions, not finished objects. LocalText is called inside the builders, so a text
// is looked up when its template is built and not during registration.
void HudTemplates::RegisterEffectTemplates() {
    using Displayer = SpecialEffectsDisplayer;
    Register(Displayer::kStageNum, BuildStageNum);
    Register(Displayer::kBarbBall, [] { return BuildTrickBanner("daogoujinqiu", "trick_barb"); });
    Register(Displayer::kTurnOverBall, [] { return BuildTrickBanner("fandaijinqiu", "trick_turn_over"); });
    Register(Displayer::kRelayBall, [] { return BuildTrickBanner("jielijinqiu", "trick_relay"); });
    Register(Displayer::kManyBall, [] { return BuildTrickBanner("yiganduoqiu", "trick_many"); });
    Register(Displayer::kComboNum, BuildComboNum);
    Register(ComboEffect::kFly, BuildFly);
    // Each lambda captures level by value because it outlives the loop; a reference would dangle.
    // Levels 2 to 4 get a path made of the common prefix and the number, while the all-combo
    // banner has its own constant.
    for (int level = 2; level <= 4; ++level)
        Register(HudTemplatePaths::Level + std::to_string(level), [level] { return BuildLevel(level); });
    Register(Displayer::kAllCombo, BuildAllCombo);
    Register(Displayer::kGlow, BuildGlow);
    Register(Displayer::kFreeBallOpen, [] {
        return Banner("FreeBallOpen", LocalText("hud_free_ball_open"), UITheme::Navy, UITheme::Green, 2.0f);
    });
    Register(Displayer::kWhiteTrailer, [] {
        return Banner("GetWhiteTrailer", LocalText("hud_white_trailer"), UITheme::Navy, UITheme::Cyan, 2.0f);
    });
    Register(Displayer::kBird1, [] { return BuildBird("bird1", UITheme::Cyan); });
    Register(Displayer::kBird3, [] { return BuildBird("bird3", UITheme::Gold); });
    Register(Displayer::kIntoBag, BuildIntoBag);
    Register(GamePanel::kPowerEffect, BuildPowerEffect);
    Register(HudTemplatePaths::ChalkAnim, BuildChalk);
    Register(HudTemplatePaths::ComboRewardSlot, BuildComboRewardSlot);
}

GameObject* HudTemplates::BuildGoldComboEffect() {
    GameObject* root = ui::CreateUIObject("GoldComboEffect");
    ui::StretchToParent(ui::RectOf(root));
    auto* group = root->AddComponent<ui::CanvasGroup>();
    // Starts invisible, in agreement with the "Off" state. Everything is a child of this root, so
    // one alpha fades frame and label together.
    group->SetAlpha(0);
    group->blocksRaycasts = false;
    // A gold frame around the screen: four bars along its edges.
    constexpr float kEdge = 16;
    // Two anchors at the ends of an edge stretch the bar along it. sizeDelta is added to that
    // stretch: 0 keeps the full length, and kEdge gives the thickness across.
    const struct {
        const char* name;
        Vector2 anchorMin, anchorMax;
        Vector2 sizeDelta;
    } edges[] = {{"Top", {0, 1}, {1, 1}, {0, kEdge}},
                 {"Bottom", {0, 0}, {1, 0}, {0, kEdge}},
                 {"Left", {0, 0}, {0, 1}, {kEdge, 0}},
                 {"Right", {1, 0}, {1, 1}, {kEdge, 0}}};
    for (const auto& edge : edges) {
        GameObject* bar = ui::CreateUIObject(edge.name, root->transform());
        ui::RectOf(bar)->SetAnchorsAndSize(edge.anchorMin, edge.anchorMax, {0.5f, 0.5f}, edge.sizeDelta, {});
        AddShape(bar, Kind::RoundedRect, UITheme::Gold)->SetCornerRadius(0);
    }
    Label("Label", root->transform(), {600, 90}, {0, 190}, LocalText("hud_gold_combo"), 56, UITheme::Gold);
    // Off, on while the bool "combo" holds, and a flash at each "inBag".
    auto fadeTo = [](float alpha, float time) {
        // alpha and time are captured by value, since the controller keeps this function after the
        // outer one has returned.
        return [alpha, time](engine::Animator& animator) {
            auto* cg = animator.GetComponent<ui::CanvasGroup>();
            if (!cg) return;
            // A fade still running has to stop first, or two tweens would set the same alpha. This
            // happens when a ball drops within 0.3 s of the frame appearing.
            engine::Tweens::KillTarget(cg);
            engine::TweenFade(cg, alpha, time);
        };
    };
    auto controller = std::make_shared<engine::AnimatorController>("GoldComboEffect");
    controller->AddParameter("combo", engine::AnimatorControllerParameterType::Bool);
    controller->AddParameter("inBag", engine::AnimatorControllerParameterType::Trigger);
    controller->AddState("Off", 1, true).OnEnter(fadeTo(0, 0.3f));
    controller->AddState("On", 1, true).OnEnter(fadeTo(0.75f, 0.3f));
    // The flash rises from 0.75 to full in 0.1 s and holds until the state's 0.35 s are over; then
    // "On" brings it back to 0.75.
    controller->AddState("InBag", 0.35f).OnEnter(fadeTo(1, 0.1f));
    controller->AddTransition("Off", "On").If("combo");
    controller->AddTransition("On", "Off").IfNot("combo");
    // Has no exit time, so a combo that ends during the flash goes to "Off" without waiting for
    // the flash to finish. The way back to "On" below does wait for it.
    controller->AddTransition("InBag", "Off").IfNot("combo");
    controller->AddTransition("InBag", "On").ExitTime(1);
    // The flash is entered from "On" alone, so "inBag" lights nothing while no combo is running.
    controller->AddTransition("On", "InBag").If("inBag");
    root->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    return root;
}

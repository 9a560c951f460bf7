// The match panel's template.
#include <string>
#include <vector>

#include "core/LocalizationManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "hud/HudLook.h"
#include "hud/aids/AidButtons.h"
#include "hud/aids/ChalkAimation.h"
#include "hud/aids/HPFrame.h"
#include "hud/aids/StockCounterCtl.h"
#include "hud/aids/TelescopeBtnCtl.h"
#include "hud/aids/TelescopeUI.h"
#include "hud/combo/ComboRewardCtl.h"
#include "hud/combo/GP_Combo.h"
#include "hud/combo/ImgText.h"
#include "hud/panel/GP_RingFrame.h"
#include "hud/panel/GamePanel.h"
#include "hud/panel/ModeFrames.h"
#include "hud/templates/HudTemplates.h"
#include "table/cue/CueTemplates.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::Shape;
namespace ui = engine::ui;
using namespace HudLook;

namespace {

// Anchor points of the canvas.
const Vector2 kTop{0.5f, 1};
const Vector2 kBottom{0.5f, 0};
const Vector2 kBottomLeft{0, 0};
const Vector2 kBottomRight{1, 0};
// The cue ball's colour for the drawn balls.
const Color kIvory{0.96f, 0.94f, 0.86f, 1};

// The bottom blocks leave the power slider's column at the right edge free, where a right thumb
// rests (its arrow points at it from the left).
constexpr float kSliderColumn = 200;
constexpr float kBottomWidth = 1080 - 2 * 40 - kSliderColumn - 10;
constexpr float kBottomCentre = -(kSliderColumn + 10) / 2;

GameObject* Container(const std::string& name, Transform* parent) {
    return ui::CreateStretchedUIObject(name, parent);
}

template <typename T>
void Bind(ui::Button* button, T* target, void (T::*member)()) {
    button->onClick.AddPersistentListener(target, member);
}

// A count badge in a button's upper right corner.
ui::Text* Badge(Transform* button, Vector2 buttonSize, const std::string& content, float width = 96) {
    GameObject* badge = ui::CreateUIObject("Badge", button, {width, 56},
                                           {buttonSize.x / 2 - width / 2 + 14, buttonSize.y / 2 - 14});
    AddShape(badge, Shape::Kind::RoundedRect, kDeepNavy, 3, kGold)->raycastTarget = false;
    ui::Text* text = Label("text_count", badge->transform(), {width, 56}, {}, content, 36, kGold);
    ui::StretchToParent(ui::RectOf(text->gameObject()));
    return text;
}

// An aid button: an accent panel with its drawn icon above its label.
struct AidButton {
    ui::Button* button;
    Transform* icon;
};

AidButton MakeAidButton(const std::string& name, Transform* parent, float x, const Color& fill,
                        const std::string& label) {
    const Vector2 size{172, 200};
    ui::Button* button = MakeButton(name, parent, size, {x, 0}, fill, "");
    Label("Label", button->transform(), {size.x, 60}, {0, -62}, label, kSmallLabelSize);
    GameObject* icon = ui::CreateUIObject("Icon", button->transform(), {100, 100}, {0, 24});
    return {button, icon->transform()};
}

// A drawn ball for the aid icons.
void Ball(Transform* parent, const Color& color, float size, Vector2 at) {
    Icon("Ball", parent, Shape::Kind::Disc, color, {size, size}, at);
}

// A glow that sits behind a button face (its canvas group is switched by the glow controls).
GameObject* Glow(const std::string& name, Transform* button, Vector2 size, const Color& color) {
    GameObject* glow = ui::CreateUIObject(name, button, {size.x + 36, size.y + 36}, {});
    glow->transform()->SetSiblingIndex(0);
    AddShape(glow, Shape::Kind::RoundedRect, {color.r, color.g, color.b, 0.35f}, 8, color)->raycastTarget =
        false;
    glow->AddComponent<ui::CanvasGroup>()->SetAlpha(0);
    return glow;
}

// The gain ("+1", or "MAX" at a full stock) and use ("-1") marks of a stock counter over its button.
void CounterMarks(StockCounterCtl* counter, Transform* button) {
    ui::Text* gain = Label("getAnimator", button, {150, 70}, {0, 130}, "+1", 52, kGreen);
    auto controller = std::make_shared<engine::AnimatorController>("StockGain");
    controller->AddParameter("RegBall", engine::AnimatorControllerParameterType::Int);
    auto show = [](const char* text, Color color) {
        return [text, color](engine::Animator& animator) {
            if (auto* label = animator.GetComponent<ui::Text>()) {
                label->SetText(text);
                label->SetColor(color);
            }
            animator.transform()->SetLocalScale(engine::Vector3::one * 0.5f);
            engine::TweenScale(animator.transform(), 1, 0.3f)->SetEase(engine::Ease::OutBack);
        };
    };
    controller->AddState("Idle", 1, true);
    controller->AddState("NotFull", 1, true).OnEnter(show("+1", kGreen));
    controller->AddState("Full", 1, true).OnEnter(show("MAX", kGold));
    controller->AddAnyStateTransition("NotFull").Equals("RegBall", 1).CanTransitionToSelf(false);
    controller->AddAnyStateTransition("Full").Equals("RegBall", 2).CanTransitionToSelf(false);
    controller->AddAnyStateTransition("Idle").Equals("RegBall", 0).CanTransitionToSelf(false);
    auto* gainAnimator = gain->gameObject()->AddComponent<engine::Animator>();
    gainAnimator->SetRuntimeAnimatorController(controller);
    gain->gameObject()->SetActive(false);
    counter->getAnimator = gainAnimator;

    ui::Text* use = Label("useAnimator", button, {150, 70}, {0, 130}, "-1", 52, kRed);
    auto used = std::make_shared<engine::AnimatorController>("StockUse");
    used->AddState("Use", 1).OnEnter([](engine::Animator& animator) {
        animator.transform()->SetLocalPosition({0, 110, 0});
        engine::TweenLocalMoveY(animator.transform(), 150, 0.8f);
    });
    auto* useAnimator = use->gameObject()->AddComponent<engine::Animator>();
    useAnimator->SetRuntimeAnimatorController(used);
    use->gameObject()->SetActive(false);
    counter->useAnimator = useAnimator;
}

void BuildTopFrame(GamePanel* panel, Transform* root) {
    GameObject* top = Panel("TopFrame", root, {1000, 190}, {});
    Anchor(top, kTop, {1000, 190}, {0, -60});
    panel->TopFrame = top;

    ui::Button* settings = MakeButton("btn_function", top->transform(), {140, 140}, {-405, 0}, kButtonBlue,
                                      LocalText("hud_settings"), kSmallLabelSize, true);
    Bind(settings, panel, &GamePanel::OnBtn_Function);
    panel->btn_function = settings;

    GameObject* title = ui::CreateUIObject("stageTitle", top->transform(), {440, 140}, {-10, 0});
    AddShape(title, Shape::Kind::RoundedRect, kDeepNavy, 4, kGold)->raycastTarget = false;
    panel->stageTitle = title;
    panel->text_stage = Label("text_stage", title->transform(), {420, 130}, {}, "", kTitleSize, kGold);

    GameObject* lives = ui::CreateUIObject("HPFrame", top->transform(), {250, 140}, {355, 0});
    GameObject* heart = Icon("Heart", lives->transform(), Shape::Kind::Heart, kRed, {104, 96}, {-58, 0});
    auto* hp = lives->AddComponent<HPFrame>();
    hp->hpIconList.push_back(heart);
    hp->_txtHP = Label("_txtHP", lives->transform(), {130, 120}, {62, 0}, "5", 68);
    // "MissOne": the heart shakes and flashes while the count changes.
    auto controller = std::make_shared<engine::AnimatorController>("HPFrame");
    controller->AddState("Idle", 1, true);
    controller->AddState("MissOne", 0.5f).OnEnter([](engine::Animator& animator) {
        Transform* icon = animator.transform()->Find("Heart");
        if (!icon) return;
        engine::Tweens::KillTarget(icon, true);
        icon->SetLocalScale(engine::Vector3::one * 1.35f);
        engine::TweenScale(icon, 1, 0.45f)->SetEase(engine::Ease::OutElastic);
    });
    controller->AddAnyStateTransition("MissOne").If("MissOne");
    controller->AddTransition("MissOne", "Idle").ExitTime(1);
    auto* animator = lives->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    hp->_anim = animator;
    panel->hpFrame = hp;
}

void BuildAIFrame(GamePanel* panel, Transform* root) {
    GameObject* frame = Container("AIFramePanel", root);
    panel->AIFramePanel = frame;
    GameObject* bar = Panel("DuelBar", frame->transform(), {1000, 190}, {});
    Anchor(bar, kTop, {1000, 190}, {0, -60});
    Ball(bar->transform(), kCyan, 110, {-400, 0});
    Label("You", bar->transform(), {220, 100}, {-250, 0}, LocalText("hud_you"), 56);
    Label("VS", bar->transform(), {200, 120}, {0, 0}, "VS", kTitleSize + 8, kGold);
    Label("Rival", bar->transform(), {220, 100}, {250, 0}, LocalText("hud_rival"), 56);
    Ball(bar->transform(), kRed, 110, {400, 0});

    GameObject* buttons = Panel("AIBtn_CG", frame->transform(), {kBottomWidth, 240}, {});
    Anchor(buttons, kBottom, {kBottomWidth, 240}, {kBottomCentre, 60});
    panel->AIBtn_CG = buttons->AddComponent<ui::CanvasGroup>();
    AidButton power =
        MakeAidButton("btn_power", buttons->transform(), -120, kButtonViolet, LocalText("hud_power_prop"));
    Bind(power.button, panel, &GamePanel::OnBtn_Power);
    GameObject* bolt = Icon("powerIcon", power.icon, Shape::Kind::Star, Color::white, {96, 96}, {});
    panel->powerIcon = bolt->GetComponent<Shape>();
    panel->powerNum = Badge(power.button->transform(), {172, 200}, "1", 64);
    AidButton target = MakeAidButton("btn_switchTarget", buttons->transform(), 120, kButtonTeal,
                                     LocalText("hud_switch_target"));
    Ball(target.icon, kGold, 88, {});
    Label("Swap", target.icon, {88, 88}, {0, 2}, "⇄", 56, kButtonTeal);
    Bind(target.button, panel, &GamePanel::OnBtn_SwitchTargetBall);
    frame->SetActive(false);
}

void BuildComboRow(GamePanel* panel, Transform* root) {
    GameObject* row = ui::CreateUIObject("ComboRow", root);
    Anchor(row, kTop, {1000, 130}, {0, -270});

    // The combo frame: a badge and the run in digit images.
    GameObject* frame = Panel("GP_Combo", row->transform(), {330, 130}, {-335, 0});
    auto* combo = frame->AddComponent<GP_Combo>();
    GameObject* bg = ui::CreateUIObject("comboBG", frame->transform(), {330, 130}, {});
    combo->comboBG = AddShape(bg, Shape::Kind::RoundedRect, {kGold.r, kGold.g, kGold.b, 0});
    combo->comboBG->raycastTarget = false;
    GameObject* badge = ui::CreateUIObject("img_combo", frame->transform(), {150, 84}, {-80, 0});
    combo->img_combo = badge->AddComponent<ui::Image>();
    combo->img_combo->SetSprite(engine::Sprite::Generated("Textures/HUD/" + LocalText("hud_combo"), 150, 84));
    combo->img_combo->raycastTarget = false;
    GameObject* number = ui::CreateUIObject("text_combo", frame->transform(), {150, 110}, {80, 0});
    combo->text_combo = number->AddComponent<ui::Text>();
    combo->text_combo->SetColor(Color::clear);
    combo->text_combo->raycastTarget = false;
    GameObject* digits = ui::CreateStretchedUIObject("Digits", number->transform());
    auto* layout = digits->AddComponent<ui::HorizontalLayoutGroup>();
    layout->childAlignment = ui::TextAnchor::MiddleCenter;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->spacing = -6;
    auto* imgText = number->AddComponent<ImgText>();
    imgText->container = digits->transform();
    for (int digit = 0; digit < 10; ++digit)
        imgText->spriteList.push_back(
            engine::Sprite::Generated("Textures/ComboNum/" + std::to_string(digit), 64, 100));
    combo->imgText = imgText;
    panel->gp_combo = combo;

    // The gold bar: the coin, the fill of the run and the gold of the next pot.
    GameObject* bar = Panel("ComboRewardCtl", row->transform(), {620, 130}, {190, 0});
    auto* reward = bar->AddComponent<ComboRewardCtl>();
    GameObject* coin = Coin("Coin", bar->transform(), 92, {-250, 0});
    GameObject* track = ui::CreateUIObject("Track", bar->transform(), {330, 40}, {-40, 0});
    AddShape(track, Shape::Kind::RoundedRect, kDeepNavy, 3, kNavyBorder)->SetCornerRadius(20);
    GameObject* fill = ui::CreateUIObject("img_fill", track->transform(), {322, 32}, {});
    reward->img_fill = fill->AddComponent<ui::Image>();
    reward->img_fill->SetColor(kGold);
    reward->img_fill->SetType(ui::Image::Type::Filled);
    reward->img_fill->SetFillMethod(ui::Image::FillMethod::Horizontal);
    reward->img_fill->SetFillAmount(0);
    reward->img_fill->raycastTarget = false;
    reward->text_gold = Label("text_gold", bar->transform(), {170, 110}, {205, 0}, "100", 56, kGold);
    GameObject* flyingCoin = Coin("coin", bar->transform(), 56, {});
    flyingCoin->SetActive(false);
    reward->coin = flyingCoin;
    reward->goldFlyStartPos = reward->text_gold->transform();
    reward->goldFlyEndPos = coin->transform();
    panel->comboRewardCtl = reward;
    panel->goldFlyPos = coin->transform();
}

void BuildModeFrames(GamePanel* panel, Transform* root) {
    GameObject* row = ui::CreateUIObject("ModeFrames", root);
    Anchor(row, kTop, {1000, 120}, {0, -420});

    // Three-star and reward stages: the three stars to win.
    GameObject* normal = Panel("go_normalFrame", row->transform(), {360, 110}, {});
    for (int i = 0; i < 3; ++i)
        Icon("Star" + std::to_string(i + 1), normal->transform(), Shape::Kind::Star, kGold, {86, 82},
             {static_cast<float>(i - 1) * 104, 0});
    normal->SetActive(false);
    panel->go_normalFrame = normal;

    // King of Ring: a star per ring hit.
    GameObject* ring = ui::CreateUIObject("GP_RingFrame", row->transform(), {360, 110}, {});
    auto* ringFrame = ring->AddComponent<GP_RingFrame>();
    engine::Ref<GameObject>* stars[3] = {&ringFrame->g1, &ringFrame->g2, &ringFrame->g3};
    for (int i = 0; i < 3; ++i) {
        GameObject* star = Icon("g" + std::to_string(i + 1), ring->transform(), Shape::Kind::Star, kCyan,
                                {86, 82}, {static_cast<float>(i - 1) * 104, 0});
        star->SetActive(false);
        *stars[i] = star;
    }

    // The lucky-ring stage's frame and its stage info window.
    GameObject* special = Panel("GP_SpecialFrame", row->transform(), {520, 110}, {});
    auto* specialFrame = special->AddComponent<GP_SpecialFrame>();
    GameObject* info = Panel("GP_StageInfoWindow", special->transform(), {520, 110}, {});
    auto* infoWindow = info->AddComponent<GP_StageInfoWindow>();
    infoWindow->cg = info->AddComponent<ui::CanvasGroup>();
    ui::Button* close = MakeButton("btn_close", info->transform(), {500, 100}, {}, kButtonTeal,
                                   LocalText("hud_stage_info"), kSmallLabelSize);
    Bind(close, infoWindow, &GP_StageInfoWindow::OnBtn_Close);
    info->SetActive(false);
    specialFrame->stageInfoWindow = infoWindow;
    special->SetActive(false);
}

void BuildAidButtons(GamePanel* panel, Transform* parent) {
    GameObject* bottom = Panel("BottomFrame", parent, {kBottomWidth, 240}, {});
    Anchor(bottom, kBottom, {kBottomWidth, 240}, {kBottomCentre, 60});
    panel->BottomFrame = bottom;
    const float step = (kBottomWidth - 40) / 4;
    const float first = -1.5f * step;
    const Vector2 size{172, 200};

    AidButton regret = MakeAidButton("btn_regretBall", bottom->transform(), first, kButtonBlue,
                                     LocalText("item_regret_ball"));
    Ball(regret.icon, kIvory, 84, {});
    Label("Back", regret.icon, {84, 84}, {0, 2}, "↺", 64, kButtonBlue);
    Glow("GP_RegretBallEffectCtl", regret.button->transform(), size, kRed)
        ->AddComponent<GP_RegretBallEffectCtl>();
    auto* regretPress = regret.button->gameObject()->AddComponent<GP_RegretBallBtn>();
    Bind(regret.button, regretPress, &GP_RegretBallBtn::OnBtn);
    auto* regretCount = regret.button->gameObject()->AddComponent<RegretBallBtnCtl>();
    regretCount->text_count = Badge(regret.button->transform(), size, "0/0", 150);
    CounterMarks(regretCount, regret.button->transform());
    panel->regretBallBtnCtl = regretCount;
    panel->btn_regretBall = regret.button;

    AidButton line = MakeAidButton("btn_telescope", bottom->transform(), first + step, kButtonTeal,
                                   LocalText("item_telescope"));
    Glow("GP_LineEffectCtl", line.button->transform(), size, kCyan)->AddComponent<GP_LineEffectCtl>();
    auto* linePress = line.button->gameObject()->AddComponent<GP_LineBtn>();
    Bind(line.button, linePress, &GP_LineBtn::OnBtn);
    linePress->text_count = Badge(line.button->transform(), size, "0", 72);
    auto* lineLook = line.button->gameObject()->AddComponent<TelescopeBtnCtl>();
    lineLook->text_count = linePress->text_count;
    // The charges: a row of pips over the icon, the red light behind it.
    auto* charges = line.icon->gameObject()->AddComponent<TelescopeUI>();
    GameObject* red = ui::CreateUIObject("redLight", line.icon, {116, 116}, {});
    charges->redLight = AddShape(red, Shape::Kind::Disc, {1, 0.15f, 0.15f, 0});
    charges->redLight->raycastTarget = false;
    // The lens blinks when no charge is left.
    GameObject* lens = Icon("fristImg", line.icon, Shape::Kind::Disc, Color::white, {70, 70}, {});
    charges->fristImg = lens->GetComponent<Shape>();
    charges->Icon = lens->transform();
    GameObject* pips = ui::CreateUIObject("Charges", line.icon, {150, 24}, {0, -52});
    for (int i = 0; i < 5; ++i) {
        GameObject* pip = Icon("Charge" + std::to_string(i + 1), pips->transform(), Shape::Kind::Disc,
                               Color::white, {22, 22}, {-52 + static_cast<float>(i) * 26, 0});
        pip->SetActive(false);
        charges->imgList.push_back(pip->GetComponent<Shape>());
    }
    panel->telescopeUI = charges;

    AidButton free = MakeAidButton("btn_freeBall", bottom->transform(), first + 2 * step, kButtonViolet,
                                   LocalText("hud_free_ball"));
    Ball(free.icon, kIvory, 84, {});
    Icon("Hand", free.icon, Shape::Kind::Star, kGreen, {46, 46}, {34, -30});
    Bind(free.button, panel, &GamePanel::OnBtn_FreeBall);
    auto* freeCount = free.button->gameObject()->AddComponent<FreeBallBtnCtl>();
    freeCount->text_count = Badge(free.button->transform(), size, "0/1", 120);
    CounterMarks(freeCount, free.button->transform());
    panel->freeBallBtnCtl = freeCount;
    panel->btn_freeBall = free.button;

    AidButton target = MakeAidButton("btn_switchTarget", bottom->transform(), first + 3 * step, kButtonBlue,
                                     LocalText("hud_switch_target"));
    Ball(target.icon, kGold, 84, {});
    Label("Swap", target.icon, {84, 84}, {0, 2}, "⇄", 56, kButtonBlue);
    Bind(target.button, panel, &GamePanel::OnBtn_SwitchTargetBall);
}

void BuildMenuRow(GamePanel* panel, Transform* parent) {
    GameObject* row = ui::CreateUIObject("MenuRow", parent);
    Anchor(row, kBottom, {kBottomWidth, 150}, {kBottomCentre, 320});
    struct Entry {
        const char* name;
        const char* key;
        void (GamePanel::*press)();
        Color color;
    };
    const Entry entries[] = {
        {"btn_shop", "hud_shop", &GamePanel::OnBtn_Shop, kButtonViolet},
        {"btn_cultivate", "hud_cultivate", &GamePanel::OnBtn_Cultivate, kButtonTeal},
        {"btn_cue", "hud_cue", &GamePanel::OnBtn_Cue, kButtonBlue},
        {"btn_bagRewardInfo", "hud_bag_info", &GamePanel::OnBtn_OpenBagRewardInfo, kButtonViolet},
    };
    float x = -kBottomWidth / 2 + 70;
    for (const Entry& entry : entries) {
        ui::Button* button = MakeButton(entry.name, row->transform(), {130, 130}, {x, 0}, entry.color,
                                        LocalText(entry.key), kSmallLabelSize, true);
        Bind(button, panel, entry.press);
        x += 150;
    }

    // The spin pad: the cue ball with its hit-point dots.
    GameObject* pad = Icon("rect_AimingPoint", row->transform(), Shape::Kind::Disc, kIvory, {140, 140},
                           {kBottomWidth / 2 - 80, 0});
    panel->rect_AimingPoint = ui::RectOf(pad);
    GameObject* dot = Icon("rect_redPoint", pad->transform(), Shape::Kind::Disc, kRed, {30, 30}, {});
    panel->rect_redPoint = ui::RectOf(dot);
    GameObject* ring = ui::CreateUIObject("rect_redPoint3", pad->transform(), {44, 44}, {});
    AddShape(ring, Shape::Kind::Disc, Color::clear, 4, kRed)->raycastTarget = false;
    panel->rect_redPoint3 = ui::RectOf(ring);
}

void BuildHints(GamePanel* panel, Transform* root) {
    // The power readout beside the slider's top.
    GameObject* power = Panel("cg_powerValue", root, {250, 120}, {});
    Anchor(power, kBottomRight, {250, 120}, {-260, 960});
    panel->cg_powerValue = power->AddComponent<ui::CanvasGroup>();
    panel->cg_powerValue->SetAlpha(0);
    panel->cg_powerValue->blocksRaycasts = false;
    panel->text_powerValue = Label("text_powerValue", power->transform(), {240, 110}, {}, "0%", 72, kGold);

    // The cushion hint for beginners, above the menus.
    GameObject* box = Panel("HintBox", root, {720, 100}, {});
    Anchor(box, kBottom, {720, 100}, {kBottomCentre, 490});
    panel->msg = Label("msg", box->transform(), {700, 90}, {}, "", 44, kCyan);
    panel->msg->SetSupportRichText(true);
    box->SetActive(false);

    ui::Button* slow = MakeButton("Slow_Btn", root, {150, 150}, {}, kButtonViolet, LocalText("hud_slow"),
                                  kSmallLabelSize, true);
    Anchor(slow->gameObject(), kBottomLeft, {150, 150}, {40, 490});
    Bind(slow, panel, &GamePanel::OnSlow_OnClick);
    panel->Slow_Btn = slow->gameObject();
    slow->gameObject()->SetActive(false);
}

}  // namespace

GameObject* HudTemplates::BuildGamePanel() {
    GameObject* root = ui::CreateUIObject("GamePanel");
    ui::StretchToParent(ui::RectOf(root));
    auto* panel = root->AddComponent<GamePanel>();
    panel->cg = root->AddComponent<ui::CanvasGroup>();
    Transform* t = root->transform();

    // Above every other part: the free-ball placement dims the screen with it.
    GameObject* mask = Container("topRightLeftBottomMask", t);
    AddShape(mask, Shape::Kind::RoundedRect, {0, 0, 0, 0.35f})->SetCornerRadius(0);
    mask->SetActive(false);
    panel->topRightLeftBottomMask = mask;

    BuildTopFrame(panel, t);
    BuildAIFrame(panel, t);
    BuildComboRow(panel, t);
    BuildModeFrames(panel, t);

    GameObject* hidden = Container("cg_3DHideFrame", t);
    panel->cg_3DHideFrame = hidden->AddComponent<ui::CanvasGroup>();
    BuildAidButtons(panel, hidden->transform());
    BuildMenuRow(panel, hidden->transform());

    // The power slider's frame at the right edge, within the thumb's reach.
    GameObject* common = ui::CreateUIObject("CommonFrame", t);
    Anchor(common, kBottomRight, {180, 1000}, {-50, 60});
    common->AddComponent<GP_CommonFrame>();
    if (auto slider = engine::Resources::Load<GameObject>(CueTemplatePaths::PowerSlot)) {
        GameObject* power = engine::Instantiate(slider.get(), common->transform());
        ui::StretchToParent(ui::RectOf(power));
        panel->powerSlotCtl = power->GetComponent<PowerSlotCtl>();
    }

    BuildHints(panel, t);
    return root;
}

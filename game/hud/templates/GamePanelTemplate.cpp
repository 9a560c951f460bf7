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
#include "table/point/AimingPointCtl.h"
#include "table/point/PointOperate.h"
#include "table/touch/TouchTemplates.h"
#include "ui/widgets/UIOperateSwitch.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
namespace ui = engine::ui;
using namespace HudLook;

namespace {

// Anchor points of the canvas.
const Vector2 kTop{0.5f, 1};
// x runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top. Offsets
// from a top anchor are therefore negative to go down, and those from the right anchor negative to
// go inwards.
const Vector2 kBottom{0.5f, 0};
const Vector2 kBottomLeft{0, 0};
const Vector2 kBottomRight{1, 0};
const Vector2 kTopLeft{0, 1};
// The cue ball's colour for the drawn balls.
const Color kIvory{0.96f, 0.94f, 0.86f, 1};
// Badges and glows are placed from this same constant, so a change of size carries them along. The
// row spacing in BuildAidButtons does not depend on it and has to be checked by hand.
const Vector2 kAidSize{170, 196};

// Fills its parent, so a part anchored inside it lands where it would under the parent itself.
// This lets a group of parts be hidden or faded together without moving them.
GameObject* Container(const std::string& name, Transform* parent) {
    return ui::CreateStretchedUIObject(name, parent);
}

// T is deduced from both the target and the member, so they have to name the same class. A handler
// that the target's class only inherits does not compile here without a cast.
template <typename T>
void Bind(ui::Button* button, T* target, void (T::*member)()) {
    button->onClick.AddPersistentListener(target, member);
}

// A count badge in a button's upper right corner.
ui::Text* Badge(Transform* button, Vector2 buttonSize, const std::string& content, float width = 96) {
    // The offsets let the badge stand 14 out at the right and at the top, whatever its width. For
    // a 170 by 196 button and width 96, x is 85 - 48 + 14 = 51, so it ends at 99 against the
    // button's 85. A wider badge grows to the left.
    GameObject* badge = ui::CreateUIObject("Badge", button, {width, 56},
                                           {buttonSize.x / 2 - width / 2 + 14, buttonSize.y / 2 - 14});
    AddShape(badge, Kind::RoundedRect, UITheme::NavyDeep, 3, UITheme::Gold)->raycastTarget = false;
    ui::Text* text = Label("text_count", badge->transform(), {width, 56}, {}, content, 36, UITheme::Gold);
    // Ties the text to the badge's rect, so that it follows if the badge is resized later.
    ui::StretchToParent(ui::RectOf(text->gameObject()));
    return text;
}

// An aid button: an accent panel with its drawn icon above its label.
struct AidButton {
    // Callers need both: badges, glows and components go on the button, while the drawn picture
    // goes under the icon.
    ui::Button* button;
    Transform* icon;
};

AidButton MakeAidButton(const std::string& name, Transform* parent, float x, const Color& fill,
                        const std::string& label) {
    const Vector2 size = kAidSize;
    // The built-in caption is left empty because the label gets its own place below. It covers y
    // -90 to -34 and the 100 high icon -28 to 72, so they stay 6 apart.
    ui::Button* button = MakeButton(name, parent, size, {x, 0}, fill, "");
    Label("Label", button->transform(), {size.x, 56}, {0, -62}, label, 36);
    GameObject* icon = ui::CreateUIObject("Icon", button->transform(), {100, 100}, {0, 22});
    return {button, icon->transform()};
}

// A drawn ball for the aid icons.
void Ball(Transform* parent, const Color& color, float size, Vector2 at) {
    // All drawn balls carry the same object name. The duel bar has two of them, so a search by
    // name cannot tell them apart.
    Icon("Ball", parent, Kind::Disc, color, {size, size}, at);
}

// A glow that sits behind a button face (its canvas group is switched by the glow controls).
GameObject* Glow(const std::string& name, Transform* button, Vector2 size, const Color& color) {
    // The glow is 36 larger than the button both ways, which leaves a rim of 18 on each side. As
    // first child it is drawn before the icon and the label.
    GameObject* glow = ui::CreateUIObject(name, button, {size.x + 36, size.y + 36}, {});
    glow->transform()->SetSiblingIndex(0);
    AddShape(glow, Kind::RoundedRect, {color.r, color.g, color.b, 0.35f}, 8, color)->raycastTarget = false;
    // The group is put on here, before the caller adds its glow control to the returned object,
    // and alpha 0 keeps the glow dark until then.
    glow->AddComponent<ui::CanvasGroup>()->SetAlpha(0);
    return glow;
}

// The gain ("+1", or "MAX" at a full stock) and use ("-1") marks of a stock counter over its button.
void CounterMarks(StockCounterCtl* counter, Transform* button) {
    // Both marks sit at the same place, 130 above the button's middle, and both start inactive.
    // Each has its animator on the label object itself, so the object has to be switched on before
    // its state can play.
    ui::Text* gain = Label("getAnimator", button, {150, 70}, {0, 130}, "+1", 52, UITheme::Green);
    auto controller = std::make_shared<engine::AnimatorController>("StockGain");
    controller->AddParameter("RegBall", engine::AnimatorControllerParameterType::Int);
    // Builds the entry action for a mark. The text is kept as a bare pointer, so only literals or
    // other strings that last as long as the controller may be passed.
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
    controller->AddState("NotFull", 1, true).OnEnter(show("+1", UITheme::Green));
    controller->AddState("Full", 1, true).OnEnter(show("MAX", UITheme::Gold));
    // RegBall picks the state: 0 is idle, 1 the "+1" and 2 the "MAX". The value stays set after
    // the change, so without CanTransitionToSelf(false) the state would be entered again and again
    // and the pop would keep starting over.
    controller->AddAnyStateTransition("NotFull").Equals("RegBall", 1).CanTransitionToSelf(false);
    controller->AddAnyStateTransition("Full").Equals("RegBall", 2).CanTransitionToSelf(false);
    controller->AddAnyStateTransition("Idle").Equals("RegBall", 0).CanTransitionToSelf(false);
    auto* gainAnimator = gain->gameObject()->AddComponent<engine::Animator>();
    gainAnimator->SetRuntimeAnimatorController(controller);
    gain->gameObject()->SetActive(false);
    counter->getAnimator = gainAnimator;

    ui::Text* use = Label("useAnimator", button, {150, 70}, {0, 130}, "-1", 52, UITheme::Red);
    auto used = std::make_shared<engine::AnimatorController>("StockUse");
    used->AddState("Use", 1).OnEnter([](engine::Animator& animator) {
        // Put back to 110 on each entry, so a second use rises from the start again and not from
        // 150, where the last one ended.
        animator.transform()->SetLocalPosition({0, 110, 0});
        engine::TweenLocalMoveY(animator.transform(), 150, 0.8f);
    });
    auto* useAnimator = use->gameObject()->AddComponent<engine::Animator>();
    useAnimator->SetRuntimeAnimatorController(used);
    use->gameObject()->SetActive(false);
    counter->useAnimator = useAnimator;
}

// The top band (above the table): the settings button at the left, then row A with the stage
// label, the lives and the combo frame, and row B with the combo gold bar.
constexpr float kRowLeft = -360;
// Both rows lie between kRowLeft and this edge, 860 in all. On row A the top frame takes -360 to
// 180 and the combo frame 200 to 500, which leaves a gap of 20.
constexpr float kRowRight = 500;
constexpr float kRowA = -60;
// 96 below row A with rows 88 high, so the two stay 8 apart. A change of kRowHeight needs this
// value moved too.
constexpr float kRowB = -156;
constexpr float kRowHeight = 88;

void BuildTopFrame(GamePanel* panel, Transform* root) {
    ui::Button* settings =
        MakeButton("btn_function", root, {120, 120}, {}, kButtonBlue, LocalText("hud_settings"), 34, true);
    // Anchor sets the final place, which is why MakeButton got an empty position. The panels below
    // are made the same way.
    Anchor(settings->gameObject(), kTopLeft, {120, 120}, {40, -60});
    Bind(settings, panel, &GamePanel::OnBtn_Function);
    panel->btn_function = settings;

    const float width = 540;
    GameObject* top = Panel("TopFrame", root, {width, kRowHeight}, {});
    // Anchor takes the middle of the row, so half the width is added to the left edge: -360 + 270
    // = -90.
    Anchor(top, kTop, {width, kRowHeight}, {kRowLeft + width / 2, kRowA});
    panel->TopFrame = top;

    // The title covers x -260 to 50 and the lives 60 to 260, inside the frame's half width of 270.
    GameObject* title = ui::CreateUIObject("stageTitle", top->transform(), {310, 72}, {-105, 0});
    AddShape(title, Kind::RoundedRect, UITheme::NavyDeep, 3, UITheme::Gold)->raycastTarget = false;
    panel->stageTitle = title;
    panel->text_stage = Label("text_stage", title->transform(), {300, 70}, {}, "", 50, UITheme::Gold);

    GameObject* lives = ui::CreateUIObject("HPFrame", top->transform(), {200, kRowHeight}, {160, 0});
    GameObject* heart = Icon("Heart", lives->transform(), Kind::Heart, UITheme::Red, {70, 64}, {-45, 0});
    auto* hp = lives->AddComponent<HPFrame>();
    // One heart stands for all lives; the figure beside it carries the count.
    hp->hpIconList.push_back(heart);
    hp->_txtHP = Label("_txtHP", lives->transform(), {100, 80}, {40, 0}, "5", 56);
    // "MissOne": the heart swells and settles while the count changes.
    auto controller = std::make_shared<engine::AnimatorController>("HPFrame");
    controller->AddState("Idle", 1, true);
    controller->AddState("MissOne", 0.5f).OnEnter([](engine::Animator& animator) {
        Transform* icon = animator.transform()->Find("Heart");
        if (!icon) return;
        // Ends a swell still running before the scale is set again. Otherwise two misses within
        // 0.45 s would leave two tweens pulling at the same heart.
        engine::Tweens::KillTarget(icon, true);
        icon->SetLocalScale(engine::Vector3::one * 1.35f);
        engine::TweenScale(icon, 1, 0.45f)->SetEase(engine::Ease::OutElastic);
    });
    controller->AddAnyStateTransition("MissOne").If("MissOne");
    // The state lasts 0.5 s, a little longer than the heart's 0.45 s, so the heart has settled
    // before "Idle" is entered.
    controller->AddTransition("MissOne", "Idle").ExitTime(1);
    auto* animator = lives->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    hp->_anim = animator;
    panel->hpFrame = hp;
}

void BuildAIFrame(GamePanel* panel, Transform* root) {
    GameObject* frame = Container("AIFramePanel", root);
    panel->AIFramePanel = frame;
    const float width = 540;
    GameObject* bar = Panel("DuelBar", frame->transform(), {width, kRowHeight}, {});
    // Exactly the place and size of the top frame, so the two are alternatives: whoever shows this
    // frame has to hide the other.
    Anchor(bar, kTop, {width, kRowHeight}, {kRowLeft + width / 2, kRowA});
    Ball(bar->transform(), UITheme::Cyan, 60, {-230, 0});
    Label("You", bar->transform(), {140, 70}, {-140, 0}, LocalText("hud_you"), 46);
    Label("VS", bar->transform(), {120, 80}, {0, 0}, "VS", 56, UITheme::Gold);
    Label("Rival", bar->transform(), {140, 70}, {140, 0}, LocalText("hud_rival"), 46);
    Ball(bar->transform(), UITheme::Red, 60, {230, 0});

    const float buttonsWidth = 440;
    GameObject* buttons = Panel("AIBtn_CG", frame->transform(), {buttonsWidth, 220}, {});
    // Starts at the same left edge and height as the bottom frame's aid buttons, -500 and 60, so
    // these two bands are alternatives as well.
    Anchor(buttons, kBottom, {buttonsWidth, 220}, {-500 + buttonsWidth / 2, 60});
    buttons->AddComponent<UIOperateSwitch>();
    panel->AIBtn_CG = buttons->AddComponent<ui::CanvasGroup>();
    AidButton power =
        MakeAidButton("btn_power", buttons->transform(), -100, kButtonViolet, LocalText("hud_power_prop"));
    Bind(power.button, panel, &GamePanel::OnBtn_Power);
    GameObject* bolt = Icon("powerIcon", power.icon, Kind::Star, Color::white, {90, 90}, {});
    panel->powerIcon = bolt->GetComponent<engine::ui::ShapeGraphic>();
    panel->powerNum = Badge(power.button->transform(), kAidSize, "1", 64);
    AidButton target = MakeAidButton("btn_switchTarget", buttons->transform(), 100, kButtonTeal,
                                     LocalText("hud_switch_target"));
    Ball(target.icon, UITheme::Gold, 84, {});
    // The arrows have the button's own colour and so look cut out of the gold ball. Keep the two
    // in step when the button is recoloured.
    Label("Swap", target.icon, {84, 84}, {0, 2}, "⇄", 56, kButtonTeal);
    Bind(target.button, panel, &GamePanel::OnBtn_SwitchTargetBall);
    // Hidden last, once its parts are built and bound; the panel shows it through AIFramePanel.
    frame->SetActive(false);
}

void BuildComboRow(GamePanel* panel, Transform* root) {
    // The combo frame at the end of row A: a badge and the run in digit images.
    const float comboWidth = 300;
    GameObject* frame = Panel("GP_Combo", root, {comboWidth, kRowHeight}, {});
    Anchor(frame, kTop, {comboWidth, kRowHeight}, {kRowRight - comboWidth / 2, kRowA});
    auto* combo = frame->AddComponent<GP_Combo>();
    GameObject* bg = ui::CreateUIObject("comboBG", frame->transform(), {comboWidth, kRowHeight}, {});
    // Gold at alpha 0, so the background is there but unseen until its alpha is raised.
    combo->comboBG = AddShape(bg, Kind::RoundedRect, {UITheme::Gold.r, UITheme::Gold.g, UITheme::Gold.b, 0});
    combo->comboBG->raycastTarget = false;
    GameObject* badge = ui::CreateUIObject("img_combo", frame->transform(), {130, 64}, {-70, 0});
    combo->img_combo = badge->AddComponent<ui::Image>();
    // The localised word is part of the sprite's name, so the badge changes with the language as a
    // picture and not as a text.
    combo->img_combo->SetSprite(engine::Sprite::Generated("Textures/HUD/" + LocalText("hud_combo"), 130, 64));
    combo->img_combo->raycastTarget = false;
    GameObject* number = ui::CreateUIObject("text_combo", frame->transform(), {130, 80}, {75, 0});
    combo->text_combo = number->AddComponent<ui::Text>();
    // The text stays invisible on purpose: the run is shown by the digit images under it.
    combo->text_combo->SetColor(Color::clear);
    combo->text_combo->raycastTarget = false;
    GameObject* digits = ui::CreateStretchedUIObject("Digits", number->transform());
    auto* layout = digits->AddComponent<ui::HorizontalLayoutGroup>();
    layout->childAlignment = ui::TextAnchor::MiddleCenter;
    // The layout only places the digits; it neither sizes nor spreads them, so they keep their 50
    // by 78. With a spacing of -6 two digits take 94 of the 130 wide box.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->spacing = -6;
    auto* imgText = number->AddComponent<ImgText>();
    imgText->container = digits->transform();
    // The index in spriteList is the digit it shows, so the sprites have to go in from 0 to 9.
    for (int digit = 0; digit < 10; ++digit)
        imgText->spriteList.push_back(
            engine::Sprite::Generated("Textures/ComboNum/" + std::to_string(digit), 50, 78));
    combo->imgText = imgText;
    panel->gp_combo = combo;

    // Row B: the gold bar with its coin, the fill of the run and the gold of the next pot.
    const float width = kRowRight - kRowLeft;
    GameObject* bar = Panel("ComboRewardCtl", root, {width, kRowHeight}, {});
    Anchor(bar, kTop, {width, kRowHeight}, {kRowLeft + width / 2, kRowB});
    auto* reward = bar->AddComponent<ComboRewardCtl>();
    // Seen from the bar's middle the coin covers -414 to -346, the track -320 to 240 and the gold
    // figure 265 to 415, within a half width of 430.
    GameObject* coin = Coin("Coin", bar->transform(), 68, {-width / 2 + 50, 0});
    GameObject* track = ui::CreateUIObject("Track", bar->transform(), {560, 34}, {-40, 0});
    AddShape(track, Kind::RoundedRect, UITheme::NavyDeep, 3, UITheme::PanelBorder)->SetCornerRadius(17);
    GameObject* fill = ui::CreateUIObject("img_fill", track->transform(), {552, 26}, {});
    reward->img_fill = fill->AddComponent<ui::Image>();
    reward->img_fill->SetColor(UITheme::Gold);
    reward->img_fill->SetType(ui::Image::Type::Filled);
    reward->img_fill->SetFillMethod(ui::Image::FillMethod::Horizontal);
    // A filled image shows the share given here, so the bar starts empty. The fill is 8 smaller
    // than its track both ways and leaves a margin of 4.
    reward->img_fill->SetFillAmount(0);
    reward->img_fill->raycastTarget = false;
    reward->text_gold =
        Label("text_gold", bar->transform(), {150, 80}, {width / 2 - 90, 0}, "100", 50, UITheme::Gold);
    // Not the standing coin above, whose name differs only in its capital letter. This one stays
    // off until it flies from the gold figure to the standing coin, and as the last child it is
    // drawn over the bar.
    GameObject* flyingCoin = Coin("coin", bar->transform(), 48, {});
    flyingCoin->SetActive(false);
    reward->coin = flyingCoin;
    reward->goldFlyStartPos = reward->text_gold->transform();
    reward->goldFlyEndPos = coin->transform();
    panel->comboRewardCtl = reward;
    panel->goldFlyPos = coin->transform();
}

void BuildModeFrames(GamePanel* panel, Transform* root) {
    // Over the table's top rail, which has no pocket in its middle.
    GameObject* row = ui::CreateUIObject("ModeFrames", root);
    // Row B ends at 156 + 88 = 244 below the top, so this row begins 6 under it. The mode frames
    // share its middle, and no more than one should show at a time.
    Anchor(row, kTop, {360, 64}, {0, -250});

    // Three-star and reward stages: the three stars to win.
    GameObject* normal = Panel("go_normalFrame", row->transform(), {230, 64}, {});
    for (int i = 0; i < 3; ++i)
        Icon("Star" + std::to_string(i + 1), normal->transform(), Kind::Star, UITheme::Gold, {54, 52},
             {static_cast<float>(i - 1) * 66, 0});
    normal->SetActive(false);
    panel->go_normalFrame = normal;

    // King of Ring: a star per ring hit.
    GameObject* ring = ui::CreateUIObject("GP_RingFrame", row->transform(), {230, 64}, {});
    auto* ringFrame = ring->AddComponent<GP_RingFrame>();
    // Pointers to the three fields let one loop build the stars and fill g1 to g3. The frame
    // itself stays active; it has no panel of its own, so with its stars off nothing is seen.
    engine::Ref<GameObject>* stars[3] = {&ringFrame->g1, &ringFrame->g2, &ringFrame->g3};
    for (int i = 0; i < 3; ++i) {
        GameObject* star = Icon("g" + std::to_string(i + 1), ring->transform(), Kind::Star, UITheme::Cyan,
                                {54, 52}, {static_cast<float>(i - 1) * 66, 0});
        star->SetActive(false);
        *stars[i] = star;
    }

    // The lucky-ring stage's frame and its stage info window.
    GameObject* special = Panel("GP_SpecialFrame", row->transform(), {360, 64}, {});
    auto* specialFrame = special->AddComponent<GP_SpecialFrame>();
    // The info window is a child of the special frame, so both have to be active for it to show.
    // Both start switched off.
    GameObject* info = Panel("GP_StageInfoWindow", special->transform(), {360, 64}, {});
    auto* infoWindow = info->AddComponent<GP_StageInfoWindow>();
    infoWindow->cg = info->AddComponent<ui::CanvasGroup>();
    ui::Button* close = MakeButton("btn_close", info->transform(), {340, 120}, {}, kButtonTeal,
                                   LocalText("hud_stage_info"), kSmallLabelSize);
    // The press goes to the window itself, not to the panel as with most buttons here.
    Bind(close, infoWindow, &GP_StageInfoWindow::OnBtn_Close);
    info->SetActive(false);
    specialFrame->stageInfoWindow = infoWindow;
    special->SetActive(false);
}

// The bottom band (below the table): the aid buttons, then the spin pad at the right.
void BuildAidButtons(GamePanel* panel, Transform* parent) {
    const float width = 780;
    GameObject* bottom = Panel("BottomFrame", parent, {width, 220}, {});
    Anchor(bottom, kBottom, {width, 220}, {-500 + width / 2, 60});
    // Left-handed play swaps the aid buttons and the spin pad about the middle.
    bottom->AddComponent<UIOperateSwitch>();
    panel->BottomFrame = bottom;
    // (780 - 40) / 4 = 185 for each of the four buttons, so 170 wide buttons stay 15 apart.
    const float step = (width - 40) / 4;
    // One and a half steps left of the middle, -277.5; the others follow at -92.5, 92.5 and 277.5.
    // The outer edges reach 362.5, within the half width of 390.
    const float first = -1.5f * step;

    AidButton regret = MakeAidButton("btn_regretBall", bottom->transform(), first, kButtonBlue,
                                     LocalText("item_regret_ball"));
    Ball(regret.icon, kIvory, 80, {});
    Label("Back", regret.icon, {80, 80}, {0, 2}, "↺", 60, kButtonBlue);
    Glow("GP_RegretBallEffectCtl", regret.button->transform(), kAidSize, UITheme::Red)
        ->AddComponent<GP_RegretBallEffectCtl>();
    // The button carries two components: this one takes the press, and RegretBallBtnCtl below
    // keeps the count and its marks.
    auto* regretPress = regret.button->gameObject()->AddComponent<GP_RegretBallBtn>();
    Bind(regret.button, regretPress, &GP_RegretBallBtn::OnBtn);
    auto* regretCount = regret.button->gameObject()->AddComponent<RegretBallBtnCtl>();
    regretCount->text_count = Badge(regret.button->transform(), kAidSize, "0/0", 140);
    CounterMarks(regretCount, regret.button->transform());
    panel->regretBallBtnCtl = regretCount;
    panel->btn_regretBall = regret.button;

    AidButton line = MakeAidButton("btn_telescope", bottom->transform(), first + step, kButtonTeal,
                                   LocalText("item_telescope"));
    Glow("GP_LineEffectCtl", line.button->transform(), kAidSize, UITheme::Cyan)
        ->AddComponent<GP_LineEffectCtl>();
    auto* linePress = line.button->gameObject()->AddComponent<GP_LineBtn>();
    Bind(line.button, linePress, &GP_LineBtn::OnBtn);
    linePress->text_count = Badge(line.button->transform(), kAidSize, "0", 72);
    auto* lineLook = line.button->gameObject()->AddComponent<TelescopeBtnCtl>();
    // Both components hold the same badge text, so what one writes to it the other sees.
    lineLook->text_count = linePress->text_count;
    // The charges: a row of pips under the lens, the red light behind it.
    auto* charges = line.icon->gameObject()->AddComponent<TelescopeUI>();
    // Made before the lens and wider than it, 110 against 66, so once its alpha is raised it shows
    // as a red rim around the lens.
    GameObject* red = ui::CreateUIObject("redLight", line.icon, {110, 110}, {});
    charges->redLight = AddShape(red, Kind::Disc, {1, 0.15f, 0.15f, 0});
    charges->redLight->raycastTarget = false;
    // The lens blinks when no charge is left.
    GameObject* lens = Icon("fristImg", line.icon, Kind::Disc, Color::white, {66, 66}, {0, 6});
    charges->fristImg = lens->GetComponent<engine::ui::ShapeGraphic>();
    // The field Icon takes the lens, not the button's icon object that holds the lens, the light
    // and the pips.
    charges->Icon = lens->transform();
    GameObject* pips = ui::CreateUIObject("Charges", line.icon, {150, 24}, {0, -44});
    // The pips stand at -48, -24, 0, 24 and 48, each 20 wide, so 4 apart. They go into imgList
    // from left to right and start hidden. The list sets the limit: a sixth charge would have no
    // pip.
    for (int i = 0; i < 5; ++i) {
        // No rim: a blink fades the whole charge.
        GameObject* pip = ui::CreateUIObject("Charge" + std::to_string(i + 1), pips->transform(), {20, 20},
                                             {-48 + static_cast<float>(i) * 24, 0});
        AddShape(pip, Kind::Disc, Color::white)->raycastTarget = false;
        pip->SetActive(false);
        charges->imgList.push_back(pip->GetComponent<engine::ui::ShapeGraphic>());
    }
    panel->telescopeUI = charges;

    AidButton free = MakeAidButton("btn_freeBall", bottom->transform(), first + 2 * step, kButtonViolet,
                                   LocalText("hud_free_ball"));
    Ball(free.icon, kIvory, 80, {});
    Icon("Hand", free.icon, Kind::Star, UITheme::Green, {44, 44}, {32, -28});
    Bind(free.button, panel, &GamePanel::OnBtn_FreeBall);
    auto* freeCount = free.button->gameObject()->AddComponent<FreeBallBtnCtl>();
    freeCount->text_count = Badge(free.button->transform(), kAidSize, "0/1", 110);
    CounterMarks(freeCount, free.button->transform());
    panel->freeBallBtnCtl = freeCount;
    panel->btn_freeBall = free.button;

    // The duel buttons hold another button of this name with the same handler, so a search by name
    // from the panel can meet either one.
    AidButton target = MakeAidButton("btn_switchTarget", bottom->transform(), first + 3 * step, kButtonBlue,
                                     LocalText("hud_switch_target"));
    Ball(target.icon, UITheme::Gold, 80, {});
    Label("Swap", target.icon, {80, 80}, {0, 2}, "⇄", 54, kButtonBlue);
    Bind(target.button, panel, &GamePanel::OnBtn_SwitchTargetBall);

    // The spin joystick at the lower right, beside the aid buttons and under the power slider; its
    // knob is the spin pad, the cue ball with its hit-point dots. It changes sides with the aid
    // buttons for left-handed play.
    Transform* knob = parent;
    GameObject* placed = nullptr;
    if (auto source = engine::Resources::Load<GameObject>(TouchTemplatePaths::AimingPoint)) {
        placed = engine::Instantiate(source.get(), parent);
        // Scaled about its bottom edge: 221 across, its top clear of the slider's foot.
        Anchor(placed, kBottom, {260, 260}, {415, 60});
        placed->transform()->SetLocalScale(engine::Vector3::one * 0.85f);
        if (Transform* handle = placed->transform()->Find("Handle")) knob = handle;
    }
    GameObject* pad = Icon("rect_AimingPoint", knob, Kind::Disc, kIvory, {150, 150}, {});
    if (!placed) {
        // Without the joystick the pad takes over its spot: 150 high from 95, its middle is at
        // 170, about where the scaled joystick would have its own (60 + 110.5).
        Anchor(pad, kBottom, {150, 150}, {415, 95});
        placed = pad;
    }
    // Goes on whichever object was placed, so a change of hand moves the whole joystick and not
    // just the pad inside it.
    placed->AddComponent<UIOperateSwitch>();
    panel->rect_AimingPoint = ui::RectOf(pad);
    // Dot and ring are children of the pad, so their positions are counted from its middle and
    // they travel with the knob.
    GameObject* dot = Icon("rect_redPoint", pad->transform(), Kind::Disc, UITheme::Red, {30, 30}, {});
    panel->rect_redPoint = ui::RectOf(dot);
    GameObject* ring = ui::CreateUIObject("rect_redPoint3", pad->transform(), {44, 44}, {});
    AddShape(ring, Kind::Ring, UITheme::Red, 4)->raycastTarget = false;
    panel->rect_redPoint3 = ui::RectOf(ring);
}

// The menu buttons in a column at the left edge, over the rail above the side pocket.
void BuildMenuColumn(GamePanel* panel, Transform* parent) {
    // Keeps the handler as a pointer to a GamePanel member, so one loop can build and bind the
    // whole column. A new button needs only a new row.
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
    // The tops come to -320, -458, -596 and -734; 138 a step leaves 18 between buttons 120 high.
    // The last ends at -854, above the slow-motion button at -1060, which leaves room for one
    // more.
    float y = -320;
    for (const Entry& entry : entries) {
        ui::Button* button =
            MakeButton(entry.name, parent, {120, 120}, {}, entry.color, LocalText(entry.key), 34, true);
        Anchor(button->gameObject(), kTopLeft, {120, 120}, {40, y});
        Bind(button, panel, entry.press);
        y -= 138;
    }
}

// The fine-turn roller stands in the menu buttons' column over the lower half of the left rail,
// across the table from the power slider, below the slow-motion button and clear of the corner
// pocket.
void BuildRoller(Transform* parent) {
    auto source = engine::Resources::Load<GameObject>(TouchTemplatePaths::Roller);
    // Without the template the panel is simply built without a roller.
    if (!source) return;
    GameObject* roller = engine::Instantiate(source.get(), parent);
    // Passes the template's own size through, because Anchor sets size and place together. The 40
    // from the left lines it up with the menu buttons.
    Anchor(roller, kBottomLeft, ui::RectOf(roller)->sizeDelta(), {40, 340});
}

void BuildHints(GamePanel* panel, Transform* root) {
    // The power readout beside the slider's top.
    GameObject* power = Panel("cg_powerValue", root, {220, 100}, {});
    // The slider's frame reaches 148 in from the right edge, so a readout that ends at 170 stays
    // 22 clear of it.
    Anchor(power, kBottomRight, {220, 100}, {-170, 860});
    panel->cg_powerValue = power->AddComponent<ui::CanvasGroup>();
    panel->cg_powerValue->SetAlpha(0);
    panel->cg_powerValue->blocksRaycasts = false;
    panel->text_powerValue =
        Label("text_powerValue", power->transform(), {210, 90}, {}, "0%", 64, UITheme::Gold);

    // The cushion hint for beginners, over the table's bottom rail.
    GameObject* box = Panel("HintBox", root, {640, 84}, {});
    // The aid buttons end at 60 + 220 = 280 and the joystick at 281, so the box starts just above
    // both.
    Anchor(box, kBottom, {640, 84}, {0, 290});
    panel->msg = Label("msg", box->transform(), {620, 76}, {}, "", 42, UITheme::Cyan);
    panel->msg->SetSupportRichText(true);
    // The panel keeps only the text, not the box, so showing a hint means switching on the text's
    // parent as well.
    box->SetActive(false);

    ui::Button* slow =
        MakeButton("Slow_Btn", root, {120, 120}, {}, kButtonViolet, LocalText("hud_slow"), 34, true);
    Anchor(slow->gameObject(), kTopLeft, {120, 120}, {40, -1060});
    Bind(slow, panel, &GamePanel::OnSlow_OnClick);
    panel->Slow_Btn = slow->gameObject();
    slow->gameObject()->SetActive(false);
}

}  // namespace

// The order of the calls is also the drawing order, from the mask at the back to the hit-point
// window at the front. The GamePanel component has to exist first, since the builders store their
// parts in its fields.
GameObject* HudTemplates::BuildGamePanel() {
    GameObject* root = ui::CreateUIObject("GamePanel");
    ui::StretchToParent(ui::RectOf(root));
    auto* panel = root->AddComponent<GamePanel>();
    panel->cg = root->AddComponent<ui::CanvasGroup>();
    Transform* t = root->transform();

    // Under every other part: the free-ball placement dims the screen with it.
    GameObject* mask = Container("topRightLeftBottomMask", t);
    AddShape(mask, Kind::RoundedRect, {0, 0, 0, 0.35f})->SetCornerRadius(0);
    mask->SetActive(false);
    panel->topRightLeftBottomMask = mask;

    BuildTopFrame(panel, t);
    BuildAIFrame(panel, t);
    BuildComboRow(panel, t);
    BuildModeFrames(panel, t);

    // One canvas group covers the aid buttons, the joystick, the menu column and the roller, so
    // they fade or stop taking taps together while the frames at the top stay as they are.
    GameObject* hidden = Container("cg_3DHideFrame", t);
    panel->cg_3DHideFrame = hidden->AddComponent<ui::CanvasGroup>();
    BuildAidButtons(panel, hidden->transform());
    BuildMenuColumn(panel, hidden->transform());
    BuildRoller(hidden->transform());

    // The power slider's frame at the right edge, beside the table's lower half within the thumb's
    // reach; the slider is drawn at 0.6 of its size to stand mostly over the rail.
    GameObject* common = ui::CreateUIObject("CommonFrame", t);
    Anchor(common, kBottomRight, {180, 1000}, {-40, 320});
    // Scales the frame, and the slider inside with it: 180 by 1000 is drawn as 108 by 600. The
    // slider can so be stretched to the full frame below and keep its own proportions.
    common->transform()->SetLocalScale(engine::Vector3::one * 0.6f);
    common->AddComponent<GP_CommonFrame>();
    if (auto slider = engine::Resources::Load<GameObject>(CueTemplatePaths::PowerSlot)) {
        GameObject* power = engine::Instantiate(slider.get(), common->transform());
        ui::StretchToParent(ui::RectOf(power));
        // Stays unset when the slider's template cannot be loaded.
        panel->powerSlotCtl = power->GetComponent<PowerSlotCtl>();
    }

    BuildHints(panel, t);

    // The hit-point window over everything else of the panel, hidden until the joystick opens it.
    if (auto source = engine::Resources::Load<GameObject>(TouchTemplatePaths::PointOperate)) {
        GameObject* window = engine::Instantiate(source.get(), t);
        panel->PointOperate = window->GetComponent<::PointOperate>();
        // Joins the joystick to its window. This has to come after BuildAidButtons, which places
        // the joystick, and the argument true lets the search find it even when it is inactive.
        if (auto* stick = root->GetComponentInChildren<AimingPointCtl>(true))
            stick->pointOperate = window->GetComponent<::PointOperate>();
    }
    return root;
}

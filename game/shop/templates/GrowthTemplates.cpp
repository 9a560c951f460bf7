// The growth window's template with its four frames, the growth button with its red dot, and the
// level-up effect.
#include "core/LocalizationManager.h"
#include "data/config/GameItemConfig.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "shop/growth/CultivateWindow.h"
#include "shop/growth/RedPoint_Cultivate.h"
#include "shop/model/ShopIcons.h"
#include "shop/templates/ShopLook.h"
#include "shop/templates/ShopTemplatePaths.h"
#include "shop/templates/TemplateParts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ShopTemplateParts::Tag;
namespace ui = engine::ui;
namespace look = ShopLook;

namespace {

// Four of these frames stand in the window at y 440, 120, -200 and -520. A step of 320 against a
// height of 300 leaves 20 units between neighbours, so a taller frame needs a wider step in
// BuildCultivateWindow too.
const Vector2 kFrame{960, 300};
// look::Label takes its alignment as a plain int, where a negative value means centred, hence the
// cast here.
constexpr int kLeft = static_cast<int>(ui::TextAnchor::MiddleLeft);

// A frame: a card with the aid's icon and name, an animator for "levelUp", and the level-up effect.
template <typename T>
engine::Transform* Frame(engine::Transform* parent, const std::string& name, float y, int iconItem,
                         const std::string& title, T*& frame) {
    // Panel hands back the inner fill and not the named border, so the frame's component and all
    // its parts sit one level below the object that carries the name.
    GameObject* root = look::Panel(name, parent, kFrame, {0, y}, look::kCard);
    // frame is a reference to the caller's pointer: its type picks T, and the caller gets the new
    // component through it.
    frame = root->AddComponent<T>();
    // The lives' frame plays no animation.
    if constexpr (requires { frame->animator; }) {
        // The requires test is made at compile time for each T, so a frame type without an
        // animator member still compiles and just skips both lines. A type that has animator must
        // have levelUpEffect as well.
        frame->animator = root->AddComponent<engine::Animator>();
        // This is the path that RegisterGrowthTemplates binds to BuildLevelUpEffect.
        frame->levelUpEffect = engine::Templates::Load(ShopTemplatePaths::LevelUpEffect);
    }
    auto* icon = look::Picture("Icon", root->transform(), {170, 170}, {-370, 10});
    // title is a localisation key, looked up both for the picture and for the heading below. The
    // picture's path is made from the item id, so an iconItem of 0 asks for "GameItem/0".
    icon->SetSprite(ShopIcons::Picture("GameItem/" + std::to_string(iconItem), LocalText(title), 170));
    look::Label("Title", root->transform(), {420, 60}, {-60, 100}, LocalText(title), 48, Color::white, kLeft);
    return root->transform();
}

// The price of the next level (its parent is hidden at the top level) and the upgrade button.
void PriceAndButton(engine::Transform* t, engine::Ref<ui::Text>& price, engine::Ref<ui::Button>& button) {
    // Coin and price share this row, so hiding the price's parent takes the coin away with it,
    // while the button hangs from the frame itself and stays.
    GameObject* row = ui::CreateUIObject("GoldRow", t, {300, 80}, {-110, -90});
    look::Coin("Coin", row->transform(), 54, {-120, 0});
    price = look::Label("Gold", row->transform(), {220, 70}, {20, 0}, "", 50, look::kGold, kLeft);
    button = look::Button("LvUp", t, {230, 120}, {330, -80}, look::kGreen, LocalText("Upgrade"), 48);
}

// Builds a frame that shows the present value, an arrow and the next value. T is any frame type
// with the members filled here; a missing one stops the build at compile time.
template <typename T>
T* ArrowFrame(engine::Transform* parent, const std::string& name, float y, int iconItem,
              const std::string& title) {
    T* frame = nullptr;
    engine::Transform* t = Frame(parent, name, y, iconItem, title, frame);
    frame->text_lv = look::Label("Lv", t, {200, 60}, {340, 100}, "", 50, look::kGold);
    frame->text_now = look::Label("Now", t, {200, 64}, {-160, 15}, "", 46, Color::white, kLeft);
    // The Text sits on the named object itself, so its gameObject is the whole arrow and can be
    // switched as one.
    frame->go_arrow = look::Label("Arrow", t, {80, 64}, {-10, 15}, "→", 52, look::kGain)->gameObject();
    frame->text_next = look::Label("Next", t, {240, 64}, {130, 15}, "", 46, Color::white, kLeft);
    // Rich text is turned on for the next value alone, so markup in that string is rendered
    // instead of shown as typed.
    frame->text_next->SetSupportRichText(true);
    frame->go_img = Tag("Up", t, {40, 50}, {270, 15}, look::kGain, "↑", 40);
    PriceAndButton(t, frame->text_gold, frame->btnLvUp);
    return frame;
}

// Shows progress as two bars laid over one track in place of the now and next texts. The bars
// start with no width, and the frame gets their rects to size them.
CW_TelescopeCultivateFrame* TelescopeFrame(engine::Transform* parent, float y) {
    CW_TelescopeCultivateFrame* frame = nullptr;
    engine::Transform* t =
        Frame(parent, "TelescopeFrame", y, GameItemIds::Telescope, "growth_telescope", frame);
    frame->text_TelescopeLv = look::Label("Lv", t, {200, 60}, {340, 100}, "", 50, look::kGold);
    GameObject* track = ui::CreateUIObject("Track", t, {290, 40}, {-15, 15});
    track->AddComponent<ui::Image>()->SetColor({0.04f, 0.07f, 0.14f, 1});
    auto bar = [&](const char* name, const Color& color) {
        GameObject* go = ui::CreateUIObject(name, track->transform());
        // Both anchors and the pivot lie at the middle of the track's left edge, so a bar grows to
        // the right as its width is set. The width starts at 0, and 290 would fill the track.
        ui::RectOf(go)->SetAnchorsAndSize({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 40}, {0, 0});
        auto* image = go->AddComponent<ui::Image>();
        image->SetColor(color);
        image->raycastTarget = false;
        return image;
    };
    // Light is made before Reached, which makes Reached the later sibling in the track. Light is
    // handed over twice, as an image and as a rect; of Reached the frame gets the rect alone.
    frame->img_light_Telescope = bar("Light", look::kCyan);
    frame->rect_Light_Telescope = ui::RectOf(frame->img_light_Telescope->gameObject());
    frame->rect_Cur_Telescope = ui::RectOf(bar("Reached", look::kGold)->gameObject());
    PriceAndButton(t, frame->text_needGold_Telescope, frame->btnLvUp);
    return frame;
}

// Shows the lives as a row of chalks. The frame gets an empty row and one chalk to copy, so no
// chalk stands in the row when the template is built.
CW_HPCultivateFrame* HPFrame(engine::Transform* parent, float y) {
    CW_HPCultivateFrame* frame = nullptr;
    engine::Transform* t = Frame(parent, "HPFrame", y, 0, "growth_hp", frame);
    frame->text_lv = look::Label("Lv", t, {200, 60}, {340, 100}, "", 50, look::kGold);
    GameObject* chalks = ui::CreateUIObject("ChalkFrame", t, {300, 60}, {-10, 15});
    // Moving the pivot to the left edge needs a new position to keep the row in place: centred at
    // -10 and 300 wide, its left edge is at -10 - 150 = -160. From then on a change of width moves
    // only the right edge.
    ui::RectOf(chalks)->SetPivot({0, 0.5f});
    ui::RectOf(chalks)->SetAnchoredPosition({-160, 15});
    chalks->AddComponent<ui::Image>()->SetColor({0.04f, 0.07f, 0.14f, 1});
    auto* row = chalks->AddComponent<ui::HorizontalLayoutGroup>();
    // With width and height not controlled, each chalk keeps its own 52 units. With the spacing of
    // 8, five chalks take 5 * 52 + 4 * 8 = 292 of the row's 300.
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childAlignment = ui::TextAnchor::MiddleCenter;
    row->spacing = 8;
    // chalkFrame and container are the same object, once as the thing to size and once as the
    // parent for the copies.
    frame->chalkFrame = chalks;
    frame->container = chalks->transform();
    // The chalk copied for each life, kept hidden in the frame.
    GameObject* chalk = ui::CreateUIObject("Chalk", t, {52, 52});
    chalk->AddComponent<ui::Image>()->SetColor({0.55f, 0.80f, 1.0f, 1});
    // The chalk's parent is the frame and not the row, so the layout group does not count it among
    // the lives. Being inactive, it also has to be activated in its copies.
    chalk->SetActive(false);
    frame->chalkTemplate = chalk;
    frame->go_addText = look::Label("Add", t, {100, 60}, {240, 15}, "+1", 46, look::kGain)->gameObject();
    PriceAndButton(t, frame->text_needGold, frame->btnLvUp);
    return frame;
}

GameObject* BuildCultivateWindow() {
    GameObject* root = ShopTemplateParts::ScreenRoot("CultivateWindow");
    auto* window = root->AddComponent<CultivateWindow>();
    // No canvas group is added here: the one used must already have come with ScreenRoot.
    window->cg = root->GetComponent<ui::CanvasGroup>();
    look::Backdrop(root->transform(), 0.7f);
    GameObject* panel = look::Panel("Panel", root->transform(), {1000, 1560}, {});
    engine::Transform* t = panel->transform();
    look::Label("Title", t, {500, 100}, {0, 690}, LocalText("Growth"), 72, look::kGold);
    window->btnClose = look::Button("Close", t, {170, 120}, {390, 690}, look::kRed, LocalText("Close"), 46);
    window->regretBallFrame = ArrowFrame<CW_RegretBallCultivateFrame>(
        t, "RegretBallFrame", 440, GameItemIds::RegretBall, "growth_regret_ball");
    window->freeBallFrame =
        ArrowFrame<CW_FreeBallCultivateFrame>(t, "FreeBallFrame", 120, 0, "growth_free_ball");
    window->telescopeFrame = TelescopeFrame(t, -200);
    window->hpFrame = HPFrame(t, -520);
    return root;
}

// The dot is a child of the button, so it moves with it and is placed from its centre. The button
// has no parent yet.
GameObject* BuildCultivateButton() {
    ui::Button* button =
        look::Button("CultivateButton", nullptr, {200, 200}, {}, look::kGreen, LocalText("Growth"), 48);
    GameObject* root = button->gameObject();
    // The button reaches 100 units from its centre and the dot 80 + 24 = 104, so the dot sticks
    // out 4 units over the top right corner.
    GameObject* dot = ui::CreateUIObject("RedPoint", root->transform(), {48, 48}, {80, 80});
    auto* image = dot->AddComponent<ui::Image>();
    image->SetColor(look::kRed);
    image->raycastTarget = false;
    auto* point = dot->AddComponent<RedPoint_Cultivate>();
    // The group is on the dot and not on the button, so fading it leaves the button's own look
    // alone.
    point->cg = dot->AddComponent<ui::CanvasGroup>();
    GameObject* up = ui::CreateUIObject("Up", root->transform(), {36, 70}, {-80, 60});
    auto* arrow = up->AddComponent<ui::RawImage>();
    arrow->SetColor(look::kGain);
    arrow->raycastTarget = false;
    up->SetActive(false);
    return root;
}

// The effect is stretched, so it takes the size of whatever it is put under. Its image takes no
// taps, which keeps the controls below it usable while it shows.
GameObject* BuildLevelUpEffect() {
    GameObject* root = ui::CreateStretchedUIObject("CultivateLevelUp", nullptr);
    auto* image = root->AddComponent<ui::Image>();
    // The colour is rebuilt from its parts because only the alpha differs from the shared gold.
    image->SetColor({look::kGold.r, look::kGold.g, look::kGold.b, 0.35f});
    image->raycastTarget = false;
    look::Label("Text", root->transform(), {400, 90}, {}, "Lv Up!", 64, look::kGold);
    return root;
}

}  // namespace

namespace ShopTemplateParts {

// The effect is registered ahead of the window, whose frames load it by path while they are being
// built.
void RegisterGrowthTemplates() {
    Register(ShopTemplatePaths::LevelUpEffect, BuildLevelUpEffect);
    Register(ShopTemplatePaths::CultivateWindow, BuildCultivateWindow);
    Register(ShopTemplatePaths::CultivateButton, BuildCultivateButton);
}

}  // namespace ShopTemplateParts

/*
 * Builds the condition row, the star effect and the three windows of the hero stage as object
 * trees, and registers each builder under its path. A builder creates the root, adds the component
 * and stores the created parts in the component's fields, so the component needs no search by
 * name. The windows take their row from the registered row template and keep a hidden copy, so
 * that path must be loadable when a window is built. Positions are offsets from the parent's
 * centre.
 */
#include "stages/hero/HeroTemplates.h"

#include <any>
#include <memory>
#include <string>

#include "core/LocalizationManager.h"
#include "economy/templates/EconomyTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/res/Sprite.h"
#include "engine/res/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "hud/report/ReportTemplates.h"
#include "match/MatchHooks.h"
#include "stages/config/BagType.h"
#include "stages/hero/HeroCondInfoWindow.h"
#include "stages/hero/HeroCondSlot.h"
#include "stages/hero/HeroModeFailWindow.h"
#include "stages/hero/HeroModeFunction.h"
#include "stages/hero/HeroReportWindow.h"
#include "stages/hero/WindowParts.h"
#include "ui/UITheme.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::ShapeGraphic;
using WindowParts::Column;
using WindowParts::Keep;
using WindowParts::KeepCopy;
using WindowParts::Row;

namespace {

// The windows size their row columns from this width too, so a change here has to fit their panels
// as well.
constexpr float kRowWidth = 760;
constexpr float kRowHeight = 96;
constexpr float kItemSize = 72;
constexpr int kRowFontSize = 40;
// Sprites are made for ball numbers 0 to 15; a higher number would have no entry in ballSprites.
constexpr int kBallCount = 16;
constexpr int kBagCount = 6;
constexpr float kStarPopTime = 0.3f;

// A condition row: the state star at the left, then the text and pictures in a line.
GameObject* BuildCondSlot() {
    GameObject* root = engine::ui::CreateUIObject("HeroCondSlot", nullptr, {kRowWidth, kRowHeight});
    auto* slot = root->AddComponent<HeroCondSlot>();
    UITheme::Panel("Background", root->transform(), {kRowWidth, kRowHeight}, {}, UITheme::NavyDeep);
    // The star's centre is at -380 + 36 + 12 = -332, which leaves 12 between its left edge and the
    // edge of the row.
    GameObject* state = engine::ui::CreateUIObject("State", root->transform(), {kItemSize, kItemSize},
                                                   {-kRowWidth / 2 + kItemSize / 2 + 12, 0});
    slot->stateImage = state->AddComponent<engine::ui::Image>();
    // The image starts fully transparent, so at first only the star shape shows the state.
    slot->stateImage->SetColor({1, 1, 1, 0});
    slot->stateShape = UITheme::Shape("Star", state->transform(), ShapeGraphic::Shape::Star, UITheme::Grey);
    // Colours and sprites keep the same order, normal, complete, fail, so that one index fits
    // both; reorder them together.
    slot->stateColors = {UITheme::Grey, UITheme::Gold, UITheme::Red};
    slot->stateSprites = {engine::Sprite::Generated("HeroCondNormal"),
                          engine::Sprite::Generated("HeroCondComplete"),
                          engine::Sprite::Generated("HeroCondFail")};
    // The sprites are added in number order, so the position in the list is the ball number.
    for (int number = 0; number < kBallCount; ++number)
        slot->ballSprites.push_back(engine::Sprite::Generated("Ball_" + std::to_string(number)));
    for (int bag = 0; bag < kBagCount; ++bag)
        slot->bagSprites.push_back(engine::Sprite::Generated("Bag_" + std::to_string(bag)));
    // The line is 760 - 72 - 36 = 652 wide and centred at 36 + 12 = 48, so it runs from -278 to
    // 374. It starts 18 to the right of the state star and ends 6 before the row's edge.
    slot->itemContainer =
        Row("Items", root->transform(), {kRowWidth - kItemSize - 36, kRowHeight}, {kItemSize / 2 + 12, 0}, 4);

    GameObject* text = engine::ui::CreateUIObject("TextItem", root->transform(), {10, kItemSize});
    auto* label = text->AddComponent<engine::ui::Text>();
    label->SetFontSize(kRowFontSize);
    label->SetColor(engine::Color::white);
    label->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    // The width of 10 is only a start: the fitter sets it to the width of the text, while the
    // height stays fixed. The line's layout does not control child widths, so the two do not
    // compete.
    text->AddComponent<engine::ui::ContentSizeFitter>()->horizontalFit =
        engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    // The item templates hang under the row's root and not in itemContainer, which keeps them out
    // of the line of visible items.
    slot->textItem = Keep(text, root->transform());
    auto picture = [&](const std::string& name) {
        GameObject* go = engine::ui::CreateUIObject(name, root->transform(), {kItemSize, kItemSize});
        go->AddComponent<engine::ui::Image>();
        return Keep(go, root->transform());
    };
    slot->ballItem = picture("BallItem");
    slot->bagItem = picture("BagItem");
    return root;
}

// The same size as the state star of a row, so that it can cover one exactly.
GameObject* BuildStarEffect() {
    GameObject* root = engine::ui::CreateUIObject("StarEffect", nullptr, {kItemSize, kItemSize});
    UITheme::Shape("Star", root->transform(), ShapeGraphic::Shape::Star, UITheme::Gold);
    return root;
}

GameObject* BuildInfoWindow() {
    // Wide enough for the rows at their scale here (760 x 1.2).
    const Vector2 size{980, 900};
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("HeroCondInfoWindow", size);
    auto* window = frame.root->AddComponent<HeroCondInfoWindow>();
    window->cg = frame.group;
    Transform* at = frame.panel;
    window->title_text =
        UITheme::Label("title_text", at, {800, 100}, {0, 360}, "", UITheme::kTitleSize, UITheme::Cyan);
    // The column is 760 x 1.2 = 912 wide, which leaves 34 on each side of the 980 panel.
    window->rowContainer = Column("Rows", at, {kRowWidth * 1.2f, 520}, {0, 20}, 24);
    window->rowTemplate = KeepCopy(HeroPaths::HeroCondSlot, frame.root->transform());
    window->close_text = UITheme::Label("close_text", at, {800, 70}, {0, -380}, "", 40, UITheme::Grey);
    // The whole window closes on a tap.
    window->btnClose = frame.root->AddComponent<engine::ui::Button>();
    return frame.root;
}

// The star count as the animator shows it: one star lit per star won, each popping in.
std::shared_ptr<engine::AnimatorController> StarCountAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>("HeroStars");
    controller->AddParameter("starCount", engine::AnimatorControllerParameterType::Int);
    controller->AddState("Idle", 1, true);
    // A count of 0 has no transition, so the animator stays in Idle and the stars stay dark. No
    // transition leads out of a Stars state either, so the effect plays once for a window.
    for (int count = 1; count <= 3; ++count) {
        const std::string name = "Stars" + std::to_string(count);
        // The count is captured by value because the callback runs long after the loop variable is
        // gone.
        controller->AddState(name, kStarPopTime).OnEnter([count](engine::Animator& animator) {
            // Stars are lit from the left by child index: a count of 2 lights children 0 and 1.
            // The childCount test guards against a tree with fewer stars.
            for (int i = 0; i < count && i < animator.transform()->childCount(); ++i) {
                Transform* star = animator.transform()->GetChild(i);
                // The child itself is a bare object and its graphic sits one level below, hence
                // the search in children.
                if (auto* shape = star->GetComponentInChildren<ShapeGraphic>())
                    shape->SetColor(UITheme::Gold);
                // Each star jumps to 0.4 of its size and grows back to full size over the same
                // time the state lasts.
                star->SetLocalScale(engine::Vector3::one * 0.4f);
                engine::TweenScale(star, 1.0f, kStarPopTime);
            }
        });
        controller->AddTransition("Idle", name).Equals("starCount", count);
    }
    return controller;
}

GameObject* BuildReportWindow() {
    const Vector2 size{960, 1400};
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("HeroReportWindow", size);
    auto* window = frame.root->AddComponent<HeroReportWindow>();
    window->cg = frame.group;
    Transform* at = frame.panel;
    UITheme::Label("Title", at, {800, 100}, {0, 600}, LocalText("pass condition"), UITheme::kTitleSize,
                   UITheme::Gold);
    // This object carries the animator, and the animation finds the stars as its children 0 to 2.
    // Another child placed before them would shift which stars light up.
    auto* stars = engine::ui::CreateUIObject("Stars", at, {600, 140}, {0, 470});
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x = -150, 0 and 150, with the middle one raised by 20.
        GameObject* star =
            engine::ui::CreateUIObject("Star" + std::to_string(i), stars->transform(), {120, 120},
                                       {(static_cast<float>(i) - 1) * 150, i == 1 ? 20.0f : 0.0f});
        // The dark colour stands for a star not won; the animation recolours the won ones gold.
        UITheme::Shape("Shape", star->transform(), ShapeGraphic::Shape::Star, UITheme::NavyDeep);
    }
    window->animator = stars->AddComponent<engine::Animator>();
    window->animator->SetRuntimeAnimatorController(StarCountAnimation());
    window->rowContainer = Column("Rows", at, {kRowWidth, 360}, {0, 200}, 20);
    window->rowTemplate = KeepCopy(HeroPaths::HeroCondSlot, frame.root->transform());
    window->rewardContainer = Row("Rewards", at, {800, 180}, {0, -150}, 24);
    // If the item template cannot be loaded this is null, and the window then shows no rewards.
    window->rewardTemplate = KeepCopy(EconomyPaths::GameItemSlot, frame.root->transform());
    // Placed 110 above the repeat button and in line with it, because the price belongs to that
    // button.
    window->price_text = UITheme::Label("price_text", at, {400, 70}, {150, -360}, "", 48, UITheme::Gold);
    // Quit, next and return share one height because only one of them is shown at a time; all are
    // built here, and Open picks.
    window->btnQuit = ReportButton("btnQuit", at, {-220, -560}, UITheme::Red, LocalText("Quit"));
    window->btnRepeat =
        ReportButton("btnRepeat", at, {150, -470}, UITheme::ButtonGreen, LocalText("Restart"));
    window->btnNext = ReportButton("btnNext", at, {220, -560}, UITheme::Gold, LocalText("Next"));
    window->btnReturn = ReportButton("btnReturn", at, {0, -560}, UITheme::ButtonGreen, LocalText("Return"));
    return frame.root;
}

// Laid out like the report window but without stars, animator or rewards.
GameObject* BuildFailWindow() {
    const Vector2 size{900, 1100};
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("HeroModeFailWindow", size);
    auto* window = frame.root->AddComponent<HeroModeFailWindow>();
    window->cg = frame.group;
    Transform* at = frame.panel;
    UITheme::Label("Title", at, {800, 100}, {0, 450}, LocalText("Fail"), UITheme::kTitleSize, UITheme::Red);
    window->rowContainer = Column("Rows", at, {kRowWidth, 360}, {0, 150}, 20);
    window->rowTemplate = KeepCopy(HeroPaths::HeroCondSlot, frame.root->transform());
    window->price_text = UITheme::Label("price_text", at, {400, 70}, {150, -250}, "", 48, UITheme::Gold);
    window->btnQuit = ReportButton("btnQuit", at, {-200, -420}, UITheme::Red, LocalText("Quit"));
    window->btnAgain = ReportButton("btnAgain", at, {200, -420}, UITheme::ButtonGreen, LocalText("Restart"));
    return frame.root;
}

}  // namespace

void RegisterHeroTemplates() {
    // The paths are the constants that the KeepCopy calls load, so renaming one in the header
    // keeps both sides together.
    engine::Templates::Register(std::string(HeroPaths::HeroCondSlot), BuildCondSlot);
    engine::Templates::Register(std::string(HeroPaths::StarEffect), BuildStarEffect);
    engine::Templates::Register(std::string(HeroPaths::HeroCondInfoWindow), BuildInfoWindow);
    engine::Templates::Register(std::string(HeroPaths::HeroReportWindow), BuildReportWindow);
    engine::Templates::Register(std::string(HeroPaths::HeroModeFailWindow), BuildFailWindow);
}

void InstallHeroHooks() {
    InstallHeroModeHooks();
}

// The templates of the scripts' own panels: the bag window and its rows, the points and diamonds
// panel of a match, the lobby's main panel and the stage and challenge popups. They carry no
// behaviour; assets/Lua/panels.lua finds their parts by these names and fills them.
#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "shop/templates/ShopLook.h"
#include "shop/templates/ShopTemplatePaths.h"
#include "shop/templates/TemplateParts.h"

using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;
namespace look = ShopLook;

namespace {

constexpr int kLeft = static_cast<int>(ui::TextAnchor::MiddleLeft);
constexpr int kRight = static_cast<int>(ui::TextAnchor::MiddleRight);

// A popup: a dark backdrop and a panel "Panel/Fill" with "Title" and a "Close" button.
GameObject* Popup(const std::string& name, Vector2 size, const std::string& title,
                  engine::Transform*& panel) {
    GameObject* root = ShopTemplateParts::ScreenRoot(name);
    look::Backdrop(root->transform(), 0.6f);
    panel = look::Panel("Panel", root->transform(), size, {})->transform();
    look::Label("Title", panel, {size.x - 360, 100}, {0, size.y / 2 - 90}, title, 72, look::kGold);
    look::Button("Close", panel, {170, 120}, {size.x / 2 - 120, size.y / 2 - 90}, look::kRed,
                 LocalText("Close"), 46);
    return root;
}

GameObject* BuildBagsWindow() {
    engine::Transform* panel = nullptr;
    GameObject* root = Popup("BagsWindow", {920, 1400}, LocalText("Bag"), panel);
    look::ScrollGrid("List", panel, {860, 1160}, {0, -70}, {860, 150}, 1, 16);
    look::Label("Empty", panel, {860, 80}, {0, 0}, LocalText("bag empty"), 48, look::kMuted)
        ->gameObject()
        ->SetActive(false);
    return root;
}

GameObject* BuildBagItem() {
    GameObject* root = ui::CreateUIObject("BagItem", nullptr, {860, 150});
    root->AddComponent<ui::Image>()->SetColor(look::kCard);
    look::Picture("Icon", root->transform(), {120, 120}, {-350, 0});
    look::Label("Name", root->transform(), {420, 70}, {-60, 0}, "", 48, engine::Color::white, kLeft);
    look::Label("Count", root->transform(), {220, 70}, {290, 0}, "", 52, look::kGold, kRight);
    return root;
}

GameObject* BuildPointAndDiamondPanel() {
    // A column in the strip right of the table, below the match panel's top rows (it shows during
    // matches and over the three-star report).
    GameObject* root = ui::CreateUIObject("PointAndDiamondPanel");
    ui::RectOf(root)->SetAnchorsAndSize({1, 1}, {1, 1}, {0.5f, 0.5f}, {118, 270}, {-66, -500});
    GameObject* panel = look::Panel("Panel", root->transform(), {118, 270}, {});
    ShopTemplateParts::Tag("PointsMark", panel->transform(), {96, 48}, {0, 100}, look::kGold,
                           LocalText("Points"), 34);
    look::Label("Points", panel->transform(), {110, 60}, {0, 40}, "", 42, look::kGold);
    look::Gem("Gem", panel->transform(), 48, {0, -35});
    look::Label("Diamonds", panel->transform(), {110, 60}, {0, -95}, "", 42, look::kCyan);
    return root;
}

GameObject* BuildMainPanel() {
    // A column at the lower left edge, above the map's notice band: the first page's path runs
    // through the lower right corner and the middle of the left edge.
    GameObject* root = ui::CreateUIObject("MainPanel");
    ui::RectOf(root)->SetAnchorsAndSize({0, 0}, {0, 0}, {0.5f, 0.5f}, {140, 440}, {90, 460});
    const char* keys[] = {"Bag", "Stages", "Challenge"};
    const engine::Color colors[] = {look::kBlue, look::kGreen, {0.93f, 0.55f, 0.13f, 1}};
    for (int i = 0; i < 3; ++i) {
        look::Button(keys[i], root->transform(), {130, 130}, {0, 150.0f - 150.0f * static_cast<float>(i)},
                     colors[i], LocalText(keys[i]), 42);
    }
    return root;
}

GameObject* BuildStagePanel() {
    engine::Transform* panel = nullptr;
    GameObject* root = Popup("StagePanel", {800, 720}, LocalText("Stages"), panel);
    look::Label("Stage", panel, {700, 100}, {0, 110}, "", 72, look::kGold);
    look::Label("Energy", panel, {700, 70}, {0, 0}, "", 48, look::kGain);
    look::Button("Start", panel, {420, 140}, {0, -200}, look::kGreen, LocalText("Start"), 56);
    return root;
}

GameObject* BuildChallengePanel() {
    engine::Transform* panel = nullptr;
    GameObject* root = Popup("ChallengePanel", {800, 720}, LocalText("Challenge"), panel);
    look::Label("Tickets", panel, {460, 80}, {-90, 60}, "", 56, look::kGold);
    look::Button("More", panel, {220, 120}, {250, 60}, look::kGreen, LocalText("WatchAd"), 44);
    look::Button("Start", panel, {420, 140}, {0, -200}, {0.93f, 0.55f, 0.13f, 1}, LocalText("Challenge"), 56);
    return root;
}

}  // namespace

namespace ShopTemplateParts {

void RegisterScriptPanelTemplates() {
    Register(ShopTemplatePaths::LuaBagsWindow, BuildBagsWindow);
    Register(ShopTemplatePaths::LuaBagItem, BuildBagItem);
    Register(ShopTemplatePaths::LuaPointAndDiamondPanel, BuildPointAndDiamondPanel);
    Register(ShopTemplatePaths::LuaMainPanel, BuildMainPanel);
    Register(ShopTemplatePaths::LuaStagePanel, BuildStagePanel);
    Register(ShopTemplatePaths::LuaChallengePanel, BuildChallengePanel);
}

}  // namespace ShopTemplateParts

/*
 * Draws art from plain shapes for icons whose sprite has no picture. The three Show functions take
 * the same path: clear the art an earlier call left, stop if the icon's own picture shows, else
 * build a stretched child under the icon and fill it with shapes. The child's fixed name is the
 * only link between calls, so an icon can be shown again for another item without art piling up.
 */
#include "ui/ItemArt.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/LocalizationManager.h"
#include "data/config/GameItemConfig.h"
#include "data/config/LocalData_Item.h"
#include "engine/core/GameObject.h"
#include "engine/res/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "ui/UITheme.h"

namespace ItemArt {
namespace {

using engine::ui::ShapeGraphic;

// ShowsPicture finds the old art by this name, so art created under another name would stay on the
// icon.
constexpr const char* kArtName = "ItemArt";

ShapeGraphic* AddShape(engine::GameObject* parent, const std::string& name, ShapeGraphic::Shape shape,
                       const engine::Color& color, float inset = 0) {
    return UITheme::Shape(name, parent->transform(), shape, color, inset);
}

// Removes the art an earlier call left; true when the icon's own picture shows (nothing to draw).
bool ShowsPicture(engine::ui::Image* icon) {
    engine::GameObject* owner = icon->gameObject();
    if (engine::Transform* old = owner->transform()->Find(kArtName)) {
        // Detached before it is destroyed, so a later Find on the icon cannot meet the old art
        // even if its destruction is still pending.
        old->SetParent(nullptr, false);
        engine::Destroy(old->gameObject());
    }
    return ShowsOwnPicture(icon);
}

// Matches the tier word exactly, in lower case; an unknown or empty tier gets grey. Colour bytes
// are divided by 255, so 0xCD becomes about 0.80.
engine::Color TierColor(const std::string& tier) {
    if (tier == "bronze") return {0xCD / 255.0f, 0x7F / 255.0f, 0x32 / 255.0f, 1};
    if (tier == "silver") return {0xC0 / 255.0f, 0xC4 / 255.0f, 0xCC / 255.0f, 1};
    if (tier == "gold") return UITheme::Gold;
    if (tier == "platinum") return {0x7F / 255.0f, 0xD1 / 255.0f, 0xC8 / 255.0f, 1};
    if (tier == "diamond") return UITheme::Cyan;
    return UITheme::Grey;
}

// An item without a configuration is labelled with its number.
std::string ItemName(int itemID) {
    auto config = LocalData_Item::Instance().GetGameItemConfig(itemID);
    return config ? LocalText(config->Name) : std::to_string(itemID);
}

}  // namespace

bool ShowsOwnPicture(engine::ui::Image* icon) {
    engine::Sprite* sprite = icon->activeSprite();
    const bool picture = sprite && sprite->HasPicture();
    // Overwrites the icon's colour on both outcomes: white keeps the picture's own colours, and
    // alpha 0 hides the icon without deactivating it, which would hide the child art too.
    icon->SetColor({1, 1, 1, picture ? 1.0f : 0.0f});
    return picture;
}

void Show(engine::ui::Image* icon, int itemID) {
    // The null test must come first, as ShowsPicture dereferences the icon. That call also removes
    // the old art, so it is needed even when a picture shows.
    if (!icon || ShowsPicture(icon)) return;
    engine::GameObject* art = engine::ui::CreateStretchedUIObject(kArtName, icon->gameObject()->transform());
    switch (itemID) {
        case GameItemIds::Gold: {
            auto* rim = AddShape(art, "Coin", ShapeGraphic::Shape::Disc, UITheme::Gold);
            rim->SetBorderWidth(8);
            rim->SetBorderColor(UITheme::GoldDark);
            AddShape(art, "Inner", ShapeGraphic::Shape::Ring, UITheme::GoldDark, 22)->SetBorderWidth(4);
            break;
        }
        case GameItemIds::Diamonds:
            AddShape(art, "Diamond", ShapeGraphic::Shape::Rhombus, UITheme::Cyan, 6);
            break;
        case GameItemIds::Energy:
            AddShape(art, "Bolt", ShapeGraphic::Shape::Bolt, UITheme::Green, 4);
            break;
        default: {
            auto* panel =
                AddShape(art, "Panel", ShapeGraphic::Shape::RoundedRect, UITheme::PaletteOf(itemID));
            panel->SetBorderWidth(4);
            panel->SetBorderColor(UITheme::PanelBorder);
            panel->SetCornerRadius(20);
            engine::ui::Text* label = engine::ui::AddLabel(art, ItemName(itemID), 30);
            label->SetColor(engine::Color::white);
            break;
        }
    }
}

void ShowTitle(engine::ui::Image* icon, const std::string& titlePath) {
    if (!icon || ShowsPicture(icon)) return;
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name. "Textures/Title/gold_2" gives "gold_2", then tier "gold" and rank 2.
    const std::string name = titlePath.substr(titlePath.find_last_of('/') + 1);
    const size_t cut = name.find('_');
    const std::string tier = name.substr(0, cut);
    // A name without an underscore is all tier and has rank 1. Text that is not a number reads as
    // 0 and is raised to 1; "gold_7" is cut to 3.
    const int rank = cut == std::string::npos ? 1 : std::clamp(std::atoi(name.c_str() + cut + 1), 1, 3);
    const engine::Color color = TierColor(tier);
    const engine::Color dark{color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1};

    engine::GameObject* art = engine::ui::CreateStretchedUIObject(kArtName, icon->gameObject()->transform());
    auto* medal = AddShape(art, "Medal", ShapeGraphic::Shape::Disc, color);
    medal->SetBorderWidth(6);
    medal->SetBorderColor(dark);
    AddShape(art, "Inner", ShapeGraphic::Shape::Ring, dark, 14)->SetBorderWidth(3);
    // The rank's stars side by side across the middle, each a fifth of the medal wide.
    constexpr float kStar = 0.24f;
    // Centres the row, in fractions of the medal's width: three stars run from 0.14 to 0.86, a
    // single one from 0.38 to 0.62.
    const float first = 0.5f - kStar * static_cast<float>(rank) / 2;
    for (int i = 0; i < rank; ++i) {
        engine::GameObject* star = engine::ui::CreateUIObject("Star", art->transform());
        const float x0 = first + kStar * static_cast<float>(i);
        // The anchors carry the whole extent and the size offset is zero, so the stars scale with
        // the icon.
        engine::ui::RectOf(star)->SetAnchorsAndSize({x0, 0.5f - kStar / 2}, {x0 + kStar, 0.5f + kStar / 2},
                                                    {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* shape = star->AddComponent<ShapeGraphic>();
        shape->SetShape(ShapeGraphic::Shape::Star);
        shape->SetColor(engine::Color::white);
        shape->raycastTarget = false;
    }
}

void ShowPortrait(engine::ui::Image* icon, const std::string& portraitPath) {
    if (!icon || ShowsPicture(icon)) return;
    engine::GameObject* art = engine::ui::CreateStretchedUIObject(kArtName, icon->gameObject()->transform());
    // Reduces the path to a key from 0 to 96, so a portrait keeps its disc colour while the
    // program runs. std::hash promises equal results only within one run, so the key must not be
    // stored.
    const int key = static_cast<int>(std::hash<std::string>{}(portraitPath) % 97);
    auto* back = AddShape(art, "Back", ShapeGraphic::Shape::Disc, UITheme::PaletteOf(key));
    back->SetBorderWidth(6);
    back->SetBorderColor(UITheme::PanelBorder);
    const engine::Color skin{0.96f, 0.80f, 0.64f, 1};
    const engine::Color shirt{0.12f, 0.16f, 0.26f, 1};
    // Places one shape by its lower left and upper right corners, as fractions of the portrait,
    // and returns it for further styling.
    auto part = [&](const char* name, ShapeGraphic::Shape shape, engine::Vector2 from, engine::Vector2 to,
                    const engine::Color& color) {
        engine::GameObject* go = engine::ui::CreateUIObject(name, art->transform());
        engine::ui::RectOf(go)->SetAnchorsAndSize(from, to, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* shapeGraphic = go->AddComponent<ShapeGraphic>();
        shapeGraphic->SetShape(shape);
        shapeGraphic->SetColor(color);
        shapeGraphic->raycastTarget = false;
        return shapeGraphic;
    };
    // Shoulders: the upper half of a wide disc, cut at the portrait's lower edge by the round frame.
    part("Shoulders", ShapeGraphic::Shape::Disc, {0.18f, 0.08f}, {0.82f, 0.58f}, shirt);
    // Reaches down to 0.42, below the shoulders' top at 0.58, so no gap shows at the neck.
    part("Head", ShapeGraphic::Shape::Disc, {0.33f, 0.42f}, {0.67f, 0.80f}, skin);
    // Covers the head from 0.70 up to its top at 0.80 and rises a little above it. It is created
    // after the head so as to lie over it.
    part("Hair", ShapeGraphic::Shape::RoundedRect, {0.33f, 0.70f}, {0.67f, 0.82f}, shirt)
        ->SetCornerRadius(12);
}

}  // namespace ItemArt

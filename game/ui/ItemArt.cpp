#include "ui/ItemArt.h"

#include <string>

#include "core/LocalizationManager.h"
#include "data/config/GameItemConfig.h"
#include "data/config/LocalData_Item.h"
#include "engine/core/GameObject.h"
#include "engine/res/Sprite.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "ui/UITheme.h"

namespace ItemArt {
namespace {

using engine::ui::ShapeGraphic;

constexpr const char* kArtName = "ItemArt";

ShapeGraphic* AddShape(engine::GameObject* parent, const std::string& name, ShapeGraphic::Shape shape,
                       const engine::Color& color, float inset = 0) {
    return UITheme::Shape(name, parent->transform(), shape, color, inset);
}

std::string ItemName(int itemID) {
    auto config = LocalData_Item::Instance().GetGameItemConfig(itemID);
    return config ? LocalText(config->Name) : std::to_string(itemID);
}

}  // namespace

void Show(engine::ui::Image* icon, int itemID) {
    if (!icon) return;
    engine::GameObject* owner = icon->gameObject();
    if (engine::Transform* old = owner->transform()->Find(kArtName)) {
        old->SetParent(nullptr, false);
        engine::Destroy(old->gameObject());
    }
    engine::Sprite* sprite = icon->activeSprite();
    if (sprite && sprite->HasPicture()) {
        icon->SetColor(engine::Color::white);
        return;
    }
    icon->SetColor({1, 1, 1, 0});
    engine::GameObject* art = engine::ui::CreateStretchedUIObject(kArtName, owner->transform());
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

}  // namespace ItemArt

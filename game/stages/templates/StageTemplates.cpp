#include "stages/templates/StageTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "stages/windows/ContinuitySlot.h"
#include "ui/UITheme.h"

using engine::GameObject;
using engine::ui::ShapeGraphic;

namespace {

constexpr float kSlotSize = 130;

// A level of the row to the reward box: a navy disc with its number; a played level is covered by a
// gold disc with a tick (its canvas group lets the report fade it in); the level being played carries
// a cyan ring with a pin above it.
GameObject* BuildContinuitySlot() {
    GameObject* root = engine::ui::CreateUIObject("ContinuitySlot", nullptr, {kSlotSize, kSlotSize});
    auto* slot = root->AddComponent<ContinuitySlot>();
    auto* disc = UITheme::Shape("Disc", root->transform(), ShapeGraphic::Shape::Disc, UITheme::Navy, 10);
    disc->SetBorderWidth(UITheme::kBorder);
    disc->SetBorderColor(UITheme::PanelBorder);
    slot->NodeID_Text =
        UITheme::Label("NodeID_Text", root->transform(), {kSlotSize, kSlotSize}, {}, "", 48, engine::Color::white);
    slot->NodeID_Text->SetFontStyle(engine::ui::FontStyle::Bold);

    GameObject* finish = engine::ui::CreateUIObject("Finish", root->transform(), {kSlotSize, kSlotSize}, {});
    finish->AddComponent<engine::ui::CanvasGroup>();
    auto* coin = UITheme::Shape("Coin", finish->transform(), ShapeGraphic::Shape::Disc, UITheme::Gold, 10);
    coin->SetBorderWidth(6);
    coin->SetBorderColor(UITheme::GoldDark);
    UITheme::Label("Tick", finish->transform(), {kSlotSize, kSlotSize}, {}, "✓", 72, engine::Color::white)
        ->SetFontStyle(engine::ui::FontStyle::Bold);
    finish->SetActive(false);
    slot->Finish = finish;

    GameObject* stay = engine::ui::CreateUIObject("Stay", root->transform(), {kSlotSize, kSlotSize}, {});
    UITheme::Shape("Ring", stay->transform(), ShapeGraphic::Shape::Ring, UITheme::Cyan)->SetBorderWidth(8);
    GameObject* pin = engine::ui::CreateUIObject("Pin", stay->transform(), {44, 44}, {0, kSlotSize / 2 + 18});
    auto* pinShape = pin->AddComponent<ShapeGraphic>();
    pinShape->SetShape(ShapeGraphic::Shape::Rhombus);
    pinShape->SetColor(UITheme::Cyan);
    pinShape->raycastTarget = false;
    stay->SetActive(false);
    slot->Stay = stay;
    return root;
}

}  // namespace

void RegisterStageTemplates() {
    engine::Templates::Register(ContinuitySlot::kTemplate, BuildContinuitySlot);
}

#include "ai/AIDuelScene.h"

#include "ai/duel/AIFrame.h"
#include "ai/player/AIMgr.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "hud/HudLook.h"
#include "hud/panel/GamePanel.h"

using engine::GameObject;

namespace {

// A row of the seven group-ball slots on the table's top rail: the player's on the left half, the
// AI's on the right, like racks of the balls still to play.
engine::Transform* SlotRow(const char* name, engine::Transform* frame, float x) {
    const engine::Vector2 size{272, 44};
    GameObject* row = engine::ui::CreateUIObject(name, frame, size, {});
    HudLook::Anchor(row, {0.5f, 1}, size, {x, -248});
    auto* layout = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->spacing = 1;
    return row->transform();
}

}  // namespace

void PlaceAIDuel(GamePanel* panel, GameObject& game) {
    game.AddComponent<AIMgr>();
    GameObject* tray = GameObject::Create("InToBagPosition");
    tray->transform()->SetParent(game.transform(), false);
    if (!panel || !panel->AIFramePanel) return;
    engine::Transform* frame = panel->AIFramePanel->transform();
    GameObject* tips = engine::ui::CreateStretchedUIObject("Tips", frame);
    GameObject* drive = engine::ui::CreateStretchedUIObject("aiClickPanel", frame);
    // While the computer plays, taps on the panel's controls go nowhere.
    drive->AddComponent<engine::ui::Image>()->SetColor(engine::Color::clear);
    drive->SetActive(false);
    auto* referee = panel->AIFramePanel->AddComponent<AIFrame>();
    referee->playerInfo = SlotRow("playerInfo", frame, -144);
    referee->AIInfo = SlotRow("AIInfo", frame, 144);
    referee->Tips = tips->transform();
    referee->aiClickPanel = drive;
    referee->InToBagPosition = tray;
}

/*
 * Builds the on-screen console and feeds it from a queue. AddConsole only stores a line; Update
 * moves one line per frame into the read-only text field, so three lines queued together take
 * three frames to appear.
 */
#include "editor/debug/DebugPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/Text.h"
#include "ui/UITheme.h"

DebugPanel* DebugPanel::Create(engine::Transform* parent) {
    engine::GameObject* root = engine::ui::CreateStretchedUIObject("DebugPanel", parent);
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();
    // The panel is stretched over its whole parent, so it would catch the game's taps without
    // this.
    group->blocksRaycasts = false;
    auto* panel = root->AddComponent<DebugPanel>();
    panel->cg = group;
    panel->backdrop =
        UITheme::Panel("Back", root->transform(), {1040, 300}, {0, 790}, UITheme::Backdrop)->gameObject();
    panel->backdrop->SetActive(false);
    engine::GameObject* field =
        engine::ui::CreateUIObject("inputField", root->transform(), {1000, 270}, {0, 790});
    auto* input = field->AddComponent<engine::ui::InputField>();
    input->textComponent =
        UITheme::Label("Text", field->transform(), {1000, 270}, {}, "", 28, UITheme::Green);
    input->textComponent->SetAlignment(engine::ui::TextAnchor::UpperLeft);
    input->lineType = engine::ui::InputField::LineType::MultiLineNewline;
    input->readOnly = true;
    panel->inputField = input;
    return panel;
}

void DebugPanel::AddConsole(const std::string& content) {
    infoQueue.push(content);
}

void DebugPanel::Update() {
    // Lines stay queued while there is no field to show them.
    if (infoQueue.empty() || !inputField) return;
    if (backdrop) backdrop->SetActive(true);
    // The front line is copied into the text before pop destroys it. Queuing a, then b, reads b
    // above a.
    inputField->SetText(infoQueue.front() + "\n" + inputField->text());
    infoQueue.pop();
}

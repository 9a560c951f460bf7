/*
 * Builds the replay editor window in code as one hidden tree: a stage list at the root and two
 * modals, one for a stage's records and one for their JSON text, as children of that root. Frame
 * and Column give the three parts a common skeleton, and BuildEditVideoWindow then fills the
 * references that the window, modal and slot components work through. RegisterEditVideoTemplates
 * files the builder under a path, and PlaceEditVideoWindow uses the same path to place the window
 * and hand it to UIMgr.
 */
#include "editor/video/EditVideoTemplates.h"

#include <string>

#include "editor/video/EditVideoWindow.h"
#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "hud/HudLook.h"
#include "ui/ShellScene.h"
#include "ui/UIMgr.h"
#include "ui/UITheme.h"

using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;

namespace {

// Title, close buttons and the export button are all placed from this size, so changing it moves
// them along. The column height and the text field size are fixed numbers and have to be adjusted
// by hand.
const Vector2 kPanel{960, 1500};
const Vector2 kRow{820, 120};

// A window root over the screen (parent null: a template's root): its canvas group, a dimmed backdrop
// and the centred panel.
template <typename W>
W* Frame(const std::string& name, engine::Transform* parent, const std::string& title,
         engine::Transform*& panel) {
    GameObject* root = ui::CreateUIObject(name, parent);
    ui::StretchToParent(ui::RectOf(root));
    auto* window = root->AddComponent<W>();
    window->cg = root->AddComponent<ui::CanvasGroup>();
    ui::CreateStretchedUIObject("Backdrop", root->transform())
        ->AddComponent<ui::Image>()
        ->SetColor(UITheme::Backdrop);
    panel = UITheme::Panel("Panel", root->transform(), kPanel, {})->transform();
    // Positions count from the panel's centre with y upwards: 1500 / 2 - 80 puts the title's
    // centre at 670, 80 below the top edge.
    UITheme::Label("Title", panel, {700, 90}, {0, kPanel.y / 2 - 80}, title, HudLook::kTitleSize,
                   UITheme::Cyan);
    return window;
}

// A column of rows at the top of a panel.
ui::RectTransform* Column(engine::Transform* panel) {
    GameObject* go = ui::CreateUIObject("container", panel, {kRow.x, 1100}, {0, -20});
    auto* column = go->AddComponent<ui::VerticalLayoutGroup>();
    // Row height 120 plus this spacing gives 130, the value of EditVideoWindow::kRowHeight that
    // sizes the scrolled content. Change the three together, or the container no longer matches
    // its rows.
    column->spacing = 10;
    // The group only positions its children. With control and expansion off, each row keeps the
    // kRow size it was built with.
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    column->childAlignment = ui::TextAnchor::UpperCenter;
    return ui::RectOf(go);
}

ui::Button* Button(const char* name, engine::Transform* parent, Vector2 size, Vector2 at,
                   const engine::Color& color, const std::string& label) {
    return HudLook::MakeButton(name, parent, size, at, color, label, HudLook::kSmallLabelSize);
}

// The whole row is the button. The empty label makes MakeButton skip its own text child, so
// text_stage is the only text and the slot can fill it per stage.
GameObject* StageRow(engine::Transform* parent, EditVideoWindow* window) {
    ui::Button* button = Button("EVW_StageSlot", parent, kRow, {}, HudLook::kButtonBlue, "");
    auto* slot = button->gameObject()->AddComponent<EVW_StageSlot>();
    slot->text_stage = HudLook::Label("text_stage", button->transform(), kRow, {}, "", HudLook::kLabelSize);
    slot->window = window;
    // The row is a pattern to copy, so it stays hidden; EditVideoWindow::OnEnable activates each
    // copy it makes.
    button->gameObject()->SetActive(false);
    return button->gameObject();
}

// Unlike a stage row this is a plain panel, because it carries two separate buttons. Its slot
// points to the main window, which owns the records, and not to the modal that lists them.
GameObject* RecordRow(engine::Transform* parent, EditVideoWindow* window) {
    GameObject* go =
        HudLook::Panel("EVW_VideoDataSlot", parent, kRow, {}, HudLook::Shade(UITheme::Navy, 1.5f));
    auto* slot = go->AddComponent<EVW_VideoDataSlot>();
    slot->text_name =
        HudLook::Label("text_name", go->transform(), {300, 80}, {-240, 0}, "", HudLook::kLabelSize);
    slot->btn_seeData =
        Button("btn_seeData", go->transform(), {220, 96}, {110, 0}, HudLook::kButtonTeal, "JSON");
    slot->btn_delete = Button("btn_delete", go->transform(), {220, 96}, {290, 0}, UITheme::Red, "删除");
    slot->window = window;
    go->SetActive(false);
    return go;
}

GameObject* BuildEditVideoWindow() {
    engine::Transform* panel = nullptr;
    auto* window = Frame<EditVideoWindow>("EditVideoWindow", nullptr, "录像数据", panel);
    GameObject* root = window->gameObject();
    window->container = Column(panel);
    // The row pattern hangs under the panel rather than the container, so it is never among the
    // rows the column lays out or the window clears.
    window->stageSlotPrefab = StageRow(panel, window);
    window->btn_close = UITheme::CloseButton(panel, kPanel);

    engine::Transform* modalPanel = nullptr;
    // Both modals are children of the window's root and are created after its panel, so they draw
    // over the stage list and are hidden together with the window.
    auto* modal = Frame<EVW_VideoDataModal>("EVW_VideoDataModal", root->transform(), "录像", modalPanel);
    modal->window = window;
    modal->container = Column(modalPanel);
    modal->videoDataSlotPrefab = RecordRow(modalPanel, window);
    modal->btn_close = UITheme::CloseButton(modalPanel, kPanel);
    // Centre at -750 + 110 = -640 and half height 60, so the button's top edge is at -580, just
    // under the column's lower edge at -20 - 550 = -570.
    modal->btn_export = Button("btn_export", modalPanel, {360, 120}, {0, -kPanel.y / 2 + 110},
                               UITheme::ButtonGreen, "导出全部");
    modal->gameObject()->SetActive(false);
    window->videoDataModal = modal;

    engine::Transform* textPanel = nullptr;
    auto* text = Frame<EVW_SeeDataModal>("EVW_SeeDataModal", root->transform(), "JSON", textPanel);
    GameObject* field = HudLook::Panel("input", textPanel, {860, 1200}, {0, -30}, UITheme::NavyDeep);
    auto* input = field->AddComponent<ui::InputField>();
    // 820 x 1160 inside the 860 x 1200 field leaves a margin of 20 on every side.
    input->textComponent = UITheme::Label("Text", field->transform(), {820, 1160}, {}, "", 30);
    input->textComponent->SetAlignment(ui::TextAnchor::UpperLeft);
    input->lineType = ui::InputField::LineType::MultiLineNewline;
    text->input = input;
    text->btn_close = UITheme::CloseButton(textPanel, kPanel);
    text->gameObject()->SetActive(false);
    window->seeDataModal = text;

    root->SetActive(false);
    return root;
}

}  // namespace

void RegisterEditVideoTemplates() {
    engine::Templates::Register(std::string(EditVideoTemplatePaths::EditVideoWindow), BuildEditVideoWindow);
}

void PlaceEditVideoWindow(const UIShell& shell) {
    // Without a UIMgr there is nowhere to keep the window, so nothing is placed.
    if (!shell.uiMgr) return;
    shell.uiMgr->editVideoWindow =
        PlaceWindow<EditVideoWindow>(EditVideoTemplatePaths::EditVideoWindow, shell);
}

// The stage editor's hands on the live table: the drag handles of balls and obstacles, the selection
// with its marker, status text, joysticks and rotate button, and the table's click handler.
#include <fmt/format.h>

#include <string>

#include "editor/markers/EditorHand.h"
#include "editor/markers/EditorTable.h"
#include "editor/stage/StageEditor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/kit/Joystick.h"
#include "engine/res/Resources.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "match/GameCtl.h"
#include "match/aids/EditorBall.h"
#include "table/TableCtl.h"
#include "table/balls/BallCtlBase.h"
#include "table/obstacles/ObstacleCtl.h"
#include "table/touch/TableBottom.h"
#include "table/touch/TouchDrag.h"
#include "ui/UITheme.h"

namespace {

constexpr float kStickSize = 260;
constexpr float kMiniStickSize = 200;

// A knob in a ring: the joystick reports the knob's offset, -1..1 per axis.
engine::kit::Joystick* MakeStick(const std::string& name, engine::Transform* parent, float size,
                                 engine::Vector2 position, const engine::Color& knobColor) {
    using engine::ui::ShapeGraphic;
    engine::GameObject* root = engine::ui::CreateUIObject(name, parent, {size, size}, position);
    auto* ring = root->AddComponent<ShapeGraphic>();
    ring->SetShape(ShapeGraphic::Shape::Disc);
    ring->SetColor(UITheme::Navy);
    ring->SetBorderWidth(6);
    ring->SetBorderColor(UITheme::PanelBorder);
    // The ring takes the pointer and the knob does not, so a drag that starts on the knob still
    // lands on the root object, which carries the Joystick.
    ring->raycastTarget = true;
    engine::GameObject* knob =
        engine::ui::CreateUIObject("Handle", root->transform(), {size * 0.42f, size * 0.42f});
    auto* disc = knob->AddComponent<ShapeGraphic>();
    disc->SetShape(ShapeGraphic::Shape::Disc);
    disc->SetColor(knobColor);
    disc->SetBorderWidth(4);
    disc->SetBorderColor(engine::Color::white);
    disc->raycastTarget = false;
    auto* stick = root->AddComponent<engine::kit::Joystick>();
    stick->handle = engine::ui::RectOf(knob);
    // Both knob and travel scale with the stick: at size 260 the knob is 109.2 across and the
    // radius 93.6.
    stick->radius = size * 0.36f;
    root->SetActive(false);
    return stick;
}

// Accepts null, so callers can pass the Get() of a control that has not been built.
void ShowControl(engine::Component* control, bool shown) {
    if (control) control->gameObject()->SetActive(shown);
}

}  // namespace

// Builds the three controls hidden and without listeners. SelectBall wires and shows the ones that
// suit the selected object, and UnselectBall undoes both.
void StageEditor::BuildControls(engine::Transform* canvas) {
    jStick = MakeStick("jStick", canvas, kStickSize, {-340, -440}, UITheme::Cyan);
    jStickMini = MakeStick("jStickMini", canvas, kMiniStickSize, {360, -460}, UITheme::Gold);
    rotateBtn =
        UITheme::Button("rotateBtn", canvas, {200, 100}, {360, -260}, UITheme::PaletteOf(3), "旋转", 40);
    rotateBtn->gameObject()->SetActive(false);
}

// The EditorBall component doubles as the mark that an object is already wired. Calling this again
// for the same object therefore adds no second set of handlers, which the reload code relies on.
void StageEditor::AddEditorlistener(engine::GameObject* obj) {
    if (!obj || obj->GetComponent<EditorBall>()) return;
    auto* handle = obj->AddComponent<EditorBall>();
    // The ID is copied once, here, so a ball must have its final ID before it is passed in.
    // Obstacles have no BallCtlBase and leave ballID at its default.
    if (auto* ball = obj->GetComponent<BallCtlBase>(); ball && ball->Ball())
        handle->ballID = ball->Ball()->ID;
    handle->onMouseButtonDown.Add(this, &StageEditor::Com_onMouseButtonDown);
    handle->onMouseButtonDrag.Add(this, &StageEditor::Com_onMouseButtonDrag);
    handle->onMouseButtonUp.Add(this, &StageEditor::Com_onMouseButtonUp);
}

void StageEditor::Com_onMouseButtonDown(EditorBall* handle) {
    if (handle) SelectBall(handle->gameObject());
}

// While the drag lasts only the text follows it. The new place is handed to ChangeBallPosition
// once, on release.
void StageEditor::Com_onMouseButtonDrag(EditorBall*) {
    RefreshStatusText();
}

void StageEditor::Com_onMouseButtonUp(EditorBall* handle) {
    if (!handle) return;
    ChangeBallPosition(handle->gameObject());
    RefreshStatusText();
}

// Always clears the old selection first, even when the same object is pressed again. Otherwise the
// listeners would pile up and one stick move would step the object twice. Null simply leaves
// nothing selected.
void StageEditor::SelectBall(engine::GameObject* obj) {
    UnselectBall();
    if (!obj) return;
    selectedBall = obj;
    // An obstacle gets the mini stick and the rotate button on top of the main stick; a ball gets
    // the main stick alone.
    if (obj->GetComponent<ObstacleCtl>()) {
        if (jStickMini) {
            jStickMini->onMove.AddListener([this](engine::Vector2 v) {
                // Tells Update that this frame's step has been made, so it does not add a second
                // one.
                miniStickMoved_ = true;
                OnJoyStickMiniMove(v);
            });
            jStickMini->onMoveEnd.AddListener(this, &StageEditor::OnJoyStickMiniMoveEnd);
        }
        ShowControl(jStickMini.Get(), true);
        // The selection is read when the button is clicked, not captured now, so the handler holds
        // no raw pointer to the object.
        if (rotateBtn) rotateBtn->onClick.AddListener([this] { RotateSelected(selectedBall.Get()); });
        ShowControl(rotateBtn.Get(), true);
    }
    if (jStick) {
        jStick->onMove.AddListener([this](engine::Vector2 v) {
            stickMoved_ = true;
            OnJoyStickMove(v);
        });
        jStick->onMoveEnd.AddListener(this, &StageEditor::OnJoyStickMoveEnd);
    }
    ShowControl(jStick.Get(), true);
    // The marker becomes a child of the selected object and so travels with it. UnselectBall finds
    // it again there by its EditorHand component. If the template does not load, the selection
    // works without a marker.
    if (auto marker = engine::Resources::Load<engine::GameObject>(EditorHand::kTemplate))
        engine::Instantiate(marker.get(), obj->transform());
    RefreshStatusText();
}

// Can be called with nothing selected. The object may have been destroyed since it was selected,
// so it is checked for life before its children are searched for the marker.
void StageEditor::UnselectBall() {
    if (engine::GameObject* obj = selectedBall.Get(); obj && obj->IsAlive())
        if (auto* marker = obj->GetComponentInChildren<EditorHand>(true))
            engine::Destroy(marker->gameObject());
    selectedBall = nullptr;
    if (_txtSelected) _txtSelected->SetText("");
    for (engine::kit::Joystick* stick : {jStick.Get(), jStickMini.Get()}) {
        if (!stick) continue;
        // This drops every listener on the stick, not just those from SelectBall, so a handler
        // attached once at build time would be lost at the first deselection.
        stick->onMove.RemoveAllListeners();
        stick->onMoveEnd.RemoveAllListeners();
        ShowControl(stick, false);
    }
    if (rotateBtn) rotateBtn->onClick.RemoveAllListeners();
    ShowControl(rotateBtn.Get(), false);
}

void StageEditor::OnTableMouseDown(EditorTable*) {
    UnselectBall();
}

// Repeats the step of a stick that is held without moving. With no selection or outside edit mode
// the flags are still cleared, so an old one cannot swallow the first step of the next selection.
void StageEditor::Update() {
    if (mode != EditorMode::EDITORMODE || !selectedBall) {
        stickMoved_ = miniStickMoved_ = false;
        return;
    }
    // A stick held still keeps stepping, one step a frame.
    if (jStick && jStick->isPressed() && !stickMoved_) OnJoyStickMove(jStick->Direction());
    // If onMove fired this frame, the flag is true and nothing is added. In the next frame, with
    // the knob pressed but still, the flag is false and one step is made from Direction().
    if (jStickMini && jStickMini->isPressed() && !miniStickMoved_)
        OnJoyStickMiniMove(jStickMini->Direction());
    stickMoved_ = miniStickMoved_ = false;
}

// The overload that takes the object does the move, and the text is rebuilt only when it returns
// true.
void StageEditor::OnJoyStickMove(engine::Vector2 v) {
    if (OnJoyStickMove(selectedBall.Get(), v)) RefreshStatusText();
}

// Letting go of the stick stores the place just as releasing the mouse does.
void StageEditor::OnJoyStickMoveEnd() {
    ChangeBallPosition(selectedBall.Get());
    RefreshStatusText();
}

void StageEditor::OnJoyStickMiniMove(engine::Vector2 v) {
    engine::Log::Info(fmt::format("jStickMini ({:.2f}, {:.2f})", v.x, v.y));
    OnJoyStickMiniMove(selectedBall.Get(), v);
}

void StageEditor::OnJoyStickMiniMoveEnd() {
    // ChangeRotation stores position, rotation and scale alike.
    ChangeRotation(selectedBall.Get());
}

// A ball with a record is described relative to the cue ball, an obstacle by its position alone.
// With no living selection the text is empty, which also clears the label.
std::string StageEditor::SelectionText() const {
    engine::GameObject* obj = selectedBall.Get();
    if (!obj || !obj->IsAlive()) return "";
    const engine::Vector3 p = obj->transform()->position();
    if (auto* ball = obj->GetComponent<BallCtlBase>(); ball && ball->Ball()) {
        GameCtl* game = Game();
        engine::Vector3 cue;
        // Without a main ball, cue keeps the default Vector3 value.
        if (game && game->MainBallCtl) cue = game->MainBallCtl->transform()->position();
        return BallStatusText(ball->Ball()->ID, p, cue, ball->Ball()->Number == 0);
    }
    if (obj->GetComponent<ObstacleCtl>()) return ObstacleStatusText(p);
    return "";
}

void StageEditor::RefreshStatusText() {
    if (_txtSelected) _txtSelected->SetText(SelectionText());
}

// Can be run again after balls or obstacles have been added: objects that already have a handle,
// and a table that already has its EditorTable, are skipped.
void StageEditor::AttachEditingHandles() {
    GameCtl* game = Game();
    if (!game) return;
    for (const auto& ball : game->AllBallCtlList)
        if (ball) AddEditorlistener(ball->gameObject());
    for (const auto& obstacle : game->GetObstacleList())
        if (obstacle) AddEditorlistener(obstacle->gameObject());
    if (game->TableCtl && !game->TableCtl->GetComponent<EditorTable>())
        game->TableCtl->gameObject()->AddComponent<EditorTable>()->onMouseButtonDown.Add(
            this, &StageEditor::OnTableMouseDown);
}

void StageEditor::RemoveTableClickHandler() {
    GameCtl* game = Game();
    auto* table = game && game->TableCtl ? game->TableCtl->GetComponent<EditorTable>() : nullptr;
    if (!table) return;
    // Unhooked before the component is destroyed, so no click can reach OnTableMouseDown while it
    // is still around.
    table->onMouseButtonDown.Remove(this, &StageEditor::OnTableMouseDown);
    engine::Destroy(table);
}

// Takes editing parts off when edit mode is left. Test mode loses the ball and obstacle handles as
// well as the table's click handler; any other mode loses just the click handler. For edit mode
// itself nothing happens here.
void StageEditor::UpdateBallScript(EditorMode m) {
    GameCtl* game = Game();
    if (!game || m == EditorMode::EDITORMODE) return;
    if (m == EditorMode::TESTMODE) {
        for (const auto& ball : game->AllBallCtlList)
            if (auto* handle = ball ? ball->GetComponent<EditorBall>() : nullptr) engine::Destroy(handle);
    }
    RemoveTableClickHandler();
    if (m == EditorMode::TESTMODE) {
        for (const auto& obstacle : game->GetObstacleList())
            if (auto* handle = obstacle ? obstacle->GetComponent<EditorBall>() : nullptr)
                engine::Destroy(handle);
    }
}

// The cloth and its touchDrag are switched together; without a table or cloth the call does
// nothing.
void StageEditor::SetClothInput(bool enabled) {
    GameCtl* game = Game();
    TableBottom* cloth = game && game->TableCtl ? game->TableCtl->tableBottom.Get() : nullptr;
    if (!cloth) return;
    cloth->SetEnabled(enabled);
    if (cloth->touchDrag) cloth->touchDrag->SetEnabled(enabled);
}

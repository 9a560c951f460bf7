/*
 * Builds the two windows in code: each builder makes a frame, adds labels and controls to its
 * panel, stores the parts the window later updates in its fields, and binds the buttons to its
 * methods. The builders are registered under the same path constants that placing uses, so
 * registration comes before placing. Texts that depend on the player or the stage are left blank
 * or provisional here, and SetWindow fills them when it is enabled.
 */
#include "matchui/MatchUITemplates.h"

#include <string>

#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "match/MatchHooks.h"
#include "matchui/FunctionWindow.h"
#include "matchui/SetWindow.h"
#include "matchui/UIOpenFunction.h"
#include "ui/ShellScene.h"
#include "ui/UIMgr.h"
#include "ui/UITheme.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::ShapeGraphic;

namespace {

constexpr int kRowFont = 52;
const Vector2 kActionButton{360, 150};

// T is deduced from both the window and the method, so the method must be declared in the window's
// own class; one inherited from WindowBase would not compile. The button is returned so that the
// call can wrap its creation.
template <typename T>
engine::ui::Button* Bound(engine::ui::Button* button, T* window, void (T::*member)()) {
    button->onClick.AddPersistentListener(window, member);
    return button;
}

// A volume row: its name, a slider from 0 to 1 with a gold fill and a round handle, and its figure.
engine::ui::Slider* VolumeRow(const std::string& name, Transform* panel, float y, engine::ui::Text*& figure) {
    // The row returns its slider and hands the figure back through the reference. Across the
    // panel, the label ends at -300 + 110 = -190 and the slider starts at 20 - 200 = -180, so
    // widening either one makes them overlap.
    UITheme::Label(name + "Label", panel, {220, 100}, {-300, y}, LocalText(name), kRowFont);
    GameObject* go = engine::ui::CreateUIObject("slider_" + name, panel, {400, 48}, {20, y});
    auto* track = go->AddComponent<ShapeGraphic>();
    track->SetShape(ShapeGraphic::Shape::RoundedRect);
    // Half the track's height of 48, which makes its ends round.
    track->SetCornerRadius(24);
    track->SetColor(UITheme::NavyDeep);
    track->SetBorderWidth(UITheme::kBorder);
    track->SetBorderColor(UITheme::PanelBorder);
    GameObject* fillArea = engine::ui::CreateStretchedUIObject("Fill Area", go->transform());
    GameObject* fill = engine::ui::CreateStretchedUIObject("Fill", fillArea->transform());
    UITheme::Shape("Art", fill->transform(), ShapeGraphic::Shape::RoundedRect, UITheme::Gold, 6)
        ->SetCornerRadius(18);
    GameObject* handleArea = engine::ui::CreateStretchedUIObject("Handle Slide Area", go->transform());
    // The handle spans the track's height (48) plus 36: a round knob of 84.
    GameObject* handle = engine::ui::CreateUIObject("Handle", handleArea->transform(), {84, 36});
    auto* knob = handle->AddComponent<ShapeGraphic>();
    knob->SetShape(ShapeGraphic::Shape::Disc);
    knob->SetColor(engine::Color::white);
    knob->SetBorderWidth(6);
    knob->SetBorderColor(UITheme::GoldDark);
    auto* slider = go->AddComponent<engine::ui::Slider>();
    slider->fillRect = engine::ui::RectOf(fill);
    slider->handleRect = engine::ui::RectOf(handle);
    slider->targetGraphic = knob;
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    // The "100" stands until SetWindow::RefreshVolumeLabels writes the stored volume.
    figure = UITheme::Label("text_" + name, panel, {140, 100}, {355, y}, "100", kRowFont, UITheme::Cyan);
    return slider;
}

// A hand seen from the back: palm, four fingers and the thumb on its right; turned about its
// vertical axis it shows the left hand.
engine::ui::Image* DrawnHand(Transform* parent, Vector2 position) {
    GameObject* go = engine::ui::CreateUIObject("_handChange", parent, {130, 150}, position);
    auto* image = go->AddComponent<engine::ui::Image>();
    // The image itself is invisible: the hand is drawn by the child shapes. It is there because
    // SetWindow::_handChange refers to an Image, and turning its transform turns all the pieces
    // together.
    image->SetColor({0, 0, 0, 0});
    // The hand lies on the switch button; neither it nor its pieces take raycasts, which leaves
    // the taps to the button.
    image->raycastTarget = false;
    const engine::Color skin{0.98f, 0.85f, 0.70f, 1};
    auto part = [&](const std::string& name, Vector2 size, Vector2 at, float angle = 0) {
        GameObject* piece = engine::ui::CreateUIObject(name, go->transform(), size, at);
        piece->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
        auto* shape = piece->AddComponent<ShapeGraphic>();
        shape->SetShape(ShapeGraphic::Shape::RoundedRect);
        // Half the width gives a finger 20 wide a radius of 10, so its ends are round.
        shape->SetCornerRadius(size.x / 2);
        shape->SetColor(skin);
        shape->raycastTarget = false;
    };
    part("Palm", {84, 76}, {-6, -30});
    // The fingers stand at x = -39, -17, 5 and 27: steps of 22 for a width of 20 leave gaps of 2,
    // and their middle, -6, is the palm's. The two outer ones are 58 long, the inner ones 70.
    for (int i = 0; i < 4; ++i)
        part("Finger" + std::to_string(i), {20, i == 0 || i == 3 ? 58.0f : 70.0f},
             {-39 + 22 * static_cast<float>(i), 22});
    part("Thumb", {22, 56}, {44, -18}, -40);
    return image;
}

GameObject* BuildSetWindow() {
    const Vector2 size{920, 1160};
    SetWindow* window = nullptr;
    // MakeWindowFrame sets window through its last argument; everything below writes into it or
    // binds to it, so the frame has to be made first.
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("SetWindow", size, window);
    UITheme::Label("Title", frame.panel, {600, 110}, {0, 470}, LocalText("Settings"), UITheme::kTitleSize,
                   UITheme::Gold);
    window->text_stage =
        UITheme::Label("text_stage", frame.panel, {600, 80}, {0, 360}, "", 48, UITheme::Cyan);

    // One variable serves both rows: each figure must be stored in its window field before the
    // next VolumeRow call overwrites it, or both labels would be the same text.
    engine::ui::Text* figure = nullptr;
    window->slider_bgm = VolumeRow("Music", frame.panel, 210, figure);
    window->slider_bgm->onValueChanged.AddPersistentListener(window, &SetWindow::OnChange_BGM);
    window->text_bgm = figure;
    window->slider_se = VolumeRow("Sound", frame.panel, 50, figure);
    window->slider_se->onValueChanged.AddPersistentListener(window, &SetWindow::OnChange_SE);
    window->text_se = figure;

    engine::ui::Button* hand =
        Bound(UITheme::Button("btnSwitch", frame.panel, {640, 180}, {0, -150}, UITheme::PaletteOf(3), ""),
              window, &SetWindow::OnBtn_Switch);
    // The button comes with a label child named "Text". It is switched off because the drawn hand
    // and _handChangeText take its place.
    if (Transform* empty = hand->transform()->Find("Text")) empty->gameObject()->SetActive(false);
    window->_handChange = DrawnHand(hand->transform(), {-200, 0});
    // Left empty here; SetWindow::ShowHand writes the hand's name and sets the matching rotation.
    window->_handChangeText =
        UITheme::Label("_handChangeText", hand->transform(), {380, 120}, {70, 0}, "", kRowFont);

    engine::ui::Button* reset = Bound(UITheme::Button("go_Reset", frame.panel, kActionButton, {-200, -390},
                                                      UITheme::ButtonGreen, LocalText("Restart")),
                                      window, &SetWindow::OnBtn_Reset);
    // The whole object is kept, not just the button, because SetWindow shows or hides it by stage
    // and looks up its label among the children.
    window->go_Reset = reset->gameObject();
    Bound(
        UITheme::Button("btnQuit", frame.panel, kActionButton, {200, -390}, UITheme::Red, LocalText("Quit")),
        window, &SetWindow::OnBtn_Quit);
    Bound(UITheme::CloseButton(frame.panel, size), window, &SetWindow::OnBtn_Clost);
    return frame.root;
}

// FunctionWindow has no fields to fill, so the pointer serves only to bind the three buttons.
GameObject* BuildFunctionWindow() {
    const Vector2 size{760, 760};
    FunctionWindow* window = nullptr;
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("FunctionWindow", size, window);
    UITheme::Label("Title", frame.panel, {600, 110}, {0, 260}, LocalText("Settings"), UITheme::kTitleSize,
                   UITheme::Gold);
    Bound(UITheme::Button("btnRestart", frame.panel, {480, 150}, {0, 60}, UITheme::ButtonGreen,
                          LocalText("Restart")),
          window, &FunctionWindow::OnBtn_Restart);
    Bound(UITheme::Button("btnQuit", frame.panel, {480, 150}, {0, -140}, UITheme::Red, LocalText("Quit")),
          window, &FunctionWindow::OnBtn_Quit);
    Bound(UITheme::CloseButton(frame.panel, size), window, &FunctionWindow::OnBtn_Close);
    return frame.root;
}

}  // namespace

void RegisterMatchUITemplates() {
    engine::Templates::Register(std::string(MatchUITemplatePaths::SetWindow), BuildSetWindow);
    engine::Templates::Register(std::string(MatchUITemplatePaths::FunctionWindow), BuildFunctionWindow);
}

void PlaceMatchUIWindows(const UIShell& shell) {
    if (!shell.uiMgr) return;
    // Only the settings window is kept in UIMgr, for the code that opens it; the other window's
    // result is dropped.
    shell.uiMgr->SetWindow = PlaceWindow<SetWindow>(MatchUITemplatePaths::SetWindow, shell);
    PlaceWindow(MatchUITemplatePaths::FunctionWindow, shell);
}

void InstallMatchUIHooks() {
    // The lambda captures nothing, so it can be kept and called at any later time; the object to
    // extend comes in as its argument.
    MatchHooks::Instance().SetAid(MatchAid::UIOpenFunction,
                                  [](engine::GameObject& game) { game.AddComponent<UIOpenFunction>(); });
}

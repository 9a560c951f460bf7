/*
 * Assembles the ring modes' objects in code and ties them to template names. A builder creates the
 * root, adds the parts, fills the component's fields with the parts just made and returns the
 * root. Buttons and button looks are handed over in lists without labels, so their order carries
 * meaning. Stage modes are registered apart from the templates, as functions that put the fitting
 * game logic on the match object they receive.
 */
#include "stages/ring/RingModes.h"

#include <memory>
#include <string>

#include "core/LocalizationManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/res/Sprite.h"
#include "engine/res/Templates.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "match/GameCtl.h"
#include "match/StageModes.h"
#include "stages/ring/KingOfRingGame.h"
#include "stages/ring/KingOfRingReporter.h"
#include "stages/ring/LuckyCtrl.h"
#include "stages/ring/LuckyRingGame.h"
#include "stages/ring/PWKoR1Window.h"
#include "stages/ring/PWLucky.h"
#include "stages/ring/PWSpecialFailed.h"
#include "stages/ring/RingCtl.h"
#include "stages/ring/RingInfoWindow.h"
#include "stages/ring/RingRadius.h"
#include "stages/ring/SpecialStageFunction.h"
#include "table/templates/TableLook.h"
#include "table/templates/TableTemplates.h"
#include "ui/UITheme.h"

using engine::GameObject;
using engine::Vector2;

namespace {

const Vector2 kButton{380, 140};

// Adds behaviour to the bare ring from BuildRingObstacle. RingCtl goes on last, when the animator
// and the zones are already in place. The controller declares its two parameters but no states, so
// setting them here plays nothing by itself.
GameObject* BuildRing() {
    GameObject* root = BuildRingObstacle();
    auto controller = std::make_shared<engine::AnimatorController>("Ring");
    controller->AddParameter("Pass", engine::AnimatorControllerParameterType::Int);
    controller->AddParameter("stop", engine::AnimatorControllerParameterType::Trigger);
    root->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    for (int i = 0; i < 3; ++i) {
        // Zones are found by name, Ring_0 to Ring_2, and the number in the name becomes the index
        // that RingRadius sends with its edge events. A ring built without one of these children
        // simply lacks that zone.
        engine::Transform* zone = root->transform()->Find("Ring_" + std::to_string(i));
        if (!zone) continue;
        zone->gameObject()->AddComponent<RingRadius>()->index = i;
    }
    root->AddComponent<RingCtl>();
    return root;
}

// A flat translucent disc, 3.2 units across and 0.02 thick, centred on its root so that placing
// the root places the effect.
GameObject* BuildStopEffect() {
    GameObject* root = GameObject::Create("BossRingEffect");
    TableLook::Part("Flash", root->transform(), engine::PrimitiveType::Cylinder, engine::Vector3::zero,
                    {3.2f, 0.02f, 3.2f},
                    TableLook::Flat("BossRingEffect", TableLook::Hex(0xF7B32B, 0.6f), 0.8f));
    return root;
}

using Frame = UITheme::WindowFrame;

// The label is 200 units narrower than the window, which leaves 100 free on either side of a
// centred title: a 900-wide window gets a 700-wide title.
engine::ui::Text* Title(const Frame& frame, const std::string& key, float y) {
    return UITheme::Label("Title", frame.panel, {frame.size.x - 200, 110}, {0, y}, LocalText(key),
                          UITheme::kTitleSize, UITheme::Gold);
}

// An item place: its icon and its amount below.
void PrizeSlot(engine::Transform* parent, const std::string& name, Vector2 at, engine::ui::Image*& icon,
               engine::ui::Text*& amount) {
    // The icon and the amount label go back through the two reference parameters, because the
    // caller has to store them in the popup's separate fields. The amount starts empty.
    GameObject* slot = engine::ui::CreateUIObject(name, parent, {200, 240}, at);
    UITheme::Panel("Back", slot->transform(), {200, 200}, {0, 20}, UITheme::NavyDeep);
    icon = engine::ui::CreateUIObject("Icon", slot->transform(), {150, 150}, {0, 20})
               ->AddComponent<engine::ui::Image>();
    amount = UITheme::Label("Amount", slot->transform(), {200, 60}, {0, -100}, "", 44, UITheme::Gold);
}

// A button whose caption is a picture on its first child, as the result popup swaps them.
engine::ui::Button* PictureButton(const std::string& name, engine::Transform* parent, Vector2 at) {
    // The button's own image stays white until a picture is put on it. The caption must remain the
    // first child, so anything added to this button later belongs after it.
    GameObject* go = engine::ui::CreateUIObject(name, parent, kButton, at);
    go->AddComponent<engine::ui::Image>()->SetColor(engine::Color::white);
    engine::ui::CreateStretchedUIObject("Caption", go->transform())->AddComponent<engine::ui::Image>();
    return go->AddComponent<engine::ui::Button>();
}

GameObject* BuildKoRResult() {
    // Starts null and is filled in by MakeWindowFrame, which takes it by reference; the fields may
    // be touched from the next line on.
    PWKoR1Window* popup = nullptr;
    Frame frame = UITheme::MakeWindowFrame("PWKoRWin1Windows", {900, 1000}, popup);
    Title(frame, "King of Ring", 390);
    auto controller = std::make_shared<engine::AnimatorController>("PWKoRWin1Windows");
    controller->AddParameter("Star", engine::AnimatorControllerParameterType::Int);
    popup->_animator = frame.root->AddComponent<engine::Animator>();
    popup->_animator->SetRuntimeAnimatorController(controller);
    for (int i = 0; i < 3; ++i) {
        auto* star = UITheme::Panel("Star" + std::to_string(i + 1), frame.panel, {150, 150},
                                    {-180.0f + 180.0f * i, 220}, UITheme::Gold);
        star->SetShape(engine::ui::ShapeGraphic::Shape::Star);
    }
    popup->_imgBonus = engine::ui::CreateUIObject("Bonus", frame.panel, {180, 180}, {-80, 0})
                           ->AddComponent<engine::ui::Image>();
    popup->_txtBonus = UITheme::Label("BonusAmount", frame.panel, {260, 80}, {130, 0}, "", 56, UITheme::Gold);
    popup->_txtPrice = UITheme::Label("Price", frame.panel, {500, 70}, {0, -170}, "", 44, UITheme::Gold);
    const char* looks[] = {"Retry", "Next", "Return"};
    // The looks are stored as Retry 0, Next 1, Return 2, and a reader of _btnInfo tells them apart
    // by that position. An entry pairs the button picture, as large as kButton, with the smaller
    // caption picture laid over it.
    for (const char* look : looks)
        popup->_btnInfo.push_back({engine::Sprite::Generated(std::string("Maps/KoR/btn_") + look, 380, 140),
                                   engine::Sprite::Generated(LocalText(look), 300, 90)});
    // Left button first, then right. Both start without a look, since three looks are shared by
    // two buttons.
    popup->_btnList = {PictureButton("Btn0", frame.panel, {-210, -360}),
                       PictureButton("Btn1", frame.panel, {210, -360})};
    return frame.root;
}

GameObject* BuildLuckyStart() {
    PWLucky* popup = nullptr;
    Frame frame = UITheme::MakeWindowFrame("RingModeWindow", {940, 1200}, popup);
    Title(frame, "Lucky ring", 500);
    popup->desc_text = UITheme::Label("Desc", frame.panel, {820, 160}, {0, 340}, "", 44);
    popup->getball_text = UITheme::Label("GetBall", frame.panel, {820, 70}, {0, 220}, "", 44, UITheme::Cyan);
    // PrizeSlot fills these pointers in the loop below; they are unset until then and are copied
    // into the numbered fields afterwards.
    engine::ui::Image* icons[3];
    engine::ui::Text* amounts[3];
    // The order follows RingRadius::index (0 centre, 1 middle, 2 outer), so the prize shown in
    // place i belongs to zone i. Reordering the names or the fields below would show prizes
    // against the wrong zones.
    const char* zones[] = {"Centre", "Middle", "Outer"};
    for (int i = 0; i < 3; ++i)
        PrizeSlot(frame.panel, zones[i], {-280.0f + 280.0f * i, 20}, icons[i], amounts[i]);
    popup->_imgIcon1 = icons[0];
    popup->_imgIcon2 = icons[1];
    popup->_imgIcon3 = icons[2];
    popup->_txtAmount1 = amounts[0];
    popup->_txtAmount2 = amounts[1];
    popup->_txtAmount3 = amounts[2];
    // Each start button sits in its own holder, which the popup shows or hides.
    GameObject* freeHolder = engine::ui::CreateUIObject("FreeStart", frame.panel, {900, 200}, {0, -280});
    engine::ui::Button* start =
        UITheme::Button("BtnStart", freeHolder->transform(), kButton, {0, 0}, UITheme::ButtonGreen, "", 52);
    // The button is made with an empty caption; its label is fetched here so that the popup can
    // write the text itself.
    popup->free_text = start->GetComponentInChildren<engine::ui::Text>(true);
    GameObject* adHolder = engine::ui::CreateUIObject("AdStart", frame.panel, {900, 280}, {0, -300});
    // The ad button and the time line share one holder, so hiding the holder hides both. _adBtn
    // refers to the button alone, which can therefore be switched while the time line stays.
    engine::ui::Button* ad =
        UITheme::Button("BtnAd", adHolder->transform(), kButton, {0, 20}, UITheme::Gold, "", 52);
    popup->into_text = ad->GetComponentInChildren<engine::ui::Text>(true);
    popup->_adBtn = ad->gameObject();
    popup->_txtTime =
        UITheme::Label("Time", adHolder->transform(), {800, 60}, {0, -100}, "", 40, UITheme::Cyan);
    engine::ui::Button* close = UITheme::CloseButton(frame.panel, frame.size);
    // Positions are start 0, close 1, ad 2, which differs from the order in which the buttons
    // might be expected from the layout. Insert a new button at the end to keep the existing
    // positions.
    popup->_btnList = {start, close, ad};
    return frame.root;
}

// The two choices after a missed shot. Both captions are left empty, and their labels are handed
// to the popup to be filled.
GameObject* BuildLuckyFailed() {
    PWSpecialFailed* popup = nullptr;
    Frame frame = UITheme::MakeWindowFrame("RingModeFailedWindow", {900, 700}, popup);
    Title(frame, "Missed", 220);
    engine::ui::Button* quit =
        UITheme::Button("BtnQuit", frame.panel, kButton, {-210, -180}, UITheme::Grey, "", 52);
    engine::ui::Button* again =
        UITheme::Button("BtnAgain", frame.panel, kButton, {210, -180}, UITheme::ButtonGreen, "", 52);
    popup->quit_text = quit->GetComponentInChildren<engine::ui::Text>(true);
    popup->restart_text = again->GetComponentInChildren<engine::ui::Text>(true);
    // Quit comes before again, the same order in which SpecialStageFunction passes its callbacks:
    // leaving the stage first, the ad second. Swapping one list without the other would exchange
    // the two actions.
    popup->_btnList = {quit, again};
    return frame.root;
}

GameObject* BuildRingInfoWindow() {
    // Kept in a constant because the frame and the close button must be given the same size.
    const Vector2 size{900, 900};
    RingInfoWindow* window = nullptr;
    Frame frame = UITheme::MakeWindowFrame("RingInfoWindow", size, window);
    Title(frame, "King of Ring", 330);
    UITheme::Label("Rule", frame.panel, {780, 400}, {0, 0}, LocalText("ring info"), 46);
    window->btn_close = UITheme::CloseButton(frame.panel, size);
    return frame.root;
}

}  // namespace

// Where a user class declares the path as a constant, that constant is the key here, so the two
// sides cannot drift apart. The literal paths have to be kept equal by hand.
void RegisterRingTemplates() {
    engine::Templates::Register("Prefabs/Obstacle/Obstacle_5", BuildRing);
    engine::Templates::Register(RingCtl::kExternalStopEffect, BuildStopEffect);
    engine::Templates::Register(KingOfRingReporter::kPopup, BuildKoRResult);
    engine::Templates::Register(LuckyCtrl::kPopup, BuildLuckyStart);
    engine::Templates::Register(SpecialStageFunction::kFailedPopup, BuildLuckyFailed);
    engine::Templates::Register("GameWindow/RingInfoWindow", BuildRingInfoWindow);
}

namespace RingStages {

// Registration stores functions and creates no game logic yet; a component is added when the
// function is called with a match object.
void InstallStageModes() {
    StageModes::Register(StageType::Special,
                         [](GameObject& game) -> GameLogic* { return game.AddComponent<LuckyRingGame>(); });
    // King of Ring, and the hard stages after it; the stage editor's test play has no ring game.
    auto ringGame = [](GameObject& game) -> GameLogic* {
        // Editor mode is read when the logic is created, not at registration, so one registration
        // serves both normal and test play. An object without a GameCtl is treated as normal play
        // and gets KingOfRingGame.
        GameCtl* match = game.GetComponent<GameCtl>();
        if (match && match->editorMode) return game.AddComponent<RingStageLogic>();
        return game.AddComponent<KingOfRingGame>();
    };
    StageModes::Register(StageType::Ring, ringGame);
    StageModes::Register(StageType::Hard, ringGame);
}

}  // namespace RingStages

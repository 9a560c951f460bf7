// The collection's templates: the collection window with its cue and table sides, their slots, the
// lobby button, its glow and the new-cue window.
#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/res/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "shop/collection/ButtonCue.h"
#include "shop/collection/CueTableWindow.h"
#include "shop/collection/MakeCueWindow.h"
#include "shop/templates/ShopLook.h"
#include "shop/templates/ShopTemplatePaths.h"
#include "shop/templates/TemplateParts.h"
#include "ui/CueAndTableArt.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ShopTemplateParts::FromTop;
using ShopTemplateParts::Tag;
namespace ui = engine::ui;
namespace look = ShopLook;

namespace {

const Color kOwnedBar = look::kGold;

// The whole row is the button: its background image is the button's target graphic, so there is no
// separate button to press as in the table slot. Name and cup count are left empty here, to be
// filled through the slot's fields.
GameObject* BuildCueSlot() {
    GameObject* root = ui::CreateUIObject("CueSlot", nullptr, {1000, 150});
    auto* image = root->AddComponent<ui::Image>();
    image->SetColor(look::kCard);
    auto* slot = root->AddComponent<CueSlot>();
    auto* button = root->AddComponent<ui::Button>();
    button->targetGraphic = image;
    slot->button = button;
    slot->rawImage = CueAndTableArt::MakeCueArt(root->transform(), {440, 54}, {-230, 0});
    slot->text_name = look::Label("Name", root->transform(), {300, 60}, {150, 0}, "", 46);
    // The bar is 12 wide and centred at -494, so it covers -500 to -488, the left edge of the 1000
    // wide row.
    GameObject* frame = ui::CreateUIObject("SelectFrame", root->transform(), {12, 150}, {-494, 0});
    frame->AddComponent<ui::Image>()->SetColor(kOwnedBar);
    slot->selectFrame = frame;
    slot->select = Tag("Select", root->transform(), {170, 64}, {390, 0}, look::kGold, "使用中", 40);
    GameObject* cup = Tag("Cup", root->transform(), {210, 80}, {380, 0}, look::kGrey, "", 36);
    slot->go_cup = cup;
    // The tag carries its text on a child object, so the label is fetched from there for the slot
    // to write into.
    slot->text_needCupCount = cup->GetComponentInChildren<ui::Text>();
    return root;
}

GameObject* BuildTableSlot() {
    GameObject* root = ui::CreateUIObject("TableSlot", nullptr, {1000, 280});
    root->AddComponent<ui::Image>()->SetColor(look::kCard);
    auto* slot = root->AddComponent<TableSlot>();
    engine::Transform* t = root->transform();
    slot->img_icon = CueAndTableArt::MakeTableArt(t, {380, 230}, {-280, 0});
    slot->text_name = look::Label("Name", t, {440, 64}, {200, 80}, "", 50);
    // SelectFrame, NotGetFrame and BuyFrame take the same 500 by 200 area at (220, -40), so two of
    // them shown together would overlap. The builder switches none of them off; the slot has
    // references to all three for that. Their buttons and labels are children, so they appear and
    // vanish with their frame.
    GameObject* select = ui::CreateUIObject("SelectFrame", t, {500, 200}, {220, -40});
    slot->selectFrame = select;
    slot->selectButton =
        look::Button("Choose", select->transform(), {260, 120}, {0, -10}, look::kBlue, "选择", 48);
    slot->select = Tag("Select", t, {170, 64}, {400, 100}, look::kGold, "使用中", 40);
    GameObject* locked = ui::CreateUIObject("NotGetFrame", t, {500, 200}, {220, -40});
    slot->NotGetFrame = locked;
    Tag("Locked", locked->transform(), {360, 110}, {0, -10}, look::kGrey, "", 44);
    slot->text_stage = locked->GetComponentInChildren<ui::Text>();
    GameObject* buy = ui::CreateUIObject("BuyFrame", t, {500, 200}, {220, -40});
    slot->buyFrame = buy;
    // Inside the frame, which runs from -250 to 250, the coin covers -230 to -170, the price -160
    // to 20 and the button 20 to 240. Widening one of them means moving its neighbours.
    look::Coin("Coin", buy->transform(), 60, {-200, -10});
    slot->text_price = look::Label("Price", buy->transform(), {180, 70}, {-70, -10}, "", 52, look::kGold);
    slot->buyButton = look::Button("Buy", buy->transform(), {220, 120}, {130, -10}, look::kGreen, "购买", 48);
    return root;
}

// A side of the collection: its own canvas group, a title, the switch button and a scroll list whose
// content stacks the slots.
template <typename T>
T* Side(const std::string& name, engine::Transform* parent, const std::string& title,
        const std::string& other, float slotHeight, engine::Ref<ui::Button> T::*switchButton,
        engine::Transform*& list, engine::Transform*& display) {
    // Works for both sides because T only needs a cg field and a button field, the latter named by
    // the caller as a pointer to member. The list and display objects go back through the
    // reference parameters, since the caller fills them differently for cues and tables.
    GameObject* side = ui::CreateStretchedUIObject(name, parent);
    auto* group = side->AddComponent<ui::CanvasGroup>();
    auto* window = side->AddComponent<T>();
    window->cg = group;
    ui::Text* label = look::Label("Title", side->transform(), {400, 100}, {}, title, 72, look::kGold);
    FromTop(label->gameObject(), 0, 120);
    ui::Button* toOther = look::Button("Switch", side->transform(), {220, 120}, {}, look::kBlue, other, 48);
    FromTop(toOther->gameObject(), -380, 120);
    window->*switchButton = toOther;
    GameObject* panel = look::Panel("Display", side->transform(), {1000, 520}, {});
    // Panel returns the inner object that takes the content, so its parent is the one to place;
    // moving the inner one would shift the content out of its frame.
    FromTop(panel->transform()->parent()->gameObject(), 0, 480);
    display = panel->transform();
    ui::RectTransform* content =
        look::ScrollGrid("List", side->transform(), {1000, 1000}, {}, {1000, slotHeight}, 1, 12);
    // ScrollGrid returns the content, two levels below the scroll view itself. A change to that
    // nesting would make the next line resize the wrong object.
    GameObject* view = content->transform()->parent()->parent()->gameObject();
    // The view keeps its width of 1000 and stretches with the height of the side. It is 820
    // shorter than the side and shifted down by 380, which leaves 790 free at the top and 30 at
    // the bottom: a side 1920 high gets a list 1100 high.
    ui::RectOf(view)->SetAnchorsAndSize({0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {1000, -820}, {0, -380});
    list = content->transform();
    return window;
}

GameObject* BuildCueTableWindow() {
    GameObject* root = ShopTemplateParts::ScreenRoot("CueTableWindow");
    root->AddComponent<ui::Image>()->SetColor(look::kScreen);
    auto* window = root->AddComponent<CueTableWindow>();
    window->cg = root->GetComponent<ui::CanvasGroup>();
    // Both calls of Side write to these two pointers, so everything for the cue side has to be
    // attached before the table side is made.
    engine::Transform* list = nullptr;
    engine::Transform* display = nullptr;

    // The title names this side and the switch button names the other one, so the two texts trade
    // places in the second call.
    CueWindow* cues = Side<CueWindow>("CueWindow", root->transform(), LocalText("Cues"), LocalText("Tables"),
                                      CueWindow::kSlotHeight - 12, &CueWindow::btnTable, list, display);
    cues->container = list;
    // The slot is loaded by its path while this window is being built, so its template must be
    // registered by then.
    cues->slotTemplate = engine::Templates::Load(ShopTemplatePaths::CueSlot);
    cues->cueArt = CueAndTableArt::MakeCueArt(display, {820, 100}, {0, 60});
    cues->cueArt->transform()->SetLocalEulerAngles({0, 0, 8});
    // The container has the size and place of cueArt but not its tilt of 8 degrees, so the two do
    // not line up on their own.
    cues->cueContainer = ui::CreateUIObject("CueContainer", display, {820, 100}, {0, 60})->transform();
    look::Label("Hint", display, {900, 60}, {0, -190}, "点击已拥有的球杆即可装备", 40, look::kMuted);
    window->cueWindow = cues;

    TableWindow* tables =
        Side<TableWindow>("TableWindow", root->transform(), LocalText("Tables"), LocalText("Cues"),
                          TableWindow::kSlotHeight - 13, &TableWindow::btnCue, list, display);
    tables->container = list;
    tables->slotTemplate = engine::Templates::Load(ShopTemplatePaths::TableSlot);
    tables->tableContainer = ui::CreateUIObject("Tables", display, {640, 400}, {0, 10})->transform();
    window->tableWindow = tables;
    // The window starts on the cue side. Both sides fill the same root, so one of them has to be
    // off.
    tables->gameObject()->SetActive(false);

    // Close belongs to the root and not to a side, so it stays in place when the sides are
    // switched.
    window->btnClose =
        look::Button("Close", root->transform(), {170, 120}, {}, look::kRed, LocalText("Close"), 46);
    FromTop(window->btnClose->gameObject(), 415, 120);
    return root;
}

GameObject* BuildButtonCue() {
    ui::Button* button =
        look::Button("ButtonCue", nullptr, {200, 200}, {}, look::kBlue, LocalText("Collection"), 48);
    GameObject* root = button->gameObject();
    auto* ctrl = root->AddComponent<ButtonCue>();
    ctrl->btn = button;
    GameObject* dot = ui::CreateUIObject("New", root->transform(), {44, 44}, {80, 80});
    ctrl->newImage = dot->AddComponent<ui::Image>();
    ctrl->newImage->SetColor(look::kRed);
    // The dot lies over the button's corner; without this it would catch presses meant for the
    // button.
    ctrl->newImage->raycastTarget = false;
    GameObject* tag = Tag("NewTag", root->transform(), {100, 44}, {0, -78}, look::kRed, "NEW", 36);
    ctrl->newImage2 = tag->GetComponent<ui::Image>();
    // Both marks start hidden, so a fresh button claims nothing new until they are switched on
    // through newImage and newImage2.
    dot->SetActive(false);
    tag->SetActive(false);
    return root;
}

// The glow has the same 200 by 200 size as the lobby button. It ignores raycasts, so it can lie
// over a button without blocking it, and its alpha of 0.45 lets what is beneath show through.
GameObject* BuildLightAm() {
    GameObject* root = ui::CreateUIObject("LightAm", nullptr, {200, 200});
    auto* image = root->AddComponent<ui::Image>();
    image->SetColor({look::kGold.r, look::kGold.g, look::kGold.b, 0.45f});
    image->raycastTarget = false;
    return root;
}

GameObject* BuildMakeCueWindow() {
    GameObject* root = ShopTemplateParts::ScreenRoot("MakeCueWindow");
    auto* window = root->AddComponent<MakeCueWindow>();
    window->cg = root->GetComponent<ui::CanvasGroup>();
    // The backdrop is made before the panel, so that the panel, a later child, is drawn over it.
    look::Backdrop(root->transform(), 0.7f);
    GameObject* panel = look::Panel("Panel", root->transform(), {860, 1040}, {});
    engine::Transform* t = panel->transform();
    look::Label("Title", t, {600, 100}, {0, 420}, LocalText("new cue"), 72, look::kGold);
    window->quitButton = look::Button("Quit", t, {160, 120}, {320, 420}, look::kRed, LocalText("Close"), 44);
    for (int i = 0; i < 4; ++i) {
        // The four pictures are centred at -270, -90, 90 and 270, evenly about the middle with
        // gaps of 60. They join parts from left to right, so an index in parts is also a position.
        // A fifth would need a new start and step to fit the panel, which is 860 wide.
        window->parts.push_back(look::Picture("Part" + std::to_string(i), t, {120, 120},
                                              {-270.0f + 180.0f * static_cast<float>(i), 250}));
    }
    window->cueArt = CueAndTableArt::MakeCueArt(t, {680, 84}, {0, 50});
    window->cueArt->transform()->SetLocalEulerAngles({0, 0, 10});
    // As in the collection window, the container matches cueArt in size and place but stays level
    // while the art is tilted, here by 10 degrees.
    window->cueContainer = ui::CreateUIObject("CueContainer", t, {680, 84}, {0, 50})->transform();
    window->cueName = look::Label("CueName", t, {700, 90}, {0, -110}, "", 64, look::kGold);
    window->equipButton =
        look::Button("Equip", t, {440, 140}, {0, -300}, look::kGreen, LocalText("Equip now"), 56);
    return root;
}

}  // namespace

namespace ShopTemplateParts {

// Registers the builder functions, not finished objects. The two slots come before CueTableWindow
// because its builder loads both by path; keep that order when adding a template that uses
// another.
void RegisterCollectionTemplates() {
    Register(ShopTemplatePaths::CueSlot, BuildCueSlot);
    Register(ShopTemplatePaths::TableSlot, BuildTableSlot);
    Register(ShopTemplatePaths::CueTableWindow, BuildCueTableWindow);
    Register(ShopTemplatePaths::ButtonCue, BuildButtonCue);
    Register(ShopTemplatePaths::LightAm, BuildLightAm);
    Register(ShopTemplatePaths::MakeCueWindow, BuildMakeCueWindow);
}

}  // namespace ShopTemplateParts

/*
 * Builds the boss windows, their slots and the boss button of the map as object trees in code. A
 * builder makes a root, puts the behaviour on it, hangs the drawn parts below and stores them in
 * the behaviour's public fields, so the behaviour needs no search by name. The windows and the
 * list slot also keep copies of smaller slots, from which rows are made later.
 * RegisterBossTemplates ties builders to paths and animation event names to methods, and has to
 * run before a boss window is created. PlaceBossButton and InstallBossHooks are separate entry
 * points for the map and the match.
 */
#include "map/boss/BossTemplates.h"

#include <memory>
#include <string>

#include "core/LocalizationManager.h"
#include "economy/templates/EconomyTemplates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/res/Sprite.h"
#include "engine/res/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Shadow.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "map/boss/BossChest.h"
#include "map/boss/BossListSlot.h"
#include "map/boss/BossListSlotMaskAdapt.h"
#include "map/boss/BossNewSlot.h"
#include "map/boss/BossNewWindow.h"
#include "map/boss/BossSlot.h"
#include "map/boss/BossStageSketch.h"
#include "map/boss/BossViewChange.h"
#include "map/boss/BossWindow.h"
#include "map/boss/OpenBossWindow.h"
#include "map/boss/TreasureReporter.h"
#include "match/StageModes.h"
#include "stages/hero/WindowParts.h"
#include "stages/templates/StageArt.h"
#include "ui/UITheme.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::ShapeGraphic;
using WindowParts::KeepCopy;

namespace {

// Height and gap of one row in the new boss window. The slot, the grid and the window all take
// these two values, so rows stand 150 + 20 = 170 apart for each of them; change them here, not at
// one of the users.
constexpr float kCellHeight = 150;
constexpr float kCellSpacing = 20;
constexpr float kStarSize = 64;
// Shared by the change of the preview and by the unlocking of a row, where the tween has to last
// as long as its state.
constexpr float kChangeTime = 0.6f;

// A cyan frame along the edges of parent (of that size), its inside left clear.
void CyanFrame(Transform* parent, Vector2 size, float width) {
    // Each bar is given by its size and its centre, measured from the centre of parent. The centre
    // lies half a width inside the edge, so the frame does not stick out: for 436 by 166 and width
    // 6 the horizontal bars sit at y = 80 and -80 and reach exactly to 83 and -83.
    const Vector2 bars[4][2] = {{{size.x, width}, {0, (size.y - width) / 2}},
                                {{size.x, width}, {0, -(size.y - width) / 2}},
                                {{width, size.y}, {-(size.x - width) / 2, 0}},
                                {{width, size.y}, {(size.x - width) / 2, 0}}};
    // The bars run the full length of their side and so overlap in the corners, which leaves no
    // gaps there.
    for (const auto& [barSize, at] : bars) {
        GameObject* bar = engine::ui::CreateUIObject("Edge", parent, barSize, at);
        // A radius of half the width rounds the bar ends completely.
        UITheme::Shape("Bar", bar->transform(), ShapeGraphic::Shape::RoundedRect, UITheme::Cyan)
            ->SetCornerRadius(width / 2);
    }
}

// The drawn star is a child of the returned object. Callers show and hide the outer object and
// need not know the shape inside.
GameObject* Star(const std::string& name, Transform* parent, Vector2 position, const engine::Color& color) {
    GameObject* go = engine::ui::CreateUIObject(name, parent, {kStarSize, kStarSize}, position);
    UITheme::Shape("Shape", go->transform(), ShapeGraphic::Shape::Star, color);
    return go;
}

// The chest of both windows: a gold box with its progress, a light behind it and the preview.
BossChest* BuildChest(Transform* parent, Vector2 position, GameObject* owner) {
    // The behaviour goes on owner, the root of the window, while everything it drives hangs below
    // the button. It therefore stays on the window even if the box itself is hidden.
    auto* chest = owner->AddComponent<BossChest>();
    // Clear and without text, since the picture is made of children that are added below.
    engine::ui::Button* box =
        UITheme::Button("Chest", parent, {180, 160}, position, {0, 0, 0, 0}, "", UITheme::kLabelSize);
    // The button is only the hit area; the drawn chest is its face.
    if (auto* face = dynamic_cast<ShapeGraphic*>(box->targetGraphic.Get())) face->SetBorderWidth(0);
    StageArt::Chest(box->transform(), {170, 136}, {});
    GameObject* light = engine::ui::CreateUIObject("Light", box->transform(), {220, 200});
    UITheme::Shape("Glow", light->transform(), ShapeGraphic::Shape::Ring, UITheme::Cyan)->SetBorderWidth(8);
    chest->chest = box->gameObject();
    chest->light = light;
    // The progress stands under the box, at -110; the preview stands above it, with the count at
    // 90 and the icon at 150. All of them are children of the box and move with it.
    chest->progress_text = UITheme::Label("Progress", box->transform(), {180, 60}, {0, -110}, "", 40);
    chest->animator = box->gameObject()->AddComponent<engine::Animator>();
    GameObject* icon = engine::ui::CreateUIObject("PreviewIcon", box->transform(), {90, 90}, {0, 150});
    chest->preview_icon = icon->AddComponent<engine::ui::Image>();
    // The icon starts hidden and its count starts empty, so the chest shows no preview until one
    // is set.
    icon->SetActive(false);
    chest->preview_count =
        UITheme::Label("PreviewCount", box->transform(), {160, 50}, {0, 90}, "", 36, UITheme::Gold);
    return chest;
}

// One row of the new boss window. The root has no parent because it is a template, copied into the
// grid for each row.
GameObject* BuildBossNewSlot() {
    GameObject* root = engine::ui::CreateUIObject("BossNewSlot", nullptr, {420, kCellHeight});
    auto* slot = root->AddComponent<BossNewSlot>();
    // The order of looks, names and backgrounds is one index: 0 passed, 1 current, 2 locked. The
    // three panels fill the same area, so one of them is meant to be shown at a time.
    const engine::Color looks[3] = {UITheme::ButtonGreen, UITheme::Gold, UITheme::Grey};
    const char* names[3] = {"Passed", "Current", "Locked"};
    for (size_t i = 0; i < 3; ++i)
        slot->backgrounds[i] =
            UITheme::Panel(names[i], root->transform(), {420, kCellHeight}, {}, looks[i])->gameObject();
    // An invisible graphic on the same object as the button, over the whole cell; the visible
    // colour comes from the panels.
    root->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0});
    root->AddComponent<engine::ui::Button>();
    slot->name_text = UITheme::Label("Name", root->transform(), {400, 60}, {0, 30}, "", 42);
    // The slot gets two colours and the star shapes themselves, not their objects: here a star is
    // lit by recolouring it, while the other views show and hide star objects.
    slot->starLit = UITheme::Gold;
    slot->starUnlit = UITheme::NavyDeep;
    // Index minus one centres the three stars: x is -60, 0 and 60. At 0.7 of the normal size a
    // star is 44.8 wide, which leaves about 15 between neighbours.
    for (size_t i = 0; i < 3; ++i) {
        GameObject* star = engine::ui::CreateUIObject("Star" + std::to_string(i), root->transform(),
                                                      {kStarSize * 0.7f, kStarSize * 0.7f},
                                                      {(static_cast<float>(i) - 1) * 60, -35});
        slot->stars[i] =
            UITheme::Shape("Shape", star->transform(), ShapeGraphic::Shape::Star, UITheme::NavyDeep);
    }
    // The frame is 16 larger than the cell in both directions, so it stands out by 8 on each side.
    // That is less than half of the 20 between rows, and it does not touch the next row.
    GameObject* selection =
        engine::ui::CreateUIObject("Selection", root->transform(), {436, kCellHeight + 16});
    CyanFrame(selection->transform(), {436, kCellHeight + 16}, 6);
    selection->SetActive(false);
    slot->selection = selection;
    return root;
}

// The trigger leads from Idle to Change, and Change falls back to Idle at its end. Idle alone has
// a transition on the trigger, so a click during a running change does not start the animation
// over.
std::shared_ptr<engine::AnimatorController> ChangeAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>("BossViewChange");
    controller->AddParameter("change", engine::AnimatorControllerParameterType::Trigger);
    controller->AddState("Idle", 1, true);
    auto& change = controller->AddState("Change", kChangeTime);
    // The three points are fractions of the state, so with a length of 0.6 the middle one comes at
    // 0.3. The names are plain strings and must match those registered in RegisterBossTemplates,
    // or BossViewChange is not called.
    change.AddEvent(0.05f, "BossViewChangedBegin");
    change.AddEvent(0.5f, "BossViewChanged");
    change.AddEvent(1.0f, "BossViewChangedOver");
    controller->AddTransition("Idle", "Change").If("change");
    controller->AddTransition("Change", "Idle").ExitTime(1.0f);
    return controller;
}

GameObject* BuildBossNewWindow() {
    const Vector2 size{1000, 1700};
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("BossNewWindow", size);
    GameObject* root = frame.root;
    // Made active by its template: the window sets itself up when it is made, before Open.
    auto* window = root->AddComponent<BossNewWindow>();
    window->cg = frame.group;
    Transform* at = frame.panel;
    // The slot is fetched by its path, so BossNewSlot must be registered when this builder runs.
    // The copy hangs on the root, outside the column, and so takes no cell of the grid.
    window->slotTemplate = KeepCopy(BossPaths::BossNewSlot, root->transform());
    GameObject* column = engine::ui::CreateUIObject("Column", at, {440, 1400}, {-260, -40});
    // A single column fills downwards. Eight rows need 8 * 150 + 7 * 20 = 1340 of the 1400 high
    // column; a ninth would run past it.
    auto* grid = column->AddComponent<engine::ui::GridLayoutGroup>();
    grid->cellSize = {420, kCellHeight};
    grid->spacing = {0, kCellSpacing};
    grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    window->slotContainer = column->transform();
    // The same numbers as in the grid above, for the window's own use; they must stay equal to the
    // grid's.
    window->cellHeight = kCellHeight;
    window->cellSpacing = kCellSpacing;

    GameObject* view = engine::ui::CreateUIObject("BossView", at, {500, 600}, {230, 380});
    UITheme::Panel("Frame", view->transform(), {500, 600}, {}, UITheme::NavyDeep);
    // The animator and BossViewChange have to share this object: BossViewChange looks for the
    // animator beside itself to set the trigger.
    view->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(ChangeAnimation());
    view->AddComponent<BossViewChange>();
    window->stage_text =
        UITheme::Label("stage_text", view->transform(), {480, 80}, {0, 250}, "", 52, UITheme::Gold);
    // The stars stand at x -90, 0 and 90. A gained star lies exactly on its gold one, so the
    // window can swap or overlay them without moving anything. Both sets start hidden until the
    // window knows the result of a boss.
    for (size_t i = 0; i < 3; ++i) {
        const Vector2 place{(static_cast<float>(i) - 1) * 90, -240};
        window->starObjects[i] = Star("Star" + std::to_string(i), view->transform(), place, UITheme::Gold);
        window->starObjects[i]->SetActive(false);
        window->starGainObjects[i] =
            Star("StarGain" + std::to_string(i), view->transform(), place, UITheme::Green);
        window->starGainObjects[i]->SetActive(false);
    }
    // The sketch spans y -200 to 210. It fits between the stars, which end at -208, and the stage
    // name, which starts at 210; a taller sketch would run into them.
    GameObject* sketch = engine::ui::CreateUIObject("Sketch", view->transform(), {440, 410}, {0, 5});
    window->sketch = sketch->AddComponent<BossStageSketch>();
    // A plain object, not a UI one. Passing false keeps its local position and scale as they are
    // when it moves under the root.
    GameObject* previewRoot = GameObject::Create("BossPreview");
    previewRoot->transform()->SetParent(root->transform(), false);
    window->previewRoot = previewRoot->transform();

    window->willGet_text = UITheme::Label("willGet_text", at, {400, 60}, {230, 50}, "", 40);
    window->rewardContainer = WindowParts::Row("Rewards", at, {600, 180}, {230, -60}, 8);
    // The row is laid out at 600 by 180 and then shrunk as a whole to 420 by 126, so the item
    // slots keep their own proportions and need no small variant.
    window->rewardContainer->SetLocalScale(engine::Vector3::one * 0.7f);
    window->rewardTemplate = KeepCopy(EconomyPaths::GameItemSlot, root->transform());
    window->price_text = UITheme::Label("price_text", at, {300, 70}, {230, -250}, "", 48, UITheme::Gold);
    window->btnChallenge =
        UITheme::Button("btnChallenge", at, {360, 140}, {230, -420}, UITheme::ButtonGreen, LocalText("Play"));
    // The root is the owner here, so BossChest sits beside BossNewWindow on the same object.
    window->bossChest = BuildChest(at, {230, -640}, root);
    window->btnClose = UITheme::CloseButton(at, size);
    return root;
}

// "unlock" shrinks the padlock away.
std::shared_ptr<engine::AnimatorController> UnlockAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>("BossUnlock");
    controller->AddParameter("unlock", engine::AnimatorControllerParameterType::Trigger);
    // There is no transition back from Unlock: once the trigger has fired, this copy of the
    // padlock stays open.
    controller->AddState("Locked", 1, true);
    // The state itself moves nothing. Entering it starts a tween on the object of the animator, so
    // the animator must sit on the padlock and not on the row.
    controller->AddState("Unlock", kChangeTime).OnEnter([](engine::Animator& animator) {
        engine::TweenScale(animator.transform(), 0.0f, kChangeTime);
    });
    controller->AddTransition("Locked", "Unlock").If("unlock");
    return controller;
}

// One boss row of a list slot: portrait, names, stars, price and play button on a 860 by 220
// panel.
GameObject* BuildBossSlot() {
    const Vector2 size{860, 220};
    GameObject* root = engine::ui::CreateUIObject("BossSlot", nullptr, size);
    auto* slot = root->AddComponent<BossSlot>();
    UITheme::Panel("Background", root->transform(), size, {}, UITheme::NavyDeep);
    GameObject* frame = engine::ui::CreateUIObject("ColorFrame", root->transform(), {170, 170}, {-320, 0});
    slot->colorFrame = frame->AddComponent<engine::ui::Image>();
    // The head is 30 smaller than the frame around it, which leaves a coloured rim of 15 on every
    // side. As a child of the frame it moves along with it.
    GameObject* head = engine::ui::CreateUIObject("Head", frame->transform(), {140, 140});
    slot->head = head->AddComponent<engine::ui::Image>();
    slot->stage_text = UITheme::Label("stage_text", root->transform(), {340, 60}, {-40, 60}, "", 44);
    slot->mode_text =
        UITheme::Label("mode_text", root->transform(), {200, 50}, {-100, 0}, "", 38, UITheme::Cyan);
    // The stars stand at x -160, -90 and -20. The grey one is made before the gold one at the same
    // place, so hiding the gold star uncovers the grey one.
    for (size_t i = 0; i < 3; ++i) {
        const Vector2 place{-160 + static_cast<float>(i) * 70, -60};
        slot->starBackgrounds[i] =
            Star("StarBg" + std::to_string(i), root->transform(), place, UITheme::Grey);
        slot->stars[i] = Star("Star" + std::to_string(i), root->transform(), place, UITheme::Gold);
    }
    slot->need_text = UITheme::Label("need_text", root->transform(), {120, 50}, {140, 60}, "", 36);
    slot->price_text =
        UITheme::Label("price_text", root->transform(), {160, 50}, {250, 60}, "", 40, UITheme::Gold);
    slot->btnPlay =
        UITheme::Button("btnPlay", root->transform(), {300, 110}, {250, -40}, UITheme::ButtonGreen, "", 40);
    // The button makes its own label, so it is looked up below the button; true also finds it
    // while it is inactive. The shadow is added only if there is a label.
    slot->play_text = slot->btnPlay->GetComponentInChildren<engine::ui::Text>(true);
    if (slot->play_text) slot->play_text->gameObject()->AddComponent<engine::ui::Shadow>();
    slot->unlockedColor = engine::Color::white;
    slot->lockedColor = UITheme::Grey;
    // A thin frame over the full row, handed to the slot as one object so that it can be switched
    // as a whole.
    GameObject* extra = engine::ui::CreateUIObject("Active", root->transform(), size);
    CyanFrame(extra->transform(), size, 4);
    slot->activeExtra = extra;
    GameObject* lock = engine::ui::CreateUIObject("Lock", root->transform(), {90, 90}, {-390, 80});
    UITheme::Shape("Padlock", lock->transform(), ShapeGraphic::Shape::RoundedRect, UITheme::Grey);
    // This animator is on the padlock itself, because UnlockAnimation scales the object that
    // carries it.
    slot->lockAnimator = lock->AddComponent<engine::Animator>();
    slot->lockAnimator->SetRuntimeAnimatorController(UnlockAnimation());
    return root;
}

// A whole boss list: title, rows, lock mask and the arrows to the neighbouring lists.
GameObject* BuildBossListSlot() {
    const Vector2 size{920, 1300};
    GameObject* root = engine::ui::CreateUIObject("BossListSlot", nullptr, size);
    auto* slot = root->AddComponent<BossListSlot>();
    slot->background = UITheme::Panel("Background", root->transform(), size, {}, UITheme::Navy)->gameObject();
    slot->listName_text = UITheme::Label("listName_text", root->transform(), {700, 90}, {0, 590}, "", 60);
    slot->listName_text->gameObject()->AddComponent<engine::ui::Outline>();
    // Four rows of 220 take 880 of the 1000 in height, which leaves room for the gaps between
    // them; five rows would need 1100.
    slot->rowContainer = WindowParts::Column("Rows", root->transform(), {880, 1000}, {0, -20}, 20);
    slot->rowTemplate = KeepCopy(BossPaths::BossSlot, root->transform());
    // Made after the rows and before the arrows: it darkens the title and the rows while the
    // arrows stay bright above it.
    GameObject* mask = engine::ui::CreateUIObject("LockMask", root->transform(), size);
    mask->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.45f});
    mask->AddComponent<BossListSlotMaskAdapt>()->target = engine::ui::RectOf(root);
    slot->needStage_text =
        UITheme::Label("needStage_text", mask->transform(), {800, 80}, {0, -560}, "", 44, UITheme::Gold);
    // The mask only darkens. Without this it would catch the clicks meant for what lies below it.
    mask->GetComponent<engine::ui::Image>()->raycastTarget = false;
    slot->lockMask = mask;
    slot->btnPrevious = UITheme::Button("btnPrevious", root->transform(), {200, 110}, {-330, -590},
                                        UITheme::PaletteOf(2), "", 40);
    slot->previous_text = slot->btnPrevious->GetComponentInChildren<engine::ui::Text>(true);
    slot->btnNext =
        UITheme::Button("btnNext", root->transform(), {200, 110}, {330, -590}, UITheme::PaletteOf(2), "", 40);
    slot->next_text = slot->btnNext->GetComponentInChildren<engine::ui::Text>(true);
    return root;
}

GameObject* BuildBossWindow() {
    const Vector2 size{1000, 1760};
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("BossWindow", size);
    GameObject* root = frame.root;
    auto* window = root->AddComponent<BossWindow>();
    window->cg = frame.group;
    Transform* at = frame.panel;
    // BossListSlot itself keeps a copy of BossSlot, so creating this window needs both paths
    // registered.
    window->listSlotTemplate = KeepCopy(BossPaths::BossListSlot, root->transform());
    // The container has exactly the size of a BossListSlot, 920 by 1300, so a list made in it
    // fills it.
    window->listSlotContainer = engine::ui::CreateUIObject("Lists", at, {920, 1300}, {0, 150})->transform();
    window->willGet_text = UITheme::Label("willGet_text", at, {300, 60}, {-250, -620}, "", 40);
    window->bossChest = BuildChest(at, {-250, -740}, root);
    // This window has a worded button at the bottom in place of the usual close cross. Its label
    // is filled when the window opens.
    engine::ui::Button* close = UITheme::Button("btnQuit", at, {300, 120}, {250, -740}, UITheme::Red, "", 44);
    window->quit_text = close->GetComponentInChildren<engine::ui::Text>(true);
    window->btnClose = close;
    return root;
}

}  // namespace

// Call this before anything creates a boss window. The event names must equal the strings in
// ChangeAnimation.
void RegisterBossTemplates() {
    engine::AnimationEvents::Register<BossViewChange>("BossViewChangedBegin",
                                                      &BossViewChange::BossViewChangedBegin);
    engine::AnimationEvents::Register<BossViewChange>("BossViewChanged", &BossViewChange::BossViewChanged);
    engine::AnimationEvents::Register<BossViewChange>("BossViewChangedOver",
                                                      &BossViewChange::BossViewChangedOver);
    // Slots come before the windows that copy them. What is stored is the builder function, so
    // this order reads as the order of dependence: BossSlot, then BossListSlot, then BossWindow.
    engine::Templates::Register(std::string(BossPaths::BossNewSlot), BuildBossNewSlot);
    engine::Templates::Register(std::string(BossPaths::BossSlot), BuildBossSlot);
    engine::Templates::Register(std::string(BossPaths::BossListSlot), BuildBossListSlot);
    engine::Templates::Register(std::string(BossPaths::BossNewWindow), BuildBossNewWindow);
    engine::Templates::Register(std::string(BossPaths::BossWindow), BuildBossWindow);
}

// Does nothing without a map screen. It makes a new button on each call, so call it once per
// screen.
void PlaceBossButton(Transform* mapScreen) {
    if (!mapScreen) return;
    engine::ui::Button* button =
        UITheme::Button("OpenBossWindow", mapScreen, {150, 150}, {-420, 520}, UITheme::PaletteOf(5), "");
    // If the component is enabled within this call, its fields are still empty. Refresh skips what
    // is not set, and Start runs it again once they are filled.
    auto* open = button->gameObject()->AddComponent<OpenBossWindow>();
    GameObject* icon = engine::ui::CreateUIObject("Icon", button->transform(), {110, 110});
    open->icon = icon->AddComponent<engine::ui::Image>();
    // The order matters: OpenBossWindow takes index 0 while locked and 1 when unlocked, here and
    // in iconArt.
    open->iconSprites = {engine::Sprite::Generated("BossLocked", 110, 110),
                         engine::Sprite::Generated("Boss", 110, 110)};
    // Locked: a padlock; open: a gold star on a crimson disc.
    GameObject* locked = engine::ui::CreateUIObject("LockedArt", button->transform(), {110, 110});
    // The ring spans y -12 to 48 and the body -48 to 12. The body is made later and covers the
    // lower part of the ring, so that only the bow of the padlock shows above it.
    GameObject* shackle = engine::ui::CreateUIObject("Shackle", locked->transform(), {56, 60}, {0, 18});
    UITheme::Shape("Ring", shackle->transform(), ShapeGraphic::Shape::Ring, UITheme::Grey)
        ->SetBorderWidth(10);
    GameObject* body = engine::ui::CreateUIObject("Body", locked->transform(), {80, 60}, {0, -18});
    UITheme::Shape("Shape", body->transform(), ShapeGraphic::Shape::RoundedRect, UITheme::Gold)
        ->SetCornerRadius(12);
    GameObject* keyhole = engine::ui::CreateUIObject("Keyhole", body->transform(), {16, 16});
    UITheme::Shape("Shape", keyhole->transform(), ShapeGraphic::Shape::Disc, UITheme::GoldDark);
    GameObject* opened = engine::ui::CreateUIObject("OpenArt", button->transform(), {110, 110});
    UITheme::Shape("Disc", opened->transform(), ShapeGraphic::Shape::Disc, UITheme::Red);
    UITheme::Shape("Star", opened->transform(), ShapeGraphic::Shape::Star, UITheme::Gold, 16);
    // Both drawings are active until the first Refresh, which leaves at most one of them on.
    open->iconArt = {locked, opened};
    open->label =
        UITheme::Label("Label", button->transform(), {200, 50}, {0, -100}, "BOSS", 40, UITheme::Gold)
            ->gameObject();
}

void InstallBossHooks() {
    // The match asks for a reporter by this key; the function puts a new TreasureReporter on the
    // game object it is given, which then owns it.
    StageModes::RegisterReporter(StageModes::kTreasureReporter, [](GameObject& game) -> GameReporter* {
        return game.AddComponent<TreasureReporter>();
    });
}

/*
 * Builds the windows of the special stages in code and connects them to the rest of the game. Each
 * builder creates a frame, adds the window component and fills its references, then returns the
 * root object; registration hands these builders to the template store under path names. The
 * install step sets the hooks through which stage code reaches the map's popups, and the last
 * function puts two launch buttons on the map. The window classes rely on the order of the lists
 * and child objects laid out here.
 */
#include "map/special/SpecialModes.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/res/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "map/popups/BoxItemBonus.h"
#include "map/popups/MapUIMgr.h"
#include "map/special/SpecialStage.h"
#include "map/special/SpecialStageCtrl.h"
#include "map/special/SpecialStageResultWindows.h"
#include "map/special/SpecialStageSelectWindow.h"
#include "map/special/SpecialStageSlotNew.h"
#include "map/special/SpecialStageWindow.h"
#include "map/templates/MapTemplatePaths.h"
#include "stages/StageModeHooks.h"
#include "stages/config/LocalData_Constellation.h"
#include "stages/ring/LuckyCtrl.h"
#include "stages/ring/RingModes.h"
#include "ui/ShellLinks.h"
#include "ui/ShellScene.h"
#include "ui/UIMgr.h"
#include "ui/UITheme.h"

using engine::GameObject;
using engine::Vector2;

namespace {

const Vector2 kButton{380, 140};
// Neighbouring node centres lie 2 * 330 * sin(15 degrees), about 171 units, apart. Radius, node
// count and node size depend on each other, so change them together.
constexpr float kWheelRadius = 330;
constexpr int kConstellations = 12;

GameObject* BuildConstellationWindow() {
    const Vector2 size{1000, 1500};
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("SpecialStageWindow", size);
    auto* window = frame.root->AddComponent<SpecialStageWindow>();
    window->cg = frame.group;
    UITheme::Label("Title", frame.panel, {800, 110}, {0, 650}, LocalText("Constellation"),
                   UITheme::kTitleSize, UITheme::Gold);
    window->time_text = UITheme::Label("Time", frame.panel, {400, 70}, {0, 540}, "", 48, UITheme::Cyan);
    GameObject* wheel = engine::ui::CreateUIObject("Stars", frame.panel, {800, 800}, {0, 80});
    window->starTransform = wheel->transform();
    for (int i = 0; i < kConstellations; ++i) {
        // Sine gives x and cosine gives y, so the wheel starts at the top and runs clockwise: i =
        // 0 lands at (0, 330), i = 3 at (330, 0). The names count from 1, so those are Node1 and
        // Node4.
        const float angle = static_cast<float>(i) * 6.2831853f / kConstellations;
        const Vector2 at{kWheelRadius * std::sin(angle), kWheelRadius * std::cos(angle)};
        GameObject* node =
            engine::ui::CreateUIObject("Node" + std::to_string(i + 1), wheel->transform(), {150, 150}, at);
        auto* mark = UITheme::Panel("Selected", node->transform(), {170, 170}, {}, UITheme::Cyan);
        mark->gameObject()->SetActive(false);
        auto* slot = node->AddComponent<SpecialStageSlotNew>();
        slot->self_btn = UITheme::Button("Btn", node->transform(), {140, 140}, {}, UITheme::PaletteOf(i),
                                         std::to_string(i + 1), 40);
        // The caption is the text object the button made for itself, so this lookup has to follow
        // the button's creation.
        slot->name_text = slot->self_btn->GetComponentInChildren<engine::ui::Text>(true);
        auto* fill = engine::ui::CreateUIObject("Fill", node->transform(), {140, 14}, {0, -90})
                         ->AddComponent<engine::ui::Image>();
        fill->SetColor(UITheme::Green);
        fill->SetType(engine::ui::Image::Type::Filled);
        // The fill, the won star and the node are each appended once per pass, so one index means
        // the same constellation in all three lists; index 0 belongs to Node1. Skipping an entry
        // for one node would shift the ones after it.
        window->slider_list.emplace_back(fill);
        auto* won = UITheme::Panel("Won", node->transform(), {60, 60}, {50, 50}, UITheme::Gold);
        won->SetShape(engine::ui::ShapeGraphic::Shape::Star);
        won->gameObject()->SetActive(false);
        window->effect_list.emplace_back(won->gameObject());
        window->specialStageNodes.emplace_back(node);
    }
    GameObject* award = engine::ui::CreateUIObject("Award", frame.panel, {800, 40}, {0, -420});
    UITheme::Panel("Track", award->transform(), {800, 40}, {}, UITheme::NavyDeep)->SetCornerRadius(20);
    UITheme::Label("AwardCaption", frame.panel, {800, 60}, {0, -360}, LocalText("Constellation award"), 40,
                   UITheme::Gold);
    auto* slider = award->AddComponent<engine::ui::Slider>();
    GameObject* fill = engine::ui::CreateStretchedUIObject("Fill", award->transform());
    fill->AddComponent<engine::ui::Image>()->SetColor(UITheme::Gold);
    // The slider drives this rectangle, so it has to be created under the award bar before the
    // slider can refer to it.
    slider->fillRect = engine::ui::RectOf(fill);
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    // The bar displays progress between 0 and 1; with input off, the player cannot drag it.
    slider->SetInteractable(false);
    window->Award_slider = slider;
    window->_anim = frame.root->AddComponent<engine::Animator>();
    // More tries: a small "+" beside the tries left.
    auto* more = UITheme::Button("BtnAddTime", frame.panel, {96, 96}, {130, 540}, UITheme::Gold, "+", 56);
    more->onClick.AddListener(window, &SpecialStageWindow::OnBtn_addTime);
    UITheme::CloseButton(frame.panel, size)->onClick.AddListener(window, &SpecialStageWindow::OnBtn_Close);
    return frame.root;
}

GameObject* BuildWinWindow() {
    const Vector2 size{900, 800};
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("SpecialStageWin", size);
    auto* window = frame.root->AddComponent<SpecialStageWin>();
    window->cg = frame.group;
    UITheme::Label("Title", frame.panel, {700, 110}, {0, 280}, LocalText("Stage cleared"),
                   UITheme::kTitleSize, UITheme::Gold);
    window->transform_ = engine::ui::CreateUIObject("Effect", frame.panel, {400, 300}, {0, 40})->transform();
    // The button is made without a caption, unlike the title, which is localized here.
    window->btn =
        UITheme::Button("BtnConfirm", frame.panel, kButton, {0, -280}, UITheme::ButtonGreen, "", 52);
    return frame.root;
}

GameObject* BuildFailWindow() {
    const Vector2 size{940, 900};
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("SpecialStageFail", size);
    auto* window = frame.root->AddComponent<SpecialStageFail>();
    window->cg = frame.group;
    UITheme::Label("Title", frame.panel, {700, 110}, {0, 330}, LocalText("Missed"), UITheme::kTitleSize,
                   UITheme::Red);
    window->btn_ads = UITheme::Button("BtnAds", frame.panel, {460, 150}, {0, 120}, UITheme::Gold, "", 52);
    // The window keeps the captions of its three buttons as separate fields. Each is fetched from
    // the button just built, because the button helper returns the button and not its text.
    window->text_ads_hp = window->btn_ads->GetComponentInChildren<engine::ui::Text>(true);
    window->text_availdableAdsRefreshHpCount =
        UITheme::Label("Times", frame.panel, {700, 70}, {0, -10}, "", 44, UITheme::Cyan);
    // The two lower buttons are 380 wide with centres 420 apart, which leaves a gap of 40 between
    // them.
    window->btn_return =
        UITheme::Button("BtnQuit", frame.panel, kButton, {-210, -280}, UITheme::Grey, "", 52);
    window->quit_text = window->btn_return->GetComponentInChildren<engine::ui::Text>(true);
    window->btn_replay =
        UITheme::Button("BtnReplay", frame.panel, kButton, {210, -280}, UITheme::ButtonGreen, "", 52);
    window->playagain_text = window->btn_replay->GetComponentInChildren<engine::ui::Text>(true);
    return frame.root;
}

// The popup of one constellation: its title, the top view of its table, the balls left, challenge
// and continue.
GameObject* BuildConstellationPopup() {
    const Vector2 size{980, 1200};
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("SpecialStage", size);
    auto* popup = frame.root->AddComponent<SpecialStage>();
    popup->cg = frame.group;
    popup->title_image = engine::ui::CreateUIObject("Title", frame.panel, {600, 110}, {0, 500})
                             ->AddComponent<engine::ui::Image>();
    // One sprite is added per config row, and a null row still gets a generic title, so the
    // positions stay in step with the rows. SpecialStage reads entry id - 1, so the row with id 3
    // has to be the third one.
    for (const auto& row : LocalData_Constellation::Instance().GetAllConstellationListConfig())
        popup->titleImage_list.push_back(
            engine::Sprite::Generated(row ? row->name : LocalText("Constellation"), 600, 110));
    // The view has to hold the preview table, which SpecialStage draws at 30 * 26 by 15 * 26, or
    // 780 x 390 units; 800 x 400 leaves a margin of 10 at each side and 5 above and below.
    GameObject* view = engine::ui::CreateUIObject("TableView", frame.panel, {800, 400}, {0, 170});
    popup->table_transform = view->transform();
    // The ball container is centred in the view and has its size, so ball positions are measured
    // from the middle of the table.
    popup->ball_transform =
        engine::ui::CreateUIObject("Balls", view->transform(), {800, 400}, {})->transform();
    popup->residueBall_text =
        UITheme::Label("Residue", frame.panel, {800, 70}, {0, -90}, "", 48, UITheme::Cyan);
    popup->Chall_btn = UITheme::Button("BtnChallenge", frame.panel, kButton, {-210, -380},
                                       UITheme::ButtonGreen, LocalText("Challenge"), 52);
    popup->video_btn = UITheme::Button("BtnAgain", frame.panel, kButton, {210, -380}, UITheme::Gold,
                                       LocalText("Play again"), 48);
    // SpecialStage::UpdataUI looks for the icon at child 0 of this button. The button already has
    // children of its own when the icon is added, so the icon must be moved to the front or the
    // lookup would meet another child.
    engine::ui::CreateUIObject("Icon", popup->video_btn->transform(), {80, 80}, {-130, 0})
        ->AddComponent<engine::ui::Image>()
        ->transform()
        ->SetAsFirstSibling();
    // The order matters: SpecialStage::UpdataUI changes the icon of entry 1, which has to be the
    // continue button.
    popup->btn_list = {popup->Chall_btn, popup->video_btn};
    popup->image_list = {engine::Sprite::Generated("Maps/Constellation/ad_play", 80, 80),
                         engine::Sprite::Generated("Maps/Constellation/locked", 80, 80)};
    popup->close_btn = UITheme::CloseButton(frame.panel, size);
    return frame.root;
}

GameObject* BuildSelectWindow() {
    const Vector2 size{900, 1300};
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("SpecialStageSelectWindow", size);
    auto* window = frame.root->AddComponent<SpecialStageSelectWindow>();
    window->cg = frame.group;
    UITheme::Label("Title", frame.panel, {700, 110}, {0, 560}, LocalText("Special stages"),
                   UITheme::kTitleSize, UITheme::Gold);
    // Rows fill the panel's width; the window sets the height.
    GameObject* list = engine::ui::CreateUIObject("Container", frame.panel);
    auto* rect = engine::ui::RectOf(list);
    // Both anchors lie on the top edge, from the left corner to the right one, so a size delta of
    // 0 in x means the full width of the panel. With the pivot at the top centre, the list starts
    // 200 units below the panel's top and grows downwards when its height is set.
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({0, -200});
    rect->SetSizeDelta({0, 0});
    auto* layout = list->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->childAlignment = engine::ui::TextAnchor::UpperCenter;
    window->container = rect;
    GameObject* row = engine::ui::CreateUIObject("SpecialStageSlot", frame.root->transform(), {800, 190});
    UITheme::Panel("Back", row->transform(), {800, 190}, {}, UITheme::NavyDeep);
    auto* slot = row->AddComponent<SpecialStageSlot>();
    slot->text_stageID = UITheme::Label("StageID", row->transform(), {460, 80}, {-150, 0}, "", 52);
    slot->btn_play = UITheme::Button("BtnPlay", row->transform(), {260, 130}, {250, 0}, UITheme::ButtonGreen,
                                     LocalText("enter"), 48);
    // This row is a pattern held in slotPrefab, so it is switched off to keep it out of sight. It
    // hangs on the window's root and not in the container, where the layout group would have to
    // deal with it as a row.
    row->SetActive(false);
    window->slotPrefab = row;
    window->btn_close = UITheme::CloseButton(frame.panel, size);
    return frame.root;
}

GameObject* BuildWinEffect() {
    // The effect is built without a parent; whoever asks for it has to place it in a hierarchy.
    GameObject* root = engine::ui::CreateUIObject("WinEffect", nullptr, {300, 300});
    UITheme::Shape("Star", root->transform(), engine::ui::ShapeGraphic::Shape::Star, UITheme::Gold);
    return root;
}

}  // namespace

// What is registered are the builder functions. The path strings are the keys by which windows are
// requested, so a renamed path has to change on both sides.
void RegisterSpecialModeTemplates() {
    RegisterRingTemplates();
    engine::Templates::Register("GameWindow/SpecialStageWindow", BuildConstellationWindow);
    engine::Templates::Register("GameWindow/SpecialStageWin", BuildWinWindow);
    engine::Templates::Register("GameWindow/SpecialStageFail", BuildFailWindow);
    engine::Templates::Register("GameWindow/SpecialStage", BuildConstellationPopup);
    engine::Templates::Register("GameWindow/SpecialStageSelectWindow", BuildSelectWindow);
    // The effect names count from 1 to 12, so the upper bound is inclusive. All twelve share one
    // builder and look the same.
    for (int i = 1; i <= kConstellations; ++i)
        engine::Templates::Register("Effect/Constellation/WinEffect_" + std::to_string(i), BuildWinEffect);
}

void InstallSpecialModes() {
    // Calling through the concrete type picks the Open that SpecialStageWindow itself declares, if
    // it has one; any other window class goes through the base.
    ShellLinks::openSpecialStageWindow = [](GameWindowBase& window) {
        if (auto* constellations = dynamic_cast<SpecialStageWindow*>(&window))
            constellations->Open();
        else
            window.Open();
    };
    StageModeHooks& hooks = StageModeHooks::Instance();
    // The map's popup manager is looked up at each call and not captured, so the hook can be
    // installed before the map exists and follows a later replacement. While there is no manager
    // the result is null, and callers must expect that.
    hooks.PopupWindow = [](const std::string& uiName, std::any args,
                           std::vector<PopupWindow::CallBack> calls) {
        MapUIMgr* popups = MapUIMgr::Instance();
        return popups ? popups->PopupWindow(uiName, std::move(args), std::move(calls)) : nullptr;
    };
    hooks.PopupWindowGlobal = [](const std::string& uiName, std::any args,
                                 std::vector<PopupWindow::CallBack> calls) {
        MapUIMgr* popups = MapUIMgr::Instance();
        return popups ? popups->PopupWindowGlobal(uiName, std::move(args), std::move(calls)) : nullptr;
    };
    // The return type is spelled out because the two return statements yield a null literal and a
    // window pointer, from which a lambda cannot deduce one type. The hooks above avoid this with
    // a single conditional expression.
    hooks.OpenReward = [](int itemID, int amount, PopupWindow::CallBack onButton) -> PopupWindow* {
        MapUIMgr* popups = MapUIMgr::Instance();
        if (!popups) return nullptr;
        // The rewards window takes a list, so the single reward is wrapped as one: item 5 with
        // amount 2 becomes a list with the one entry {5, 2}.
        return popups->PopupWindowGlobal(MapTemplatePaths::RewardsWindow, BoxItemBonusList{{itemID, amount}},
                                         {std::move(onButton)});
    };
}

void PlaceSpecialModeButtons(const UIShell& shell) {
    // Without a UI manager or a map container there is nothing to attach the launchers to, and the
    // function leaves without creating objects.
    engine::Transform* map =
        shell.uiMgr && shell.uiMgr->MapContainer ? shell.uiMgr->MapContainer->transform() : nullptr;
    if (!map) return;
    // The left edge of the node map, above its bottom bar.
    GameObject* lucky = engine::ui::CreateUIObject("LuckyRing", map, {200, 200}, {-400, -360});
    auto* launcher = lucky->AddComponent<LuckyCtrl>();
    launcher->_btnLucky = UITheme::Button("BtnLucky", lucky->transform(), {200, 200}, {}, UITheme::Gold,
                                          LocalText("Lucky ring"), 40);
    // The button reaches 100 units from its centre and the 44-wide dot is centred at 80, so the
    // dot covers 58 to 102 and sits on the upper right corner.
    launcher->_redPoint = engine::ui::CreateUIObject("RedPoint", lucky->transform(), {44, 44}, {80, 80})
                              ->AddComponent<engine::ui::Image>();
    launcher->_redPoint->SetColor(UITheme::Red);
    // Placed 240 units above the lucky ring; both are 200 high, which leaves a gap of 40.
    GameObject* constellations = engine::ui::CreateUIObject("Constellations", map, {200, 200}, {-400, -120});
    auto* button = constellations->AddComponent<SpecialStageCtrl>();
    button->OpenSpecialStageWindow_btn =
        UITheme::Button("BtnConstellations", constellations->transform(), {200, 200}, {}, UITheme::Cyan,
                        LocalText("Constellation"), 40);
}

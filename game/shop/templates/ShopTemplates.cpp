/*
 * Assembles the shop's screens, cards and popup in code and hands their builders to the template
 * registry under fixed paths. Each builder makes a tree of objects, adds the control component and
 * fills that component's fields with the parts just made; texts that depend on the player or the
 * offer are left empty. The cards share helpers for the buy button and the ownership marks, and
 * the shop panel shares helpers for its tabs and pages. Registration belongs before
 * PlaceShopWindows, which asks for three windows by path and stores them in the UI manager.
 */
#include "shop/templates/ShopTemplates.h"

#include <string>
#include <vector>

#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/graphics/Text.h"
#include "shop/collection/CubeCtr.h"
#include "shop/collection/CueTableWindow.h"
#include "shop/growth/CultivateWindow.h"
#include "shop/templates/ShopLook.h"
#include "shop/templates/ShopTemplatePaths.h"
#include "shop/templates/TemplateParts.h"
#include "shop/windows/BuyableEquipCtrl.h"
#include "shop/windows/PWGetShopItem.h"
#include "shop/windows/ShopContainerCtrl.h"
#include "shop/windows/ShopCtrl.h"
#include "shop/windows/ShopEnteranceCtrl.h"
#include "shop/windows/ShopPlayerCtr.h"
#include "shop/windows/ShopWindow.h"
#include "ui/CueAndTableArt.h"
#include "ui/ShellScene.h"
#include "ui/UIMgr.h"
#include "ui/WindowMgr.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ShopTemplateParts::FromTop;
using ShopTemplateParts::Tag;
namespace ui = engine::ui;
namespace look = ShopLook;

namespace {

// Button colours by state: invalid, buy, equip, equipped, ad, not for sale.
const std::vector<Color> kStateColors = {look::kGrey,
                                         look::kGreen,
                                         look::kBlue,
                                         {0.20f, 0.27f, 0.42f, 1},
                                         {0.93f, 0.55f, 0.13f, 1},
                                         {0.24f, 0.29f, 0.38f, 1}};

// The buy button of an offer control: the state colour, the currency mark (diamond or coin) and the
// price text, and the ad look.
void OfferButton(ShopItemCtrl* ctrl, engine::Transform* parent, Vector2 size, Vector2 pos,
                 int fontSize = 44) {
    // The button comes with a label of its own, which is removed at once, because the price and ad
    // texts below take its place. This is why ui::CreateButton is used here and not look::Button,
    // which puts an outline on that label.
    ui::Button* button = ui::CreateButton("Btn", parent, size, pos, look::kGreen, "", 44);
    engine::DestroyImmediate(button->GetComponentInChildren<ui::Text>()->gameObject());
    ctrl->_btn = button;
    // The list is ordered by state, so its entries cannot be moved or dropped without changing
    // which colour a state gets.
    ctrl->_arrBtnColors = kStateColors;
    // The mark keeps to the left end: on a button 280 wide its centre is at -140 + 42 = -98, so it
    // covers -126 to -70.
    GameObject* icon = ui::CreateUIObject("BtnIcon", button->transform(), {56, 56}, {-size.x / 2 + 42, 0});
    auto* iconImage = icon->AddComponent<ui::Image>();
    // This image is fully clear and shows nothing itself; what is seen are the two marks added as
    // its children.
    iconImage->SetColor(Color::clear);
    iconImage->raycastTarget = false;
    ctrl->_btnIcon = iconImage;
    // Both marks are built on the same spot and left active, with the diamond at index 0 and the
    // coin at index 1.
    ctrl->_arrBtnIconLooks = {look::Gem("Diamond", icon->transform(), 56, {}),
                              look::Coin("Gold", icon->transform(), 52, {})};
    // The text is narrowed by 50 and moved right by 22 to make room for the mark. On a button 280
    // wide it covers -93 to 137, just inside the right edge at 140.
    ctrl->_btnText =
        look::Label("BtnText", button->transform(), {size.x - 50, size.y}, {22, 0}, "", fontSize);
    // A long price runs on past its box instead of breaking into a second line.
    ctrl->_btnText->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
    // The ad text covers the whole button and is kept as an object, so it can be switched on and
    // off apart from the price.
    ctrl->_adLook =
        look::Label("AdText", button->transform(), size, {}, LocalText("WatchAd"), 42)->gameObject();
}

// The owned and equipped marks of an equipment card.
void EquipMarks(BuyableEquipCtrl* ctrl, engine::Transform* card, Vector2 size) {
    // Both marks take the same place in the card's top left corner, so only one can be read at a
    // time. On a card of 470 by 470 the centre is at -150, 200, which leaves 10 units to the left
    // and top edges.
    ctrl->_imgEquip = Tag("Equipped", card, {150, 50}, {-size.x / 2 + 85, size.y / 2 - 35}, look::kGold,
                          LocalText("Equipped"));
    ctrl->_imgExist =
        Tag("Owned", card, {150, 50}, {-size.x / 2 + 85, size.y / 2 - 35}, {0.11f, 0.55f, 0.6f, 1}, "已拥有");
    // A new card starts with neither mark, so it claims nothing until its control has been given
    // an item.
    ctrl->_imgEquip->SetActive(false);
    ctrl->_imgExist->SetActive(false);
}

// The size equals the cell size of pages 0, 1 and 3 in BuildShopPanel. The parts are placed by
// fixed offsets from the centre, so a new size means moving them too.
GameObject* BuildItemType() {
    const Vector2 size{310, 470};
    GameObject* root = ui::CreateUIObject("ItemType", nullptr, size);
    root->AddComponent<ui::Image>()->SetColor(look::kCard);
    auto* ctrl = root->AddComponent<BuyableItemCtrl>();
    ctrl->canGetCount_text =
        look::Label("CanGetCount", root->transform(), {190, 44}, {-45, 205}, "", 34, look::kCyan);
    ctrl->_txtDiamondChance =
        look::Label("DiamondChance", root->transform(), {80, 44}, {105, 205}, "", 38, look::kGold);
    ctrl->_icon = look::Picture("Icon", root->transform(), {200, 200}, {0, 80});
    ctrl->_txtName = look::Label("Name", root->transform(), {300, 56}, {0, -45}, "", 42);
    ctrl->_txtAmount = look::Label("Amount", root->transform(), {300, 50}, {0, -95}, "", 44, look::kGold);
    // The button reaches down to -172 - 60 = -232, which is 3 units above the card's lower edge at
    // -235.
    OfferButton(ctrl, root->transform(), {280, 120}, {0, -172});
    return root;
}

// Tables (drawn), trails, cloths and rooms (their pictures).
GameObject* BuildEquipCard(const std::string& name, bool table) {
    // Matches the cell of page 4, which lays such cards out two to a row.
    const Vector2 size{470, 470};
    GameObject* root = ui::CreateUIObject(name, nullptr, size);
    root->AddComponent<ui::Image>()->SetColor(look::kCard);
    auto* ctrl = root->AddComponent<BuyableEquipCtrl>();
    if (table) {
        // Only one of tableArt and _icon is filled, depending on the flag, so code that uses the
        // control has to reckon with the other one not being set here.
        ctrl->tableArt = CueAndTableArt::MakeTableArt(root->transform(), {380, 220}, {0, 70});
    } else {
        ctrl->_icon = look::Picture("Icon", root->transform(), {200, 200}, {0, 70});
    }
    ctrl->_txtName = look::Label("Name", root->transform(), {440, 56}, {0, -85}, "", 44);
    EquipMarks(ctrl, root->transform(), size);
    OfferButton(ctrl, root->transform(), {300, 120}, {0, -170});
    return root;
}

// The root carries no image, unlike the other cards: the glow and the card are two stretched
// children, with the glow made first so that it lies behind.
GameObject* BuildCueType() {
    const Vector2 size{230, 330};
    GameObject* root = ui::CreateUIObject("CueType", nullptr, size);
    auto* ctrl = root->AddComponent<BuyableEquipCtrl>();
    GameObject* light = ui::CreateStretchedUIObject("Light", root->transform());
    // The glow stands out 6 units on each side, so only a rim shows round the card. With the
    // grid's spacing of 24, two glowing neighbours would still be 12 units apart.
    ui::RectOf(light)->SetOffsetMin({-6, -6});
    ui::RectOf(light)->SetOffsetMax({6, 6});
    auto* lightImage = light->AddComponent<ui::Image>();
    lightImage->SetColor(look::kGold);
    lightImage->raycastTarget = false;
    ctrl->light_image = light;
    light->SetActive(false);
    GameObject* card = ui::CreateStretchedUIObject("Card", root->transform());
    auto* cardImage = card->AddComponent<ui::Image>();
    cardImage->SetColor(look::kCard);
    // The whole card is a button besides the buy button on it, so tapping the card and tapping the
    // price can be told apart.
    auto* cardButton = card->AddComponent<ui::Button>();
    cardButton->targetGraphic = cardImage;
    ctrl->_btnCard = cardButton;
    ctrl->cueArt = CueAndTableArt::MakeCueArt(card->transform(), {200, 34}, {0, 95});
    // At 18 degrees the 200 by 34 drawing takes up about 201 by 94 units, which still fits the
    // card's width of 230.
    ctrl->cueArt->transform()->SetLocalEulerAngles({0, 0, 18});
    ctrl->_txtName = look::Label("Name", card->transform(), {220, 50}, {0, 20}, "", 38);
    EquipMarks(ctrl, card->transform(), size);
    // This card is narrower than the other equipment cards, so the shared marks are shrunk after
    // they are made: 150 by 50 becomes 120 by 40, round the same centre.
    ctrl->_imgEquip->transform()->SetLocalScale(engine::Vector3::one * 0.8f);
    ctrl->_imgExist->transform()->SetLocalScale(engine::Vector3::one * 0.8f);
    OfferButton(ctrl, card->transform(), {210, 120}, {0, -95}, 38);
    return root;
}

// Shows an item that was received. The picture, the name, the amount and the closing hint start
// empty and are filled through the popup component.
GameObject* BuildGetItem() {
    GameObject* root = ShopTemplateParts::ScreenRoot("getItem");
    auto* popup = root->AddComponent<PWGetShopItem>();
    GameObject* backdrop = look::Backdrop(root->transform(), 0.7f);
    // The backdrop doubles as the close button. It needs a target graphic for that, and with no
    // transition its dark colour does not change when it is pressed.
    auto* closeAll = backdrop->AddComponent<ui::Button>();
    closeAll->targetGraphic = backdrop->GetComponent<ui::Image>();
    closeAll->transition = ui::Selectable::Transition::None;
    popup->_btnList = {closeAll};
    // The result is the fill, so the loop below starts from its parent to reach the border's image
    // as well. With both images out of the way, a tap there falls through to the backdrop button.
    GameObject* panel = look::Panel("Panel", root->transform(), {760, 780}, {});
    // A tap on the panel closes the popup too.
    for (auto* image : panel->transform()->parent()->gameObject()->GetComponentsInChildren<ui::Image>())
        image->raycastTarget = false;
    // The contents come after the loop and need no such treatment, since Label and Picture turn
    // off taps themselves.
    look::Label("Title", panel->transform(), {700, 90}, {0, 300}, LocalText("get item"), 64, look::kGold);
    popup->_imgItem = look::Picture("Item", panel->transform(), {300, 300}, {0, 50});
    popup->_txtName = look::Label("Name", panel->transform(), {700, 60}, {0, -150}, "", 48);
    popup->_txtAmount = look::Label("Amount", panel->transform(), {700, 70}, {0, -225}, "", 56, look::kGold);
    popup->close_text =
        look::Label("CloseText", panel->transform(), {700, 50}, {0, -320}, "", 40, look::kMuted);
    return root;
}

ShopPlayerCtr* PlayerPanel(engine::Transform* parent) {
    GameObject* panel = look::Panel("ShopPlayer", parent, {380, 150}, {});
    // The border is what has to be moved, and Panel returns the fill inside it, hence the step up
    // to the parent.
    FromTop(panel->transform()->parent()->gameObject(), -310, 120);
    auto* player = panel->AddComponent<ShopPlayerCtr>();
    player->_imgTitle = look::Picture("Title", panel->transform(), {96, 96}, {-125, 0});
    player->_txtExp = look::Label("Level", panel->transform(), {220, 60}, {60, 32}, "", 52, look::kGold,
                                  static_cast<int>(ui::TextAnchor::MiddleLeft));
    player->_txtLevel = look::Label("Exp", panel->transform(), {220, 40}, {60, -14}, "", 34, look::kMuted,
                                    static_cast<int>(ui::TextAnchor::MiddleLeft));
    player->_expSlider =
        ShopTemplateParts::Bar("ExpBar", panel->transform(), {230, 18}, {65, -48}, look::kCyan);
    return player;
}

// A tab: a clear hit area (a raw image, so that its first image is the pill) with a pill and label.
ui::Button* Tab(engine::Transform* parent, int index, bool open) {
    // Five tabs stand at x -400, -200, 0, 200 and 400. Being 196 wide they leave 4 units between
    // them and fill the 1000 units of the tab row.
    GameObject* tab = ui::CreateUIObject("Tab" + std::to_string(index), parent, {196, 140},
                                         {-400.0f + 200.0f * static_cast<float>(index), 0});
    // The hit area of 196 by 140 is larger than the pill of 160 by 104, so a tap just beside the
    // pill still counts. It is clear but keeps taking taps.
    auto* hit = tab->AddComponent<ui::RawImage>();
    hit->SetColor(Color::clear);
    auto* button = tab->AddComponent<ui::Button>();
    button->targetGraphic = hit;
    GameObject* pill = ui::CreateUIObject("Pill", tab->transform(), {160, 104}, {});
    auto* image = pill->AddComponent<ui::Image>();
    // The flag changes the colour and nothing else: a grey tab has the same working button as a
    // blue one.
    image->SetColor(open ? look::kBlue : look::kGrey);
    image->raycastTarget = false;
    // The caption's key is made from the index, so tab 2 looks up "shop_tab_2", and a further tab
    // needs a text under its own key.
    look::Label("Text", pill->transform(), {160, 104}, {}, LocalText("shop_tab_" + std::to_string(index)),
                54);
    return button;
}

// A page of the panel: a scroll view filling the area below the tabs.
ui::RectTransform* Page(ShopContainerCtrl* shop, engine::Transform* parent, int index, Vector2 cell,
                        int columns, float top = 0) {
    // The height of 1360 passed here does not last: the view is anchored anew below and its height
    // then follows the panel.
    ui::RectTransform* content =
        look::ScrollGrid("Page" + std::to_string(index), parent, {1000, 1360}, {}, cell, columns);
    // From the content the first parent is the viewport and the second is the scroll view itself.
    GameObject* view = content->transform()->parent()->parent()->gameObject();
    // The view stretches with the panel's height, less 560. Half of that is taken at each end, and
    // the shift of -220 makes it 280 + 220 = 500 free at the top and 280 - 220 = 60 at the bottom.
    ui::RectOf(view)->SetAnchorsAndSize({0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {1000, -560}, {0, -220});
    // Lowers only the viewport's top edge, so the view keeps its size and has a strip above the
    // list that does not scroll.
    if (top > 0) ui::RectOf(content->transform()->parent()->gameObject())->SetOffsetMax({0, -top});
    // Contents are added in the order of the calls and not by index, so pages have to be made in
    // rising order to match their tabs.
    shop->_arrGroupsContent.push_back(content->gameObject());
    return content;
}

// Shows one cue in detail above the list of cues. It is a child of the scroll view and not of the
// content, so it stays in place while the list scrolls.
void CueCard(engine::Transform* page) {
    GameObject* card = look::Panel("CueCard", page, {1000, 600}, {});
    // The card is 600 high and the cue page's viewport begins 630 below the top of its view, which
    // leaves a gap of 30 between card and list.
    FromTop(card->transform()->parent()->gameObject(), 0, 300);
    auto* cube = card->AddComponent<CubeCtr>();
    engine::Transform* t = card->transform();
    cube->cueName_text = look::Label("CueName", t, {900, 80}, {0, 245}, "", 60, look::kGold);
    cube->rawImage = CueAndTableArt::MakeCueArt(t, {620, 64}, {-140, 150});
    // An empty holder with the same size and place as the drawn cue, so that whatever is put under
    // it lines up with the drawing.
    cube->modelParent = ui::CreateUIObject("Model", t, {620, 64}, {-140, 150})->transform();
    // The three arrays after this one point at the component's own fields, so that the loop can
    // assign them. All four go by the same index: a new row needs an entry in each, in the same
    // order, and a higher loop limit.
    const char* rows[] = {"Power", "Gold", "Line"};
    engine::Ref<ui::Text>* captions[] = {&cube->powerDesc_text, &cube->GoldDesc_text, &cube->LineDesc_text};
    engine::Ref<ui::Slider>* bars[] = {&cube->power_slider, &cube->gold_slider, &cube->line_slider};
    engine::Ref<ui::Text>* values[] = {&cube->power_text, &cube->gold_text, &cube->line_text};
    for (int i = 0; i < 3; ++i) {
        // The rows are 85 apart, at y 40, -45 and -130.
        const float y = 40.0f - 85.0f * static_cast<float>(i);
        *captions[i] = look::Label(std::string(rows[i]) + "Desc", t, {190, 56}, {-370, y}, "", 42,
                                   look::kMuted, static_cast<int>(ui::TextAnchor::MiddleLeft));
        *bars[i] = ShopTemplateParts::Bar(std::string(rows[i]) + "Bar", t, {300, 26}, {-120, y}, look::kCyan);
        *values[i] = look::Label(std::string(rows[i]) + "Value", t, {110, 56}, {90, y}, "", 44);
    }
    cube->_imgEquip = Tag("Equipped", t, {170, 56}, {380, 245}, look::kGold, LocalText("Equipped"), 38);
    cube->msg = look::Label("Msg", t, {380, 60}, {300, 60}, "", 46, look::kCyan);
    GameObject* type = ui::CreateUIObject("ItemType", t, {90, 90}, {215, 40});
    cube->itemType_image = type->AddComponent<ui::Image>();
    // The image starts clear, so at first only the diamond below it is seen. The diamond is kept
    // in a field of its own, apart from the image.
    cube->itemType_image->SetColor(Color::clear);
    cube->itemType_image->raycastTarget = false;
    cube->diamondLook = look::Gem("Diamond", type->transform(), 90, {});
    cube->price_text = look::Label("Price", t, {210, 70}, {375, 40}, "", 54, look::kGold,
                                   static_cast<int>(ui::TextAnchor::MiddleLeft));
    cube->fragmentSlider = ShopTemplateParts::Bar("FragmentBar", t, {330, 30}, {300, -40}, look::kGain);
    // The button is made with an empty label, which look::Button leaves in place, and buy_text is
    // that label. The text can then change without touching the button.
    ui::Button* buy = look::Button("Buy", t, {330, 130}, {300, -185}, look::kGreen, "", 50);
    cube->buy_btn = buy;
    cube->buy_text = buy->GetComponentInChildren<ui::Text>();
    // The first colour is the one the button is built with.
    cube->buyBtn_colors = {look::kGreen, look::kGrey, {0.20f, 0.27f, 0.42f, 1}, look::kBlue};
}

// Builds the full shop panel: header, balances, tabs and five pages. The buttons and pages are
// collected in two lists on ShopContainerCtrl that belong together by index.
GameObject* BuildShopPanel() {
    GameObject* root = ui::CreateUIObject("ShopPanel");
    ui::StretchToParent(ui::RectOf(root));
    root->AddComponent<ui::Image>()->SetColor(look::kScreen);
    root->AddComponent<ShopCtrl>();
    auto* shop = root->AddComponent<ShopContainerCtrl>();
    engine::Transform* t = root->transform();
    ui::Text* title = look::Label("Title", t, {300, 100}, {}, LocalText("Shop"), 76, look::kGold);
    // The empty position given to Label is replaced here. The same goes for the other header
    // parts, which are first made and then placed from the top.
    FromTop(title->gameObject(), 0, 120);
    ui::Button* close = look::Button("Close", t, {170, 120}, {}, look::kRed, LocalText("Close"), 46);
    FromTop(close->gameObject(), 415, 120);
    shop->_btnClose = close;
    PlayerPanel(t);

    GameObject* balances = look::Panel("Balances", t, {1000, 100}, {});
    // The header's parts are placed at 120, 265 and 400 from the top, and Page leaves the first
    // 500 units free for them. Moving the tabs lower means changing the numbers in Page too.
    FromTop(balances->transform()->parent()->gameObject(), 0, 265);
    look::Coin("Coin", balances->transform(), 64, {-400, 0});
    shop->_txtGold = look::Label("Gold", balances->transform(), {300, 70}, {-210, 0}, "", 52, look::kGold,
                                 static_cast<int>(ui::TextAnchor::MiddleLeft));
    look::Gem("Gem", balances->transform(), 64, {100, 0});
    shop->_txtDiamonds = look::Label("Diamonds", balances->transform(), {300, 70}, {290, 0}, "", 52,
                                     look::kCyan, static_cast<int>(ui::TextAnchor::MiddleLeft));

    // A plain object without an image, there only so that the five tabs can be placed as one
    // group.
    GameObject* tabs = ui::CreateUIObject("Tabs", t, {1000, 150}, {});
    FromTop(tabs, 0, 400);
    // Tabs 1, 2 and 4 are made blue, and 0 and 3 grey. All five are added to the list, so a
    // button's index stays the same as its page's.
    for (int i = 0; i < 5; ++i)
        shop->_arrPageBtns.push_back(Tab(tabs->transform(), i, i != 0 && i != 3));

    // Three cells of 310 with two gaps of 24 take 978 of the view's 1000 units. The pages must be
    // made in this order, as Page appends to the list.
    Page(shop, t, 0, {310, 470}, 3);
    Page(shop, t, 1, {310, 470}, 3);
    // Four cells of 230 with three gaps take 992 units, so a fifth column would not fit. The 630
    // kept free at the top is for the cue card.
    ui::RectTransform* cues = Page(shop, t, 2, {230, 330}, 4, 630);
    // Climbs from the content past the viewport to the view, because the viewport would clip the
    // card and the content would scroll it.
    CueCard(cues->transform()->parent()->parent());
    Page(shop, t, 3, {310, 470}, 3);
    // Two cells of 470 with one gap take 964 units.
    Page(shop, t, 4, {470, 470}, 2);
    return root;
}

// The window for buying a single item for diamonds or by an ad. The name, the count and the price
// are empty texts, and the icon has no picture until one is chosen.
GameObject* BuildShopWindow() {
    GameObject* root = ShopTemplateParts::ScreenRoot("ShopWindow");
    auto* window = root->AddComponent<ShopWindow>();
    window->cg = root->GetComponent<ui::CanvasGroup>();
    look::Backdrop(root->transform());
    GameObject* panel = look::Panel("Panel", root->transform(), {820, 960}, {});
    engine::Transform* t = panel->transform();
    window->text_name = look::Label("Name", t, {560, 90}, {-60, 370}, "", 64, look::kGold);
    window->btn_close = look::Button("Close", t, {160, 120}, {300, 370}, look::kRed, LocalText("Close"), 44);
    window->img_itemIcon = look::Picture("Icon", t, {260, 260}, {0, 140});
    // The sprites go into the list in the order of these keys: regret ball, main ball telescope,
    // telescope. Code that picks one by number depends on that order.
    for (const char* key : {"item_regret_ball", "item_main_ball_telescope", "item_telescope"})
        window->iconSpriteList.push_back(
            engine::Sprite::Generated("Shop/QuickShop/" + LocalText(key), 260, 260));
    window->text_count = look::Label("Count", t, {400, 80}, {0, -50}, "", 60);
    look::Gem("Gem", t, 70, {-50, -150});
    window->text_price = look::Label("Price", t, {200, 80}, {100, -150}, "", 60, look::kCyan,
                                     static_cast<int>(ui::TextAnchor::MiddleLeft));
    window->btn_buy = look::Button("Buy", t, {340, 130}, {-190, -330}, look::kGreen, LocalText("BuyCue"), 52);
    window->btn_ads =
        look::Button("Ads", t, {340, 130}, {190, -330}, {0.93f, 0.55f, 0.13f, 1}, LocalText("WatchAd"), 52);
    // This is the ad button's own background image, so a change to it recolours or replaces the
    // button's face and not its label.
    window->AdsBtn_Image = window->btn_ads->GetComponent<ui::Image>();
    // Switched off last, when every field is filled, so the window stays unseen until something
    // activates it.
    root->SetActive(false);
    return root;
}

// The button's image gets no sprite here. The control is given the two looks it can have and the
// caption picture to go with them.
GameObject* BuildShopEnterance() {
    GameObject* root = ui::CreateUIObject("ShopEnterance", nullptr, {200, 200});
    auto* image = root->AddComponent<ui::Image>();
    auto* button = root->AddComponent<ui::Button>();
    button->targetGraphic = image;
    auto* entrance = root->AddComponent<ShopEnteranceCtrl>();
    // The two lists go by the same index. Entry 0 is the localised bag look, and entry 1 the
    // closed look, whose caption says that the shop opens at stage 9.
    entrance->icon_image = {engine::Sprite::Generated("Shop/Entrance/" + LocalText("Bag"), 200, 200),
                            engine::Sprite::Generated("Shop/Entrance/未开放", 200, 200)};
    entrance->text_iamge = {engine::Sprite::Generated("Shop/EntranceText/" + LocalText("Bag"), 200, 64),
                            engine::Sprite::Generated("Shop/EntranceText/第9关开放", 200, 64)};
    // The caption hangs below the button: its top edge is at -140 + 32 = -108, which is 8 units
    // under the button's lower edge.
    entrance->text_sprite = look::Picture("Text", root->transform(), {200, 64}, {0, -140});
    return root;
}

}  // namespace

// The single entry point for the shop's, the collection's, the growth and the script panels'
// templates, since it also calls the other three registration functions.
void RegisterShopTemplates() {
    using ShopTemplateParts::Register;
    Register(ShopTemplatePaths::ItemType, BuildItemType);
    // Tables and trails share one builder that takes arguments, so each is wrapped in a lambda
    // that fixes the name and the flag.
    Register(ShopTemplatePaths::TableType, [] { return BuildEquipCard("TableType", true); });
    Register(ShopTemplatePaths::TrailType, [] { return BuildEquipCard("TrailType", false); });
    Register(ShopTemplatePaths::CueType, BuildCueType);
    Register(ShopTemplatePaths::GetItem, BuildGetItem);
    Register(ShopTemplatePaths::ShopPanel, BuildShopPanel);
    Register(ShopTemplatePaths::ShopWindow, BuildShopWindow);
    Register(ShopTemplatePaths::ShopEnterance, BuildShopEnterance);
    ShopTemplateParts::RegisterCollectionTemplates();
    ShopTemplateParts::RegisterGrowthTemplates();
    ShopTemplateParts::RegisterScriptPanelTemplates();
}

// Fills three window fields of the UI manager. If the canvas, the UI manager or the window manager
// is missing, nothing is placed and the fields keep what they held.
void PlaceShopWindows(const UIShell& shell) {
    if (!shell.canvas || !shell.uiMgr || !shell.windowMgr) return;
    shell.uiMgr->ShopWindow = PlaceWindow<ShopWindow>(ShopTemplatePaths::ShopWindow, shell);
    shell.uiMgr->cueTableWindow = PlaceWindow<CueTableWindow>(ShopTemplatePaths::CueTableWindow, shell);
    // This template is registered through RegisterGrowthTemplates, so that call has to stay in
    // RegisterShopTemplates for the window to be found.
    shell.uiMgr->CultivateWindow = PlaceWindow<CultivateWindow>(ShopTemplatePaths::CultivateWindow, shell);
}

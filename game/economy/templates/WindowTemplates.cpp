// The templates of the top-up and out-of-lives windows, and the placing of the pre-placed ones.
//
// Each window: a root stretched over the screen with its CanvasGroup (cg) and a dimmed backdrop that
// takes every tap, and a centred rounded "Panel" holding its texts and buttons.
#include <string>

#include "core/LocalizationManager.h"
#include "data/config/GameItemConfig.h"
#include "economy/templates/EconomyArt.h"
#include "economy/templates/EconomyTemplates.h"
#include "economy/windows/BuyGoldWindow.h"
#include "economy/windows/BuyRegretBallWindow.h"
#include "economy/windows/HNEW_ItemEnougnFrame.h"
#include "economy/windows/HNEW_RegretBallFrame.h"
#include "economy/windows/HPNotEnoughWindow.h"
#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "ui/ShellScene.h"
#include "ui/UIMgr.h"
#include "ui/UITheme.h"
#include "ui/WindowMgr.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::ShapeGraphic;

namespace {

// The usual button size. The paired buy and ad buttons sit at x -210 and 210, so their centres are
// 420 apart and a gap of 20 is left between them; a wider button needs new positions there.
const Vector2 kButton{400, 140};
constexpr int kButtonFont = 52;

using Frame = UITheme::WindowFrame;

// A centred row whose children keep their own sizes.
GameObject* Row(const std::string& name, Transform* parent, Vector2 size, Vector2 position) {
    GameObject* row = engine::ui::CreateUIObject(name, parent, size, position);
    auto* layout = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    // Widths from the children (texts by their content), so the row stays centred as it changes.
    layout->childControlWidth = true;
    // Heights stay as built, 100 for a row text, because the group drives widths alone.
    layout->childControlHeight = false;
    // With expansion on, spare width would be shared out among the children and they would spread
    // over the row instead of gathering at its centre.
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->spacing = 20;
    return row;
}

// A text for a Row, left empty for the window to fill. The width passed is just a starting value:
// the row's layout group controls child widths and resizes the text to its content.
engine::ui::Text* RowText(const std::string& name, Transform* row, float width, int fontSize,
                          const engine::Color& color = engine::Color::white) {
    return UITheme::Label(name, row, {width, 100}, {}, "", fontSize, color);
}

// An icon in a row, of a fixed width.
GameObject* RowIcon(const std::string& name, Transform* row, int itemID) {
    constexpr float kSize = 90;
    GameObject* icon = EconomyArt::Icon(name, row, itemID, kSize, {})->gameObject();
    // The row asks its children for their widths, so the icon states one of its own; this holds it
    // at 90 whatever image it shows.
    icon->AddComponent<engine::ui::LayoutElement>()->SetPreferredWidth(kSize);
    return icon;
}

// Builds the gold top-up window as two rows, the diamond price above the goods, and stores in the
// window the parts it rewrites later. The amounts and captions start empty because
// BuyGoldWindow::OnEnable writes them.
GameObject* BuildBuyGoldWindow() {
    const Vector2 size{880, 820};
    // MakeWindowFrame takes this pointer by reference and fills it with the window component, so
    // the fields below can be set only after that call.
    BuyGoldWindow* window = nullptr;
    Frame frame = UITheme::MakeWindowFrame("BuyGoldWindow", size, window);
    window->willBuy_text =
        UITheme::Label("willBuy_text", frame.panel, {700, 100}, {0, 300}, "", 64, UITheme::Gold);

    Transform* price = Row("Price", frame.panel, {800, 120}, {0, 140})->transform();
    window->buy_text = RowText("buy_text", price, 200, 52);
    RowIcon("DiamondIcon", price, GameItemIds::Diamonds);
    window->text_diamonds = RowText("text_diamonds", price, 200, 64, UITheme::Cyan);

    GameObject* goods = Row("container", frame.panel, {800, 120}, {0, -10});
    // Kept so that BuyGoldWindow::Update can rebuild this row's layout after its text or icon
    // changes.
    window->container = engine::ui::RectOf(goods);
    window->expend_text = RowText("expend_text", goods->transform(), 200, 52);
    // Stored as a GameObject, not an image, so the window can switch the whole icon off when it
    // sells continue time; the row then closes up around the remaining texts.
    window->GoldIcon_image = RowIcon("GoldIcon_image", goods->transform(), GameItemIds::Gold);
    window->text_gold = RowText("text_gold", goods->transform(), 420, 64, UITheme::Gold);

    window->btn_buy = UITheme::Button("btnBuy", frame.panel, kButton, {0, -250}, UITheme::ButtonGreen,
                                      LocalText("OK"), kButtonFont);
    window->btn_close = UITheme::CloseButton(frame.panel, size);
    return frame.root;
}

// Builds the regret-ball shop: the count on offer under a large icon, then the diamond purchase on
// the left and the ad on the right. Count and price stay empty until BuyRegretBallWindow::OnEnable
// works them out from what the player owns.
GameObject* BuildBuyRegretBallWindow() {
    const Vector2 size{880, 900};
    BuyRegretBallWindow* window = nullptr;
    Frame frame = UITheme::MakeWindowFrame("BuyRegretBallWindow", size, window);
    UITheme::Label("Title", frame.panel, {700, 100}, {0, 340}, LocalText("Regret ball"), 64, UITheme::Gold);
    EconomyArt::Icon("RegretBallIcon", frame.panel, GameItemIds::RegretBall, 200, {0, 150});
    window->text_count = UITheme::Label("text_count", frame.panel, {400, 90}, {0, 0}, "", 64);

    window->btn_buy =
        UITheme::Button("btnBuy", frame.panel, kButton, {-210, -230}, UITheme::Gold, "", kButtonFont);
    Transform* buy = window->btn_buy->transform();
    // The button comes with a label of its own, which is switched off to make room for the icon
    // and price added below as further children of the button.
    if (Transform* label = buy->Find("Text")) label->gameObject()->SetActive(false);
    EconomyArt::Icon("DiamondIcon", buy, GameItemIds::Diamonds, 80, {-80, 0});
    window->text_price = UITheme::Label("text_price", buy, {200, 100}, {50, 0}, "", 60);

    // The 5 in this label is written out, while the balls granted come from
    // LocalData_User::AdsAddRegretBall. A change to that number needs the same change here and in
    // the item frame's ad button.
    window->btn_ads = UITheme::Button("btnAds", frame.panel, kButton, {210, -230}, UITheme::ButtonGreen,
                                      LocalText("WatchAd") + " +5", kButtonFont);
    window->btn_close = UITheme::CloseButton(frame.panel, size);
    return frame.root;
}

// The regret frame: the regret ball offer with its count and countdown.
HNEW_RegretBallFrame* BuildRegretBallFrame(Transform* panel) {
    // Positioned in the upper part of the 1200-high panel: centred at 230 and 560 high, it reaches
    // down to -50, leaving the space below for the buttons the window keeps under both frames.
    GameObject* go = engine::ui::CreateUIObject("RegretBallFrame", panel, {820, 560}, {0, 230});
    auto* frame = go->AddComponent<HNEW_RegretBallFrame>();
    Transform* at = go->transform();
    UITheme::Label("Title", at, {760, 90}, {0, 220}, LocalText("Out of lives"), 64, UITheme::Red);
    EconomyArt::Icon("RegretBallIcon", at, GameItemIds::RegretBall, 150, {-150, 70});
    frame->text_RegretBallItemCount =
        UITheme::Label("text_RegretBallItemCount", at, {260, 90}, {70, 70}, "", 60);

    // The hint and the countdown share this holder, so HNEW_RegretBallFrame::Update moves both by
    // setting one position. It starts where that frame puts it when a countdown runs.
    GameObject* texts = engine::ui::CreateUIObject("text_back", at, {700, 120}, {10, -75});
    frame->text_back = engine::ui::RectOf(texts);
    UITheme::Label("Hint", texts->transform(), {520, 100}, {-80, 0}, LocalText("Undo the last shot"), 44);
    frame->text_downCount =
        UITheme::Label("text_downCount", texts->transform(), {120, 100}, {270, 0}, "", 72, UITheme::Gold);

    frame->btn_regretBall = UITheme::Button("btnRegretBall", at, kButton, {0, -200}, UITheme::ButtonGreen,
                                            LocalText("Use"), kButtonFont);
    frame->btn_close = UITheme::CloseButton(at, {820, 560});
    return frame;
}

// The item frame: regret balls for gold or for an ad.
HNEW_ItemEnougnFrame* BuildItemFrame(Transform* panel) {
    // Same size and place as the regret frame, since one takes the other's place in the panel.
    GameObject* go = engine::ui::CreateUIObject("ItemEnougnFrame", panel, {820, 560}, {0, 230});
    auto* frame = go->AddComponent<HNEW_ItemEnougnFrame>();
    Transform* at = go->transform();
    UITheme::Label("Title", at, {760, 90}, {0, 220}, LocalText("Regret ball"), 64, UITheme::Gold);
    EconomyArt::Icon("RegretBallIcon", at, GameItemIds::RegretBall, 150, {-150, 70});
    frame->text_count = UITheme::Label("text_count", at, {260, 90}, {70, 70}, "", 60);

    frame->btn_buy = UITheme::Button("btnBuy", at, kButton, {-210, -120}, UITheme::Gold, "", kButtonFont);
    Transform* buy = frame->btn_buy->transform();
    if (Transform* label = buy->Find("Text")) label->gameObject()->SetActive(false);
    EconomyArt::Icon("GoldIcon", buy, GameItemIds::Gold, 80, {-120, 0});
    // Wider and in a smaller font than the diamond price of the shop, because gold prices run
    // longer: 5 balls at 2,000 gold make 10000.
    frame->text_price = UITheme::Label("text_price", buy, {260, 100}, {40, 0}, "", 52);
    frame->btn_ads = UITheme::Button("btnAds", at, kButton, {210, -120}, UITheme::ButtonGreen,
                                     LocalText("WatchAd") + " +5", kButtonFont);
    frame->btn_close = UITheme::CloseButton(at, {820, 560});
    // The window starts on the regret frame. HNEW_RegretBallFrame shows this one when the player
    // asks for a regret ball and has none.
    go->SetActive(false);
    return frame;
}

// Builds the out-of-lives window: two frames sharing the upper part, and below them an ad button
// and two buttons side by side that belong to the window itself and stay whichever frame is
// showing.
GameObject* BuildHPNotEnoughWindow() {
    const Vector2 size{880, 1200};
    HPNotEnoughWindow* window = nullptr;
    Frame frame = UITheme::MakeWindowFrame("HPNotEnoughWindow", size, window);
    window->regretBallFrame = BuildRegretBallFrame(frame.panel);
    window->itemEnougnFrame = BuildItemFrame(frame.panel);

    // Wider than the other buttons because it carries three parts in a line: the caption, a heart
    // badge and the number of lives in text_ads_hp.
    window->btn_ads =
        UITheme::Button("btnAds", frame.panel, {760, 140}, {0, -210}, UITheme::ButtonGreen, "", kButtonFont);
    Transform* ads = window->btn_ads->transform();
    if (Transform* label = ads->Find("Text")) label->gameObject()->SetActive(false);
    UITheme::Label("WatchAd", ads, {360, 100}, {-150, 0}, LocalText("WatchAd"), kButtonFont);
    EconomyArt::Badge("Heart", ads, 80, {110, 0}, UITheme::Red, "♥");
    window->text_ads_hp = UITheme::Label("text_ads_hp", ads, {200, 100}, {240, 0}, "", 56);

    window->btn_return =
        UITheme::Button("btnReturn", frame.panel, {360, 140}, {-200, -420}, UITheme::Grey, "", kButtonFont);
    // The button's own label is kept for the window to write. This relies on UITheme::Button
    // making a child named "Text" even when the label passed is empty.
    window->quit_text =
        window->btn_return->transform()->Find("Text")->gameObject()->GetComponent<engine::ui::Text>();
    // The window's btn_close is this replay button, not a cross; the crosses belong to the two
    // frames, which handle them themselves.
    window->btn_close =
        UITheme::Button("btnReplay", frame.panel, {360, 140}, {200, -420}, UITheme::Gold, "", kButtonFont);
    window->playAgain_text =
        window->btn_close->transform()->Find("Text")->gameObject()->GetComponent<engine::ui::Text>();
    return frame.root;
}

// Makes an owned string of the path, so the registration does not depend on the storage behind the
// view.
void Register(std::string_view path, engine::Templates::Builder builder) {
    engine::Templates::Register(std::string(path), std::move(builder));
}

}  // namespace

// Hands over the builder functions without calling them. A window that gets no entry here cannot
// be made from its path.
void RegisterWindowTemplates() {
    Register(EconomyPaths::BuyGoldWindow, BuildBuyGoldWindow);
    Register(EconomyPaths::BuyRegretBallWindow, BuildBuyRegretBallWindow);
    Register(EconomyPaths::HPNotEnoughWindow, BuildHPNotEnoughWindow);
}

// Has to run before PlaceEconomyWindows, which places windows by the paths registered here.
void RegisterEconomyTemplates() {
    RegisterWidgetTemplates();
    RegisterWindowTemplates();
}

// Places the two windows that UIMgr holds on to for reuse. The gold top-up window is left out
// because BuyGoldWindow::OpenNew makes a new one on demand.
void PlaceEconomyWindows(const UIShell& shell) {
    // All three parts of the shell are needed; without one of them nothing is placed and the UIMgr
    // fields keep their values.
    if (!shell.canvas || !shell.uiMgr || !shell.windowMgr) return;
    shell.uiMgr->HPNotEnoughWindow = PlaceWindow<HPNotEnoughWindow>(EconomyPaths::HPNotEnoughWindow, shell);
    shell.uiMgr->buyRegretBallWindow =
        PlaceWindow<BuyRegretBallWindow>(EconomyPaths::BuyRegretBallWindow, shell);
}

/*
 * Builds the ad windows in code and registers a builder for each under its path. Every builder
 * makes a frame, adds texts and buttons to its panel, stores them in the window component's fields
 * and returns the root. Amount texts start empty, because the window classes fill them in Awake,
 * OnEnable or UpdateUI. PlaceAdsWindows then places the gold and lives windows through the same
 * paths.
 */
#include "services/windows/AdsWindowsTemplates.h"

#include <string>

#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "services/windows/AdsAddGoldWindow.h"
#include "services/windows/AdsAddHPWindow.h"
#include "services/windows/AdsAddRegretBallWindow.h"
#include "services/windows/AdsAddRewardWindow.h"
#include "ui/ShellScene.h"
#include "ui/UIMgr.h"
#include "ui/UITheme.h"
#include "ui/WindowMgr.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;

namespace {

// Channels run from 0 to 1, so each byte is divided by 255: 0xF7 is 247, giving about 0.969. The
// divisor must stay a float, as integer division would turn these channels into 0.
const Color kGold{0xF7 / 255.0f, 0xB3 / 255.0f, 0x2B / 255.0f, 1.0f};
const Color kCyan{0x5A / 255.0f, 0xFF / 255.0f, 0xF9 / 255.0f, 1.0f};
const Color kRed{0xE6 / 255.0f, 0x39 / 255.0f, 0x46 / 255.0f, 1.0f};
const Color kGreen{0.10f, 0.62f, 0.30f, 1.0f};
const Vector2 kButton{420, 140};
const Vector2 kCloseButton{180, 120};

using Frame = UITheme::WindowFrame;

// The close button in the panel's upper right corner.
ui::Button* CloseButton(const Frame& frame, Vector2 panelSize) {
    // Positions count from the panel's centre, so this is half the panel minus half the button
    // minus a margin of 30. For the 880 by 1080 panel that is 440 - 90 - 30 = 320 across and 540 -
    // 60 - 30 = 450 up.
    const Vector2 at{panelSize.x / 2 - kCloseButton.x / 2 - 30, panelSize.y / 2 - kCloseButton.y / 2 - 30};
    return ui::CreateButton("btnClose", frame.panel, kCloseButton, at, kRed, LocalText("Close"), 44);
}

GameObject* BuildRewardWindow() {
    const Vector2 size{880, 1080};
    AdsAddRewardWindow* window = nullptr;
    // MakeWindowFrame takes the null pointer, whose type names the window class, and sets it to
    // the component that the lines below fill.
    Frame frame = UITheme::MakeWindowFrame("AdsAddRewardWindow", size, window);
    // Shifted 80 to the left to clear the close button: the caption spans -380 to 220 across, and
    // the button starts at 320 - 90 = 230.
    window->residusViewingNum_text =
        ui::CreateText("residusViewingNum_text", frame.panel, {600, 100}, {-80, 420}, "", 56, kCyan);
    window->residusNum_text =
        ui::CreateText("residusNum_text", frame.panel, {600, 100}, {-80, 420}, "", 56, kCyan);
    // Shares its place with residusViewingNum_text, so it starts hidden and UpdateUI shows it for
    // the Time kind.
    window->residusNum_text->gameObject()->SetActive(false);
    GameObject* icon = ui::CreateUIObject("img_icon", frame.panel, {240, 240}, {0, 170});
    window->img_icon = icon->AddComponent<ui::Image>();
    // The icon is just a picture and takes no taps.
    window->img_icon->raycastTarget = false;
    window->text_value = ui::CreateText("text_value", frame.panel, {820, 140}, {0, -40}, "", 64, kGold);
    window->exchangeCount = ui::CreateText("exchangeCount", frame.panel, {600, 80}, {0, -160}, "", 48);
    // Stays hidden until ShowCount has a number for it.
    window->exchangeCount->gameObject()->SetActive(false);
    window->btn_play =
        ui::CreateButton("btnPlay", frame.panel, kButton, {0, -380}, kGreen, LocalText("WatchAd"), 52);
    window->btn_close = CloseButton(frame, size);
    return frame.root;
}

// Shared by the gold and lives windows, which differ in their class and amount text. T needs
// fields named btn_ads and btn_return, and amount is a member pointer saying which text field
// receives the label.
template <typename T>
GameObject* BuildAdOfferWindow(const std::string& name, engine::Ref<engine::ui::Text> T::*amount) {
    const Vector2 size{820, 720};
    T* window = nullptr;
    Frame frame = UITheme::MakeWindowFrame(name, size, window);
    // Stores the text in whichever field the caller named, such as text_addGold, where Awake looks
    // for it.
    window->*amount = ui::CreateText("text_amount", frame.panel, {700, 160}, {0, 90}, "", 88, kGold);
    window->btn_ads =
        ui::CreateButton("btnAds", frame.panel, kButton, {0, -200}, kGreen, LocalText("WatchAd"), 52);
    window->btn_return = CloseButton(frame, size);
    return frame.root;
}

GameObject* BuildRegretBallWindow() {
    const Vector2 size{820, 760};
    AdsAddRegretBallWindow* window = nullptr;
    Frame frame = UITheme::MakeWindowFrame("AdsAddRegretBallWindow", size, window);
    window->text_buyCount = ui::CreateText("text_buyCount", frame.panel, {700, 120}, {0, 160}, "", 60);
    window->text_buyPrice = ui::CreateText("text_buyPrice", frame.panel, {400, 120}, {0, 20}, "", 72, kCyan);
    // Gold with an OK caption instead of the green WatchAd button, since this window charges
    // diamonds.
    window->btn_play =
        ui::CreateButton("btnPlay", frame.panel, kButton, {0, -220}, kGold, LocalText("OK"), 52);
    window->btn_close = CloseButton(frame, size);
    return frame.root;
}

void Register(std::string_view path, engine::Templates::Builder builder) {
    engine::Templates::Register(std::string(path), std::move(builder));
}

}  // namespace

void RegisterAdsWindowTemplates() {
    // The lambdas put off the building, captions included, until a template is asked for;
    // registering creates no objects.
    Register(AdsWindowPaths::AdsAddRewardWindow, [] { return BuildRewardWindow(); });
    Register(AdsWindowPaths::AdsAddGoldWindow,
             [] { return BuildAdOfferWindow("AdsAddGoldWindow", &AdsAddGoldWindow::text_addGold); });
    Register(AdsWindowPaths::AdsAddHPWindow,
             [] { return BuildAdOfferWindow("AdsAddHPWindow", &AdsAddHPWindow::text_addHP); });
    Register(AdsWindowPaths::AdsAddRegretBallWindow, [] { return BuildRegretBallWindow(); });
}

void PlaceAdsWindows(const UIShell& shell) {
    // All three parts of the shell are required; if one is missing, neither window is placed and
    // the UIMgr fields keep their values.
    if (!shell.canvas || !shell.uiMgr || !shell.windowMgr) return;
    shell.uiMgr->adsAddGoldWindow = PlaceWindow<AdsAddGoldWindow>(AdsWindowPaths::AdsAddGoldWindow, shell);
    shell.uiMgr->adsAddHPWindow = PlaceWindow<AdsAddHPWindow>(AdsWindowPaths::AdsAddHPWindow, shell);
}

/*
 * Builds a separate panel for each watched ad and passes the person's choice back to the ad. Watch
 * creates the canvas, the texts and two buttons, then gives the answer function to a view
 * component on the root. The view counts down in Update, and either button leads to End, which
 * answers and destroys the root. The view holds everything it needs, so it does not refer back to
 * AdStandInPanel.
 */
#include "engine/sdk/AdStandInPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

namespace engine {
namespace {

const Color kBackdrop{0.02f, 0.03f, 0.06f, 1.0f};
// The divisor is a float on purpose: 0x14 / 255 in integers would be 0, while 0x14 / 255.0f is
// about 0.078.
const Color kCard{0x14 / 255.0f, 0x21 / 255.0f, 0x3D / 255.0f, 0.9f};
const Color kGold{0xF7 / 255.0f, 0xB3 / 255.0f, 0x2B / 255.0f, 1.0f};
const Color kCyan{0x5A / 255.0f, 0xFF / 255.0f, 0xF9 / 255.0f, 1.0f};
const Color kRed{0xE6 / 255.0f, 0x39 / 255.0f, 0x46 / 255.0f, 1.0f};
const Color kGreen{0.10f, 0.62f, 0.30f, 1.0f};

std::string KindText(ShownAdKind kind) {
    switch (kind) {
        case ShownAdKind::RewardVideo:
            return "Rewarded video";
        case ShownAdKind::FullScreenVideo:
            return "Full-screen video";
        case ShownAdKind::Interstitial:
            return "Interstitial";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

}  // namespace

void AdStandInPanel::Install() {
    // The network owns the panel object, and installing again replaces it.
    AdNetwork::Instance().SetViewer(std::make_shared<AdStandInPanel>());
}

void AdStandInPanel::Watch(ShownAdKind kind, const AdSlot& slot, std::function<void(bool watched)> end) {
    GameObject* root = ui::CreateUIObject(std::string(kObjectName));
    DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->SetRenderMode(ui::RenderMode::ScreenSpaceOverlay);
    canvas->sortingOrder = kSortingOrder;
    root->AddComponent<ui::CanvasScaler>();
    root->AddComponent<ui::GraphicRaycaster>();

    // The backdrop takes every tap, so that nothing of the game beneath can be pressed.
    GameObject* backdrop = ui::CreateStretchedUIObject("Backdrop", root->transform());
    backdrop->AddComponent<ui::Image>()->SetColor(kBackdrop);

    GameObject* card = ui::CreateUIObject("Card", root->transform(), {960, 1200});
    card->AddComponent<ui::Image>()->SetColor(kCard);
    Transform* on = card->transform();
    ui::CreateText("Title", on, {860, 260}, {0, 400}, "This panel stands in for an advertisement", 64);
    ui::CreateText("Kind", on, {860, 80}, {0, 220}, KindText(kind), 48, kCyan);
    ui::CreateText("Placement", on, {860, 60}, {0, 140}, slot.codeId, 36, Color(0.7f, 0.75f, 0.85f));
    ui::Text* count = ui::CreateText("Countdown", on, {400, 220}, {0, -40}, "", 160, kGold);

    auto* view = root->AddComponent<AdStandInPanelView>();
    // The answer function from Ad::HandToViewer holds the ad, so the ad stays alive while this
    // panel waits.
    view->end = std::move(end);
    view->countdown = count;
    const Vector2 buttonSize{420, 140};
    // The button centres are 460 apart and each is 420 wide, which leaves a gap of 40.
    ui::Button* closeEarly = ui::CreateButton(std::string(kCloseEarlyButton), on, buttonSize, {-230, -420},
                                              kRed, std::string(kCloseEarlyButton), 52);
    ui::Button* close = ui::CreateButton(std::string(kCloseButton), on, buttonSize, {230, -420}, kGreen,
                                         std::string(kCloseButton), 52);
    closeEarly->onClick.AddListener(view, &AdStandInPanelView::OnCloseEarly);
    close->onClick.AddListener(view, &AdStandInPanelView::OnClose);
    view->closeButton = close->gameObject();
    close->gameObject()->SetActive(false);
    // Fills in the count at once instead of leaving the text empty until the next update. It must
    // follow the assignment of countdown, and it already takes off one frame's time: 3 - 0.016 =
    // 2.984, shown as 3.
    view->Update();
}

void AdStandInPanelView::Update() {
    if (remaining > 0) remaining -= Time::unscaledDeltaTime();
    ShowRemaining();
}

void AdStandInPanelView::ShowRemaining() {
    const bool done = remaining <= 0;
    // Rounding up keeps "0" for the moment the close button appears: 2.98 shows 3 and 0.2 shows 1.
    // The done case is written out because a long frame can leave remaining at -1.5, which would
    // print -1.
    if (countdown) countdown->SetText(done ? "0" : std::to_string(static_cast<int>(std::ceil(remaining))));
    if (closeButton && done && !closeButton->activeSelf()) closeButton->SetActive(true);
}

void AdStandInPanelView::End(bool watched) {
    if (end) {
        // The function is moved out and end cleared before the call, so a second click or a nested
        // End finds nothing to answer. The explicit nullptr is needed because a moved-from
        // std::function has an unspecified state.
        auto answer = std::move(end);
        end = nullptr;
        answer(watched);
    }
    Destroy(gameObject());
}

}  // namespace engine

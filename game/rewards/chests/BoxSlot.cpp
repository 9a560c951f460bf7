/*
 * Turns one chest row into a working slot: it finds the buttons, binds those that suit the row's
 * type, then picks what to show and whether a tap counts. SetBoxSlotData does this in order, and
 * later SetNum calls redo the count and the enabled state. Taps on a disabled slot still arrive
 * and are answered with a tip. An accepted tap raises an event carrying the row pointer; the slot
 * itself neither opens the chest nor lowers its count.
 */
#include "rewards/chests/BoxSlot.h"

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/TextParse.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "rewards/chests/TreasureChestArt.h"
#include "script/LuaTools.h"
#include "services/AnalyticsTools.h"
#include "ui/UIMgr.h"
#include "ui/UITheme.h"

namespace {

// Text that does not parse as a number counts as 0.
int CostNumber(const std::string& text) {
    return ParseInt32(text).value_or(0);
}

// The price after ":" of a diamond chest's cost.
std::string DiamondPrice(const std::string& cost) {
    // A cost such as "1:50" gives "50"; without a colon the price is empty.
    const size_t colon = cost.find(':');
    return colon == std::string::npos ? std::string() : cost.substr(colon + 1);
}

}  // namespace

engine::Color BoxSlot::ParseColor(const std::string& text) {
    auto parts = SplitText(text, ',');
    if (parts.size() != 3) return engine::Color::white;
    // "255,0,51" gives red 1, green 0 and blue 0.2; one unreadable part turns the whole colour
    // white.
    float rgb[3];
    for (int i = 0; i < 3; ++i) {
        auto value = ParseInt32(parts[i]);
        if (!value) return engine::Color::white;
        rgb[i] = static_cast<float>(*value) / 255.0f;
    }
    return {rgb[0], rgb[1], rgb[2], 1};
}

void BoxSlot::FindUI() {
    // The search through the descendants runs once per slot, even if it found no button.
    if (isFindUI) return;
    isFindUI = true;
    auto find = [this](const char* name, engine::Ref<engine::Transform>& trans,
                       engine::Ref<engine::ui::ShapeGraphic>& image) {
        engine::Transform* found = transform()->FindInDescendants(name);
        trans = found;
        image = found ? found->GetComponent<engine::ui::ShapeGraphic>() : nullptr;
    };
    find(TreasureChestArt::kBtnGet, receiveTrans, receiveImage);
    find(TreasureChestArt::kBtnVideo, adsReceiveTrans, adsReceiveImage);
    find(TreasureChestArt::kBtnCost, diamondsReceiveTrans, diamondsReceiveImage);
}

void BoxSlot::SetBoxSlotData(TreasureChestItem* row) {
    // Buttons must be found before InitUI paints and binds them.
    FindUI();
    data = row;
    if (!data) return;
    InitUI();
    id = data->id;
    if (boxName) boxName->SetText(data->name);
    if (icon) icon->SetColor(ParseColor(data->color));
    // Sets currentType, which SetNum at the end branches on, so it has to run first.
    SetReceiveType(data->type);
    if (data->type == TreasureChestType::Diamonds) {
        const std::string price = DiamondPrice(data->cost);
        if (cost) cost->SetText(price);
        costDiamondsNum = CostNumber(price);
    }
    SetNum(data->currentNum);
}

void BoxSlot::InitUI() {
    if (boxDescription) boxDescription->SetText(data->description);
    Paint(receiveImage, true);
    Paint(adsReceiveImage, true);
    Paint(diamondsReceiveImage, true);
    auto bind = [this](const engine::Ref<engine::Transform>& button, void (BoxSlot::*handler)()) {
        if (!button) return;
        // Listeners add up, so a second SetBoxSlotData on the same slot would make one tap run its
        // handler twice.
        if (auto* control = button->GetComponent<engine::ui::Button>())
            control->onClick.AddListener(this, handler);
    };
    switch (data->type) {
        case TreasureChestType::Free:
        case TreasureChestType::TotalADS:
            bind(receiveTrans, &BoxSlot::OnGet);
            break;
        case TreasureChestType::ADS:
            bind(adsReceiveTrans, &BoxSlot::OnVideo);
            break;
        case TreasureChestType::Diamonds:
            bind(diamondsReceiveTrans, &BoxSlot::OnCost);
            break;
        // Both buttons are bound here; SetNum decides which of them is visible at a given count.
        case TreasureChestType::ComprehensiveADS:
            bind(receiveTrans, &BoxSlot::OnGet);
            bind(adsReceiveTrans, &BoxSlot::OnVideo);
            break;
        case TreasureChestType::ComprehensiveDiamonds:
            break;
    }
}

void BoxSlot::Show(const engine::Ref<engine::Transform>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

void BoxSlot::SetReceiveType(TreasureChestType type) {
    currentType = type;
    const bool video = type == TreasureChestType::ADS;
    const bool diamonds = type == TreasureChestType::Diamonds;
    // This type leaves all three buttons hidden until SetNum picks one.
    const bool comprehensive = type == TreasureChestType::ComprehensiveADS;
    Show(adsReceiveTrans, video);
    Show(diamondsReceiveTrans, diamonds);
    Show(receiveTrans, !video && !diamonds && !comprehensive);
}

void BoxSlot::SetNum(int count) {
    if (!data) return;
    if (currentType == TreasureChestType::ComprehensiveADS) {
        // A full count means no open yet today: with maxNum 3, count 3 shows BtnGet and count 2
        // shows BtnVideo.
        const bool free = count == data->maxNum;
        Show(receiveTrans, free);
        Show(adsReceiveTrans, !free);
    }
    // Needs opens left and enough ads watched: with a cost of "5", 4 watched ads leave it disabled
    // and 5 enable it. Returning inside this branch keeps the plain count rules below from
    // overriding that.
    if (currentType == TreasureChestType::TotalADS) {
        if (count <= 0) {
            if (boxCount) boxCount->SetText("");
            SetReceiveEnable(false);
            return;
        }
        const int watched = LuaTools::Instance().GetWatchADSNum();
        if (boxCount) boxCount->SetText(engine::text::Format(kTotalAdsFormat, watched, data->cost));
        SetReceiveEnable(watched >= CostNumber(data->cost));
        return;
    }
    // A count of -1 means no limit: no number is shown and the button stays enabled.
    if (count == -1) {
        if (boxCount) boxCount->SetText("");
        SetReceiveEnable(true);
        return;
    }
    if (boxCount) boxCount->SetText(engine::text::Format(kCountFormat, count));
    SetReceiveEnable(count > 0);
}

void BoxSlot::Paint(const engine::Ref<engine::ui::ShapeGraphic>& image, bool enabled) {
    if (!image) return;
    // Grey changes the look alone; the button still receives taps, and isClickable decides what
    // they do.
    image->SetColor(enabled ? TreasureChestArt::ButtonColor(image->gameObject()->name()) : UITheme::Grey);
}

void BoxSlot::SetReceiveEnable(bool enabled) {
    switch (currentType) {
        case TreasureChestType::Free:
        case TreasureChestType::TotalADS:
            Paint(receiveImage, enabled);
            isClickable = enabled;
            break;
        case TreasureChestType::ADS:
            Paint(adsReceiveImage, enabled);
            isClickable = enabled;
            break;
        case TreasureChestType::ComprehensiveADS:
            // The free open of the day shows BtnGet, the others BtnVideo; both take the state.
            Paint(receiveImage, enabled);
            Paint(adsReceiveImage, enabled);
            isClickable = enabled;
            break;
        case TreasureChestType::Diamonds:
            if (enabled) Paint(diamondsReceiveImage, true);
            isClickable = enabled;
            break;
        case TreasureChestType::ComprehensiveDiamonds:
            break;
    }
}

void BoxSlot::OnGet() {
    if (data && data->type == TreasureChestType::TotalADS)
        AnalyticsTools::Instance().OpenChestTotalADS(id);
    else
        AnalyticsTools::Instance().OpenChestNoADS(id);
    OnClickGet();
}

void BoxSlot::OnVideo() {
    AnalyticsTools::Instance().OpenChestADS(id);
    OnClickGet();
}

void BoxSlot::OnCost() {
    AnalyticsTools::Instance().OpenChestNoADS(id);
    OnClickGet();
}

// The event carries data as a TreasureChestItem pointer, the exact type the window's any_cast
// expects; another type here would make the window ignore the tap.
void BoxSlot::OnClickGet() {
    if (!data) return;
    if (!isClickable) {
        UIMgr* ui = UIMgr::Instance();
        if (!ui) return;
        // Opens left but too few watched ads gets its own tip; the other refusals say the opens
        // are used up.
        if (data->type == TreasureChestType::TotalADS && data->currentNum > 0 &&
            LuaTools::Instance().GetWatchADSNum() < CostNumber(data->cost))
            ui->Tips(kTooFewAdsTip);
        else
            ui->Tips(LocalText(kUsedUpKey));
        return;
    }
    // The count drops when the chest really opens (the service sets the row's count).
    EventMgr::Tigger(GameEvent::OpenTreasureChest, data);
}

void BoxSlot::SetBoxName(const std::string& text) {
    if (boxName) boxName->SetText(text);
}

void BoxSlot::SetCost(const std::string& text) {
    if (cost) cost->SetText(text);
}

void BoxSlot::SetBgColor(float r, float g, float b, float a) {
    if (bg) bg->SetColor({r, g, b, a});
}

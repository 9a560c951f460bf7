/*
 * Draws one cue's card from currentCueInfo and the player's live data. Awake, OnEnable, a clicked
 * offer and a purchase or equip all lead to ShowCue, which first hides the optional parts and then
 * turns on those the cue's state needs. OnBuyOrEquip changes the player through UserDataMgr and
 * calls ShowCue again to redraw. ShowCue ends by raising SelectShopCue, so the offer list follows
 * the card whichever way the cue was chosen.
 */
#include "shop/collection/CubeCtr.h"

#include <string>

#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_CueInfo.h"
#include "engine/render/Screen.h"
#include "script/Knapsack.h"
#include "script/LuaGameHooks.h"
#include "services/AnalyticsTools.h"
#include "services/windows/AdsRewardType.h"
#include "shop/collection/CollectionTools.h"
#include "shop/model/BuyableEquipNode.h"
#include "shop/model/ShopIcons.h"

namespace {

// Config stats are text. std::stof reads the leading number and ignores what follows it, so "12 m"
// gives 12; it throws on empty, non-numeric or out-of-range text, which counts as 0 here.
float Number(const std::string& text) {
    try {
        return std::stof(text);
    } catch (const std::exception&) {
        return 0;
    }
}

void SetShown(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& content) {
    if (text) text->SetText(content);
}

}  // namespace

void CubeCtr::Awake() {
    InitData(1);
    SetText(powerDesc_text, LocalText("powers"));
    SetText(GoldDesc_text, LocalText("goldBallGet"));
    SetText(LineDesc_text, LocalText("line"));
    if (currentCueInfo) SetText(cueName_text, LocalText(currentCueInfo->cueName));
    // The picture is scaled by screen height against 1920: a height of 2400 gives 1.25. The factor
    // multiplies the current scale, so it must be applied once only, which is why it is here and
    // not in OnEnable.
    rect = static_cast<float>(engine::Screen::height()) / 1920.0f;
    if (rawImage) rawImage->transform()->SetLocalScale(rawImage->transform()->localScale() * rect);
    if (buy_btn) buy_btn->onClick.AddListener(this, &CubeCtr::OnBuyOrEquip);
    ShowCue();
}

void CubeCtr::OnEnable() {
    EventMgr::Add(GameEvent::OnClickCub, this, &CubeCtr::OnClickCub);
    // Reopening keeps the cue shown last; cue 1 is the fallback when there is none.
    InitData(currentCueInfo ? currentCueInfo->CueID : 1);
    ShowCue();
}

void CubeCtr::OnDisable() {
    EventMgr::Remove(GameEvent::OnClickCub, this, &CubeCtr::OnClickCub);
}

void CubeCtr::InitData(int cueID) {
    cueInfos = LocalData_CueInfo::Instance().GetAllCueList();
    // An ID without a row leaves this null, and ShowCue and OnBuyOrEquip return early in that
    // case.
    currentCueInfo = LocalData_CueInfo::Instance().GetCue(cueID);
}

int CubeCtr::GetConstType(const BuyableEquipNode& offer) {
    return offer.Currency();
}

void CubeCtr::OnClickCub(const std::any& o) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so such an event is ignored.
    const auto* shown = std::any_cast<std::shared_ptr<BuyableEquipNode>>(&o);
    if (!shown || !*shown) return;
    UpdateUI(*shown);
}

void CubeCtr::UpdateUI(std::shared_ptr<BuyableEquipNode> shown) {
    node = std::move(shown);
    for (const auto& info : cueInfos) {
        // An offer's UID is the cue's ID plus 5, as text: the offer "8" selects cue 3. When no cue
        // matches, currentCueInfo stays as it was and the same cue is drawn again.
        if (info && std::to_string(info->CueID + 5) == node->UID) {
            currentCueInfo = info;
            break;
        }
    }
    ShowCue();
}

// Needs a non-null currentCueInfo, which ShowCue checks before calling. The old model is destroyed
// first, so a cue without a model leaves go null and shows just its picture.
void CubeCtr::ShowModel() {
    if (go) engine::Destroy(go.Get());
    go = nullptr;
    const int cueID = currentCueInfo->CueID;
    if (rawImage) rawImage->Show(cueID, false);
    engine::GameObject* made = CueAndTableArt::MakeCueModel(cueID, modelParent.Get());
    if (!made) return;
    const engine::Vector3 scale = made->transform()->localScale();
    min = scale * 0.8f;
    cueTwo = scale * 0.7f;
    // Cues 1 to 6 are shrunk from their model's own scale, cue 2 to 0.7 and the others to 0.8. Any
    // other ID keeps the scale it was made with.
    if (cueID >= 1 && cueID <= 6) made->transform()->SetLocalScale(cueID == 2 ? cueTwo : min);
    go = made;
}

// look must be one of the four constants, since it indexes kLabels directly; the hidden state -1
// is set by ShowCue and never passed here. A colour is used only when buyBtn_list has no entry for
// the look.
void CubeCtr::SetButtonLook(int look) {
    look_ = look;
    SetShown(buy_btn.Get(), true);
    auto* image = buy_btn ? buy_btn->GetComponent<engine::ui::Image>() : nullptr;
    if (image && static_cast<size_t>(look) < buyBtn_list.size()) {
        image->SetSprite(buyBtn_list[static_cast<size_t>(look)]);
    } else if (image && static_cast<size_t>(look) < buyBtn_colors.size()) {
        image->SetColor(buyBtn_colors[static_cast<size_t>(look)]);
    }
    static const char* const kLabels[] = {"BuyCue", "BuyCue", "Equipped", "equipment"};
    SetText(buy_text, LocalText(kLabels[look]));
}

void CubeCtr::ShowCue() {
    if (!currentCueInfo) return;
    const CueInfo& info = *currentCueInfo;
    ShowModel();
    SetText(power_text, info.Power);
    SetText(gold_text, info.Gold);
    SetText(line_text, info.Line);
    SetText(price_text, std::to_string(info.price));
    // The sliders take fractions: Power and Gold are divided by 100 and Line by 10, so a Power of
    // "85" gives 0.85 and a Line of "7" gives 0.7.
    if (power_slider) power_slider->SetValue(Number(info.Power) / 100.0f);
    // The text is cut at the percent sign, so "15%" gives 0.15. Without a sign find returns npos
    // and substr keeps the whole text.
    if (gold_slider) gold_slider->SetValue(Number(info.Gold.substr(0, info.Gold.find('%'))) / 100.0f);
    if (line_slider) line_slider->SetValue(Number(info.Line) / 10.0f);
    SetText(cueName_text, LocalText(info.cueName));

    // Everything optional is hidden before the state is chosen, because the card is reused and
    // each branch below only turns parts on. Without this, a price or notice of the previous cue
    // would remain.
    if (_imgEquip) _imgEquip->SetActive(false);
    SetShown(buy_btn.Get(), false);
    SetShown(msg.Get(), false);
    SetShown(price_text.Get(), false);
    SetShown(itemType_image.Get(), false);
    SetShown(fragmentSlider.Get(), false);
    look_ = -1;

    // Ownership is tested before the way the cue is obtained, so an owned cue shows no price,
    // fragment progress or login notice.
    if (CollectionTools::OwnsCue(info.CueID)) {
        const bool equipped = CollectionTools::EquippedCue() == info.CueID;
        SetButtonLook(equipped ? kEquipped : kOwned);
        if (_imgEquip) _imgEquip->SetActive(equipped);
    } else {
        switch (info.getCueType) {
            case GetCueType::SevenDay:
                DebugTools::Log(DebugLogType::Shop, "七天登陆球杆");
                SetShown(msg.Get(), true);
                SetText(msg, LocalText("7 days login"));
                break;
            case GetCueType::Diamond:
                DebugTools::Log(DebugLogType::Shop, "钻石购买的球杆");
                SetShown(itemType_image.Get(), true);
                if (itemType_image && !image_list.empty()) {
                    itemType_image->SetSprite(image_list[0]);
                    itemType_image->SetNativeSize();
                }
                if (diamondLook) diamondLook->SetActive(true);
                SetShown(price_text.Get(), true);
                SetButtonLook(UserDataMgr::GetDiamonds() > info.price ? kCanBuy : kCannotBuy);
                break;
            // For a fragment cue, price is the number of fragments needed and replaces the plain
            // price text written above: 12 held of 30 reads "12/30" and sets the slider to 0.4.
            // The button stays hidden, as no look is set.
            case GetCueType::Fragment: {
                DebugTools::Log(DebugLogType::Shop, "碎片收集获取的球杆");
                SetShown(fragmentSlider.Get(), true);
                SetShown(itemType_image.Get(), true);
                SetShown(price_text.Get(), true);
                const int fragment = std::atoi(info.fragmentID.c_str());
                const int held = Knapsack::Instance().GetCueFragmentNum(fragment);
                if (held <= 0) {
                    SetText(price_text, "0/" + std::to_string(info.price));
                    if (fragmentSlider) fragmentSlider->SetValue(0);
                } else {
                    SetText(price_text, std::to_string(held) + "/" + std::to_string(info.price));
                    // The price test avoids a division by zero; the slider then keeps its earlier
                    // value.
                    if (fragmentSlider && info.price > 0)
                        fragmentSlider->SetValue(static_cast<float>(held) / static_cast<float>(info.price));
                }
                if (diamondLook) diamondLook->SetActive(false);
                if (itemType_image) {
                    itemType_image->SetColor(engine::Color::white);
                    itemType_image->SetSprite(ShopIcons::ItemIcon(fragment, 90));
                    itemType_image->SetNativeSize();
                }
                break;
            }
            // Gold cues get the stats and model only; price and button stay hidden.
            case GetCueType::Gold:
                break;
        }
    }
    EventMgr::Tigger(GameEvent::SelectShopCue, info.selectID);
}

void CubeCtr::OnBuyOrEquip() {
    if (!currentCueInfo) return;
    const CueInfo& info = *currentCueInfo;
    if (CollectionTools::OwnsCue(info.CueID)) {
        // Pressing the button on the equipped cue does nothing.
        if (CollectionTools::EquippedCue() == info.CueID) return;
        UserDataMgr::SetCue(info.CueID);
        ShowCue();
        return;
    }
    // Only a diamond cue is sold here (its button is the only one shown).
    if (info.getCueType != GetCueType::Diamond) return;
    // Too few diamonds ends the purchase here, with the diamond reward window opened if a hook for
    // it is set.
    if (UserDataMgr::GetDiamonds() < info.price) {
        if (const auto& open = LuaGameHooks::AdsRewardWindow())
            open(static_cast<int>(AdsRewardType::Diamonds));
        return;
    }
    // The charge is a negative addition: a price of 200 adds -200. Charge and grant both come
    // before ShowCue, which asks OwnsCue again to turn the buy button into the equip or equipped
    // one.
    UserDataMgr::AddDiamonds(-static_cast<int64_t>(info.price));
    UserDataMgr::AddCue(info.CueID);
    ShowCue();
    AnalyticsTools::Instance().OnEventBuyClub(std::to_string(info.CueID));
}

/*
 * Shows a consumable offer's amount and draws its button from the offer's Cost text. Cost is a
 * comma-separated pair whose first part selects the currency and whose second part is the price.
 * UpdateBtn can be called again whenever a balance changes, as it reads the balances anew each
 * time.
 */
#include "shop/windows/BuyableItemCtrl.h"

#include <string_view>

#include "core/LocalizationManager.h"
#include "core/TextParse.h"
#include "data/UserDataMgr.h"
#include "services/ADExchangeService.h"
#include "shop/model/BuyableItemNode.h"

void BuyableItemCtrl::Init(std::shared_ptr<Velmora::GameModule::StandardNode> node) {
    ShopItemCtrl::Init(std::move(node));
    if (!_nodeData) return;
    if (_txtAmount) {
        // The amount is the second part of Args: "2,5" shows 5, and a text with no comma shows an
        // empty amount.
        std::vector<std::string_view> parts = SplitText(_nodeData->Args, ',');
        _txtAmount->SetText(parts.size() > 1 ? std::string(parts[1]) : std::string());
    }
    ShowDiamondChance();
}

bool BuyableItemCtrl::IsDiamondAdOffer() const {
    return _nodeData && _nodeData->IconName == "Shop/200" && _nodeData->Currency() == BuyableItemNode::kAd;
}

// Other offers hide the chance text and stop here, so one template can serve both kinds.
void BuyableItemCtrl::ShowDiamondChance() {
    if (!IsDiamondAdOffer()) {
        if (_txtDiamondChance) _txtDiamondChance->gameObject()->SetActive(false);
        return;
    }
    if (_txtDiamondChance) _txtDiamondChance->SetText(std::to_string(ADExchangeService().GetChance()));
    if (canGetCount_text) canGetCount_text->SetText(LocalText("get convert time"));
}

void BuyableItemCtrl::UpdateBtn(const Velmora::GameModule::StandardNode& data) {
    const auto* offer = dynamic_cast<const BuyableItemNode*>(&data);
    // A node of another kind leaves the button as it was.
    if (!offer) return;
    std::vector<std::string_view> parts = SplitText(offer->Cost, ',');
    const std::string currency(parts[0]);
    const std::string priceText = parts.size() > 1 ? std::string(parts[1]) : std::string();
    if (IsDiamondAdOffer()) ShowDiamondChance();
    if (currency == "1" || currency == "2") {
        const double price = static_cast<double>(ParseInt32(priceText).value_or(0));
        const double balance = currency == "1" ? UserDataMgr::GetDiamonds() : UserDataMgr::GetGold();
        // An exact balance is enough. With the cost "1,500", 500 diamonds give the Buy image and
        // 499 the InValid one. A price that does not parse counts as 0.
        SetBtnImage(balance >= price ? BtnState::Buy : BtnState::InValid);
        SetBtnIconActive(true);
        SetBtnIcon(currency == "1" ? BtnConsume::Diamond : BtnConsume::Gold);
        SetBtnText(priceText);
        SetBtnTextActive(true);
    } else if (currency == "3") {
        // An active offer keeps its current image and shows its text, which leaves both to a
        // derived control's own UpdateBtn.
        if (!offer->Active) SetBtnImage(BtnState::AD);
        SetBtnIconActive(false);
        SetBtnTextActive(offer->Active);
    } else if (currency == "4") {
        SetBtnImage(BtnState::None);
        SetBtnIconActive(false);
        SetBtnText(LocalText("7 days login"));
        SetBtnTextActive(true);
    }
}

void BuyableItemCtrl::OnBtnClicked() {
    if (_nodeData) _nodeData->Execute({});
}

#pragma once
// The control of a consumable offer: its amount, and for the diamond ad offer the exchanges left
// today. The button buys when the balance covers the price, watches an ad for the ad offers, and
// shows the price or "7 days login".
#include "engine/ui/graphics/Text.h"
#include "shop/model/ShopItemCtrl.h"

class BuyableItemCtrl : public ShopItemCtrl {
  public:
    // Each optional in a template.
    engine::Ref<engine::ui::Text> _txtAmount;
    engine::Ref<engine::ui::Text> _txtDiamondChance;
    engine::Ref<engine::ui::Text> canGetCount_text;

    void Init(std::shared_ptr<Velmora::GameModule::StandardNode> node) override;
    void UpdateBtn(const Velmora::GameModule::StandardNode& data) override;
    // Runs the offer's purchase.
    void OnBtnClicked() override;

  protected:
    // The diamond ad offer ("Shop/200" for an ad).
    bool IsDiamondAdOffer() const;
    void ShowDiamondChance();
};

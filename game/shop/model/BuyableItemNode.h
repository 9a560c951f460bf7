#pragma once
// A consumable offer of the shop: a bag item sold for diamonds, gold or a rewarded ad. Execute is the
// purchase: the price is checked and paid before anything is granted, and a refused purchase changes
// nothing and says why (the diamond ad offer, a tip). A grant raises BoughtShopItem.
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/framework/GameModule.h"

class BuyableItemNode : public Velmora::GameModule::StandardNode {
  public:
    // The currencies of "cost".
    static constexpr int kDiamonds = 1;
    static constexpr int kGold = 2;
    static constexpr int kAd = 3;
    static constexpr int kNotForSale = 4;

    BuyableItemNode(std::string key, std::string iconName, int group, std::string args, std::string cost,
                    std::string itemType = "2");

    std::string IconName;
    std::string ItemType;  // "1" equipment, "2" consumable
    int Group = 0;
    std::string Args;
    std::string Cost;

    // Copies Active, Finished and FinishedCount from another offer.
    void Update(const Velmora::GameModule::StandardNode* data) override;
    // The purchase; args is not read.
    void Execute(const std::any& args) override;

    // A consumable offer is always for sale.
    virtual bool IsAcited() const { return false; }
    virtual int GetItemId() const;
    virtual int64_t GetItemAmount() const;

    // The currency and the price of "cost"; nullopt (logged) for a row that is not two numbers.
    std::optional<std::pair<int, int64_t>> CostOf() const;
    int Currency() const;

  protected:
    // What puts the purchase into the player's hands (amount of the bag item product); it holds no
    // reference to the offer.
    virtual std::function<void()> GrantOf(int product, int64_t amount) const;
    // Number part of Args, 0 (logged) when it is missing or not a number.
    int ArgsPart(size_t index) const;

  private:
    void Buy(int currency, int64_t price, int product, int64_t amount);
    void BuyWithAd(int product, int64_t amount);
    // The grant of an ad purchase, run when the ad was watched.
    std::function<void()> GrantLater(int product, int64_t amount) const;
};

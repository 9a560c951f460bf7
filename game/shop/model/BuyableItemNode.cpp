/*
 * Sells one shop offer. Execute reads the price with CostOf and the goods with GetItemId and
 * GetItemAmount, then goes to Buy for diamonds and gold or to BuyWithAd for an ad. Both ways hand
 * out the goods through the function GrantOf makes and then raise BoughtShopItem, so a subclass
 * can change what is granted by overriding GrantOf alone. An offer for which IsAcited holds, or
 * whose cost cannot be read, stops before any charge.
 */
#include "shop/model/BuyableItemNode.h"

#include <string_view>
#include <vector>

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/TextParse.h"
#include "data/UserDataMgr.h"
#include "data/config/GameItemConfig.h"
#include "engine/core/Log.h"
#include "script/Knapsack.h"
#include "script/LuaGameHooks.h"
#include "services/ADExchangeService.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsSDK.h"
#include "services/AnalyticsTools.h"
#include "services/NetWorkHooks.h"
#include "services/ShopItemInfo.h"

namespace {

// The watch-an-ad window's kind for diamonds.
constexpr int kDiamondsAdsReward = 1;

void Tip(const std::string& key) {
    NetWorkHooks::ShowTips(LocalText(key));
}

// Only widens a 32-bit parse, so no price beyond the int range comes out of it.
std::optional<int64_t> ParseInt64(std::string_view text) {
    auto value = ParseInt32(text);
    if (value) return *value;
    return std::nullopt;
}

}  // namespace

BuyableItemNode::BuyableItemNode(std::string key, std::string iconName, int group, std::string args,
                                 std::string cost, std::string itemType)
    : StandardNode(std::move(key)),
      IconName(std::move(iconName)),
      ItemType(std::move(itemType)),
      Group(group),
      Args(std::move(args)),
      Cost(std::move(cost)) {}

// Takes over the progress only; args and cost stay as built. A null or a node of another type
// fails the cast and is ignored with a log entry.
void BuyableItemNode::Update(const StandardNode* data) {
    const auto* other = dynamic_cast<const BuyableItemNode*>(data);
    if (!other) {
        engine::Log::Errorf("Shop offer {}: an update from something that is not an offer; ignored", UID);
        return;
    }
    Active = other->Active;
    Finished = other->Finished;
    FinishedCount = other->FinishedCount;
}

// The index counts from 0, the log from 1. With args "12,5", ArgsPart(1) gives 5, while
// ArgsPart(2) logs place 3 and gives 0.
int BuyableItemNode::ArgsPart(size_t index) const {
    std::vector<std::string_view> parts = SplitText(Args, ',');
    std::optional<int> value = index < parts.size() ? ParseInt32(parts[index]) : std::nullopt;
    if (!value) {
        engine::Log::Errorf("Json/Shop/Shops: offer {} has no number at place {} of its args \"{}\"", UID,
                            index + 1, Args);
        return 0;
    }
    return *value;
}

int BuyableItemNode::GetItemId() const {
    return ArgsPart(0);
}

int64_t BuyableItemNode::GetItemAmount() const {
    return ArgsPart(1);
}

// A cost without a currency, or a diamond or gold cost with a missing or negative price, gives
// nullopt; a price of 0 is valid.
std::optional<std::pair<int, int64_t>> BuyableItemNode::CostOf() const {
    std::vector<std::string_view> parts = SplitText(Cost, ',');
    std::optional<int> currency = parts.empty() ? std::nullopt : ParseInt32(parts[0]);
    if (!currency) {
        engine::Log::Errorf("Json/Shop/Shops: offer {} has no currency in its cost \"{}\"", UID, Cost);
        return std::nullopt;
    }
    // Only diamonds and gold read the price.
    if (*currency != kDiamonds && *currency != kGold) return std::pair<int, int64_t>{*currency, 0};
    std::optional<int64_t> price = parts.size() > 1 ? ParseInt64(parts[1]) : std::nullopt;
    if (!price || *price < 0) {
        engine::Log::Errorf("Json/Shop/Shops: offer {} has no price in its cost \"{}\"", UID, Cost);
        return std::nullopt;
    }
    return std::pair<int, int64_t>{*currency, *price};
}

// Unlike CostOf, this logs nothing and gives 0 for an unreadable currency.
int BuyableItemNode::Currency() const {
    std::vector<std::string_view> parts = SplitText(Cost, ',');
    return parts.empty() ? 0 : ParseInt32(parts[0]).value_or(0);
}

void BuyableItemNode::Execute(const std::any&) {
    if (IsAcited()) return;
    auto cost = CostOf();
    // A row that cannot be read sells nothing.
    if (!cost) return;
    // Both calls are virtual: an equipment offer takes its item id from the third part of Args and
    // has a fixed amount of 1.
    const int product = GetItemId();
    const int64_t amount = GetItemAmount();
    // Sent before the balance is checked, so a purchase refused for lack of funds is reported too.
    AnalyticsTools::Instance().OnEventBuyTools(std::to_string(product));
    const auto [currency, price] = *cost;
    switch (currency) {
        case kDiamonds:
        case kGold:
            Buy(currency, price, product, amount);
            break;
        case kAd:
            BuyWithAd(product, amount);
            break;
        default:
            break;
    }
}

void BuyableItemNode::Buy(int currency, int64_t price, int product, int64_t amount) {
    if (currency == kDiamonds) {
        // An equal balance is enough: 50 diamonds buy an offer at 50. Too few lead to the ad
        // window, where too little gold gives a tip.
        if (UserDataMgr::GetDiamonds() < static_cast<double>(price)) {
            if (const auto& open = LuaGameHooks::AdsRewardWindow()) {
                open(kDiamondsAdsReward);
            } else {
                engine::Log::Warning("Shop: not enough diamonds, and no watch-an-ad window to offer");
            }
            return;
        }
        // CostOf has ruled out negative prices, so the negated amount cannot raise the balance.
        UserDataMgr::AddDiamonds(-price);
    } else {
        if (UserDataMgr::GetGold() < static_cast<double>(price)) {
            Tip("lack of resources");
            return;
        }
        UserDataMgr::AddGold(-price);
    }
    // The charge comes first and the grant runs at once; the event goes out last, so that its
    // listeners are told only after the grant.
    GrantOf(product, amount)();
    if (currency == kDiamonds) {
        if (AnalyticsSDK* sdk = AnalyticsSDK::Instance()) {
            if (product == GameItemIds::Telescope) sdk->OnEvent("Buytelepope");
            if (product == GameItemIds::RegretBall) sdk->OnEvent("BuyRegretBall");
        }
    }
    EventMgr::Tigger(GameEvent::BoughtShopItem, ShopItemInfo{UID, IconName, product, amount, ItemType});
}

std::function<void()> BuyableItemNode::GrantLater(int product, int64_t amount) const {
    // The ad closes later, when this offer may be gone (the live model is rebuilt), so the grant
    // keeps what it needs by value.
    ShopItemInfo info{UID, IconName, product, amount, ItemType};
    // GrantOf is called now, while the offer exists, so that an override such as the one for rooms
    // is the one kept.
    return [info, grant = GrantOf(product, amount)] {
        if (info.itemID == GameItemIds::Diamonds) {
            // Counted again because the chances may have run out since the ad was started. A
            // chance is used up only when the grant follows.
            ADExchangeService exchange;
            if (exchange.GetChance() <= 0) {
                Tip("number of exchange used up");
                return;
            }
            exchange.MinusExchangeChance();
        }
        grant();
        EventMgr::Tigger(GameEvent::BoughtShopItem, info);
    };
}

void BuyableItemNode::BuyWithAd(int product, int64_t amount) {
    // No ad is shown for diamonds once the day's exchanges are used up: watching it would pay nothing.
    if (product == GameItemIds::Diamonds && ADExchangeService().GetChance() <= 0) {
        Tip("number of exchange used up");
        return;
    }
    AdsMgr::Instance()->Show(AdsType::AddShopItem, GrantLater(product, amount));
}

// Copies product and amount, so the function needs nothing of the offer when it runs.
std::function<void()> BuyableItemNode::GrantOf(int product, int64_t amount) const {
    return [product, amount] { Knapsack::Instance().AddPropToBag(GameItemType::Other, product, amount); };
}

/*
 * Answers the wallet-backed values of the player record live from the script layer. Each accessor
 * passes a small lambda to ReadWallet, so a std::exception thrown by the scripts is logged under
 * the given label and the accessor returns 0; writing the record to JSON goes on past a wallet
 * that cannot be read.
 */
#include "data/PlayerData.h"

#include "data/StoreDetail.h"
#include "data/config/GameItemConfig.h"
#include "script/Knapsack.h"
#include "script/LuaTools.h"

using store_detail::ReadWallet;

int PlayerData::RegretBall() const {
    return ReadWallet("PlayerData.RegretBall",
                      [] { return LuaTools::Instance().GetItemNumFromBag(GameItemIds::RegretBall); });
}

int PlayerData::Telescope() const {
    return ReadWallet("PlayerData.Telescope",
                      [] { return LuaTools::Instance().GetItemNumFromBag(GameItemIds::Telescope); });
}

int PlayerData::Phy() const {
    return ReadWallet("PlayerData.Phy", [] { return LuaTools::Instance().GetPhy(); });
}

int64_t PlayerData::Diamonds() const {
    return ReadWallet("PlayerData.Diamonds", [] { return Knapsack::Instance().GetDiamond(); });
}

int64_t PlayerData::Gold() const {
    return ReadWallet("PlayerData.Gold", [] { return Knapsack::Instance().GetGold(); });
}

int PlayerData::NowCueID() const {
    return ReadWallet("PlayerData.NowCueID", [] { return LuaTools::Instance().GetNowCue(); });
}

/*
 * Turns an item kind and an id into one call on the LuaTools bridge: AddPropToBag chooses the call
 * for grants, GetPropNum the one for readings. Most of the helpers below only pick a kind and an
 * id for these two switches, so a kind with its own balance needs a case in both. RemovePropsInBag
 * and AddCue go straight to the bridge and so bypass the equipment listener.
 */
#include "script/Knapsack.h"

#include "script/LuaTools.h"

void Knapsack::AddPropToBag(GameItemType gameItemType, int itemID, int64_t num) {
    LuaTools& lua = LuaTools::Instance();
    switch (gameItemType) {
        case GameItemType::Gold:
            // The cast to double keeps whole amounts exact up to 2^53.
            lua.AddGold(static_cast<double>(num));
            break;
        case GameItemType::Diamonds:
            lua.AddDiamond(static_cast<double>(num));
            break;
        case GameItemType::Phy:
            lua.AddPhy(static_cast<double>(num));
            break;
        case GameItemType::Telescope:
            lua.AddBagItem(GameItemIds::Telescope, num);
            break;
        case GameItemType::RegretBall:
            lua.AddBagItem(GameItemIds::RegretBall, num);
            break;
        default:
            // HappyValue has no case of its own above, so it lands here under whatever itemID was
            // given; AddHappyValue therefore passes the bag id itself.
            lua.AddBagItem(itemID, num);
            // Equipment granted through the bag (a bought table, a cue, a trail, a cloth) is owned.
            if (equipmentGranted) equipmentGranted(itemID, num);
            break;
    }
}

void Knapsack::AddPropsToBag(const std::vector<WholeDefine::KeyValue>& kvList) {
    // Kind Other sends a pair with Key 100 to the bag call and the listener, not to AddGold.
    for (const WholeDefine::KeyValue& pair : kvList)
        AddPropToBag(GameItemType::Other, pair.Key, pair.Value);
}

void Knapsack::RemovePropsInBag(int itemID, int count) {
    // Widened before the minus, since negating the lowest int would overflow. A count of 3 adds
    // -3; a negative count would add items.
    LuaTools::Instance().AddBagItem(itemID, -static_cast<int64_t>(count));
}

int64_t Knapsack::GetPropNum(GameItemType gameItemType, int itemID) {
    LuaTools& lua = LuaTools::Instance();
    switch (gameItemType) {
        case GameItemType::Gold:
            return static_cast<int64_t>(lua.GetGold());
        case GameItemType::Diamonds:
            return static_cast<int64_t>(lua.GetDiamond());
        case GameItemType::Phy:
            return lua.GetPhy();
        case GameItemType::Telescope:
            return lua.GetItemNumFromBag(GameItemIds::Telescope);
        case GameItemType::RegretBall:
            return lua.GetItemNumFromBag(GameItemIds::RegretBall);
        case GameItemType::HappyValue:
            return lua.GetHappyValue();
        default:
            return lua.GetItemNumFromBag(itemID);
    }
}

void Knapsack::AddGold(int64_t num) {
    AddPropToBag(GameItemType::Gold, 0, num);
}

int64_t Knapsack::GetGold() {
    return GetPropNum(GameItemType::Gold, 0);
}

void Knapsack::AddDiamond(int64_t num) {
    AddPropToBag(GameItemType::Diamonds, 0, num);
}

int64_t Knapsack::GetDiamond() {
    return GetPropNum(GameItemType::Diamonds, 0);
}

void Knapsack::AddHappyValue(int64_t num) {
    AddPropToBag(GameItemType::Other, GameItemIds::HappyValue, num);
}

int64_t Knapsack::GetHappyValue() {
    return GetPropNum(GameItemType::HappyValue, 0);
}

void Knapsack::SaveCueFragment(int id, int num) {
    AddPropToBag(GameItemType::Other, id, num);
}

int Knapsack::GetCueFragmentNum(int id) {
    return static_cast<int>(GetPropNum(GameItemType::Other, id));
}

void Knapsack::SetBeautyFragment(int itemID, int num) {
    AddPropToBag(GameItemType::Other, itemID, num);
}

int Knapsack::GetBeautyFragment(int itemID) {
    return static_cast<int>(GetPropNum(GameItemType::Other, itemID));
}

void Knapsack::AddCue(int cueID) {
    LuaTools::Instance().AddCueByCueID(cueID);
}

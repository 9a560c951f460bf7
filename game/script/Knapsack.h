#pragma once
// The wallet and bag service: every grant, cost and count reading of play goes to the scripts'
// wallet through the bridge. Nothing is kept here, nothing is checked, raised or saved: callers
// check balances first, and the player state store adds its events and limits. A negative amount
// takes away. A missing script function makes a grant do nothing and a reading throw.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/SingletonBase.h"
#include "core/WholeDefine.h"
#include "data/config/GameItemConfig.h"

class Knapsack : public SingletonBase<Knapsack> {
  public:
    // Gold, Diamonds and Phy go to their balances (itemID ignored), Telescope and RegretBall to bag
    // items 1000 and 1100, every other kind to bag item itemID;
    // every such grant is also passed to the equipment listener, through which the player state store
    // makes a cue, table, trail or cloth owned.
    void AddPropToBag(GameItemType gameItemType, int itemID, int64_t num);
    // Each pair as a bag item, in list order (ids 100, 200 and 300 are gold, diamonds and energy).
    void AddPropsToBag(const std::vector<WholeDefine::KeyValue>& kvList);
    void RemovePropsInBag(int itemID, int count);
    int64_t GetPropNum(GameItemType gameItemType, int itemID);

    void AddGold(int64_t num);
    int64_t GetGold();
    void AddDiamond(int64_t num);
    int64_t GetDiamond();
    // Adds to bag item 500; reads the scripts' happy value.
    void AddHappyValue(int64_t num);
    int64_t GetHappyValue();

    void SaveCueFragment(int id, int num);
    int GetCueFragmentNum(int id);
    // Adds num (it does not set the count).
    void SetBeautyFragment(int itemID, int num);
    int GetBeautyFragment(int itemID);
    // The player owns that cue on the script side.
    void AddCue(int cueID);
    void GetPackageData() {}

    // Installed by the player state store when it loads (UserDataMgr::OnBagItemGranted).
    using EquipmentGrantListener = std::function<void(int itemID, int64_t num)>;
    void SetEquipmentGrantListener(EquipmentGrantListener listener) {
        equipmentGranted = std::move(listener);
    }
    bool HasEquipmentGrantListener() const { return static_cast<bool>(equipmentGranted); }

  private:
    EquipmentGrantListener equipmentGranted;
};

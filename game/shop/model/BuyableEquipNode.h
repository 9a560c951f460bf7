#pragma once
// An equipment offer: a table, cue, cue trail, table cloth or room (field skin), sold like a
// consumable and equipped once owned. Active means owned; ownership and the equipped item are read
// from the player state store when the node is made.
//
// Args: kind, id, item id. Kind 1 table, 2 cue, 3 trail, 4 cloth, 5 room. Buying grants the item id
// through the bag, which makes a table, cue, trail or cloth owned; a room has no item kind, so the
// offer adds it to the store's rooms itself.
#include <string>

#include "shop/model/BuyableItemNode.h"

class BuyableEquipNode : public BuyableItemNode {
  public:
    static constexpr int kTable = 1;
    static constexpr int kCue = 2;
    static constexpr int kTrailing = 3;
    static constexpr int kTaini = 4;
    static constexpr int kField = 5;

    BuyableEquipNode(std::string key, std::string iconName, int group, std::string args, std::string cost);

    bool IsEquiped = false;

    // Equips the item when it is owned and not equipped, then the purchase (which an owned offer skips).
    void Execute(const std::any& args) override;
    bool IsAcited() const override { return Active; }
    int GetItemId() const override { return ArgsPart(2); }
    int64_t GetItemAmount() const override { return 1; }

    int Kind() const { return ArgsPart(0); }
    int EquipID() const { return ArgsPart(1); }

    // Whether the player owns the item of kind and id; a table counts once it is unlocked and bought.
    static bool Owns(int kind, int id);
    // The id equipped now for kind; 0 for a kind without one.
    static int EquippedID(int kind);

  protected:
    std::function<void()> GrantOf(int product, int64_t amount) const override;
};

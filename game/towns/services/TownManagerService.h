#pragma once
// The town rules the screens use: it checks and charges costs, applies the change through the slot,
// block and town services, and announces it on the event bus with a view record built after the
// files were written. Short of gold it opens the gold top-up window, short of diamonds the
// watch-an-ad offer for diamonds; either way nothing changes. One per call; every rule reads the
// engine's clock.
#include <string>

#include "engine/core/DateTime.h"

class TownManagerService {
  public:
    // The block into a free slot for its build cost (BlockBuilded); false, nothing charged, when the
    // slot is locked, built or no position of the town.
    bool BuildBlock(const std::string& townID, int slotPos, const std::string& blockID);
    // Pays the next level: gained at once (BlockUpgrad, true) or after its cooldown (EnterCD, false).
    // Nothing happens at the top level or while a cooldown runs.
    bool UpgradeBlock(const std::string& townID, int slotPos);
    // Ends the running cooldown with its level (ExitCD); false without one.
    bool ExitCD(const std::string& townID, int slotPos);
    // Shortens the running cooldown by time seconds: UpdateCD while some is left, else it ends.
    void MinusCD(const std::string& townID, int slotPos, float time);
    // Ends the running cooldown once its time is over at time (ExitCD).
    bool UpdateCD(const std::string& townID, int slotPos, engine::DateTime time);
    // These raise SlotUnlocked and TownUnlocked also when nothing changed.
    void UnlockSlot(const std::string& townID, int slotPos);
    void UnlockTown(const std::string& townID);
    // For the diamonds of its "unlockArgs" (BlockUnlocked); nothing for an unlocked block.
    void UnlockBlock(const std::string& blockID);

    // The slot's new store (StoreGrow when above 0), or 0.
    int CalculateStore(const std::string& townID, int slotPos, engine::DateTime time);
    int CalculateAllStore(engine::DateTime time);
    // Empties the store and grants it times rate (StoreClaimed when it held gold); the gold granted.
    int ClaimStore(const std::string& townID, int slotPos, float rate);
    int ClaimAllStore(float rate);
    int GetAllStoreValue();
    // Whether an unlocked town has a free slot.
    bool HasEmptySlot();
};

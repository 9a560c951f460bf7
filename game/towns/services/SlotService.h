#pragma once
// The slot rules on the saved files, without costs or events: building, levels, cooldowns, unlocking
// and the production into a slot's store. Stateless; one per use.
#include <string>

#include "engine/core/DateTime.h"

class SlotService {
  public:
    // Gold per second of two hours fills a store.
    static constexpr float kStoreSeconds = 7200;
    // A calculation within this many seconds of the last one changes nothing.
    static constexpr double kMinStoreSeconds = 59.0;

    // The block at level 1 (store 0, computed from now) in a free slot; false when the slot is not free.
    bool BuildBlock(const std::string& townID, int slotPos, const std::string& blockID);
    // One level up; false for an unbuilt slot or a block at its top level.
    bool UpgradeBlock(const std::string& townID, int slotPos);
    // Starts a cooldown unless one runs.
    void EnterCD(const std::string& townID, int slotPos, engine::DateTime time, float duration);
    // Ends the running cooldown with its level; false without one.
    bool ExitCD(const std::string& townID, int slotPos);
    // Shortens the running cooldown by time seconds and returns what is left; 0 without one.
    float MinusCD(const std::string& townID, int slotPos, float time);
    // Ends the running cooldown with its level once its duration has passed at time.
    bool UpdateCD(const std::string& townID, int slotPos, engine::DateTime time);
    void UnlockSlot(const std::string& townID, int slotPos);
    // Adds the production since the store's last time and moves that time to time; the new store,
    // or 0 when the slot is unbuilt or less than a minute has passed.
    int CalculateStore(const std::string& townID, int slotPos, engine::DateTime time);
};

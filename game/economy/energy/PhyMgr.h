#pragma once
// Energy regeneration: one point per full recovery period (30 minutes) since the last regeneration
// step, up to the regeneration cap (20). The step is stamped in the saved record's
// LastReplyPhyTime before the energy is looked at, so time that passes while the energy is full is
// not banked, and the remainder of a period is dropped with the old stamp. The time between the
// stamp and now counts in either direction: a clock set back counts as time passed.
//
// A component of the main scene; the check runs once per `interval` of frame time. When it wakes it
// becomes the instance and gives the scripts the countdown to the next point (the store hook
// SecondsToNextPhy behind GetNextPhyTime).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"

class PhyMgr : public engine::Behaviour {
  public:
    // The last one that woke, or null.
    static PhyMgr* Instance() { return instance_.Get(); }

    float interval = 1;
    float timeCount = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // One regeneration step at now (what Update runs once per interval).
    static void Regenerate(const engine::DateTime& now);
    // Seconds from now to the next regeneration step: the recovery period less the time since the
    // last step; negative once a step is due.
    static int64_t SecondsToNextPhy();
    // Puts SecondsToNextPhy into the player store's hooks for the scripts.
    static void InstallStoreHook();

  private:
    static inline engine::Ref<PhyMgr> instance_;
};

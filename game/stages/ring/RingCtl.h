#pragma once
// The ring target of the lucky-ring and King of Ring stages, on the ring obstacle. It keeps which of
// its three nested zones hold the cue ball and, once a mode activates it, shows that on its animator
// ("Pass": 3 in the centre, 2 in the middle band, 1 in the outer band, 0 outside; "stop" when the cue
// ball comes to rest in it).
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class RingCtl : public engine::Behaviour {
  public:
    static constexpr const char* kExternalStopEffect = "Prefabs/UIeffect/BossRingEffect";

    // The zones holding the cue ball, in order of entry.
    std::vector<int> ringIndexList;
    int index = -1;
    bool RingActive = false;
    engine::Ref<engine::Animator> anim;

    void Awake() override;

    // The innermost zone holding the cue ball (0 the centre), -1 for none.
    int Index();
    bool IsStaying() { return Index() != -1; }

    // A fresh ring: no zone listed, inactive. The zones' own inside flags stay.
    void ResetRing();
    void UpdateState();
    void PlayStop();
    void PlayExternalStop();
    static int GetAnimParams(int zone);
    void PlayTargetStaying(int value);
    void Item_onTriggerIn(int zone);
    void Item_onTriggerExit(int zone);
};

/*
 * Tracks which ring zones hold the cue ball and turns that into the animator's "Pass" value. Awake
 * points each child RingRadius at the cue ball and listens to its in and out signals, which add to
 * and remove from ringIndexList. The list is kept up even while RingActive is false; the flag only
 * holds back the animator, so UpdateState can bring it up to date after activation.
 */
#include "stages/ring/RingCtl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/res/Resources.h"
#include "match/GameCtl.h"
#include "stages/ring/RingRadius.h"

namespace {

constexpr float kEffectLife = 2.0f;

}  // namespace

void RingCtl::Awake() {
    anim = GetComponent<engine::Animator>();
    GameCtl* game = GameCtl::Instance();
    engine::GameObject* cueBall = game && game->MainBallCtl ? game->MainBallCtl->gameObject() : nullptr;
    for (auto* zone : gameObject()->GetComponentsInChildren<RingRadius>(true)) {
        zone->target = cueBall;
        zone->onTargetIn.Add(this, &RingCtl::Item_onTriggerIn);
        zone->onTargetOut.Add(this, &RingCtl::Item_onTriggerExit);
    }
}

int RingCtl::Index() {
    // The innermost zone has the smallest number, so a ball listed in zones 2 and 1 gives 1. The
    // result is kept in index for readers such as LuckyRingGame.
    index = ringIndexList.empty() ? -1 : *std::min_element(ringIndexList.begin(), ringIndexList.end());
    return index;
}

void RingCtl::ResetRing() {
    ringIndexList.clear();
    RingActive = false;
}

void RingCtl::UpdateState() {
    PlayTargetStaying(GetAnimParams(Index()));
}

void RingCtl::PlayStop() {
    if (RingActive && anim) anim->SetTrigger("stop");
}

void RingCtl::PlayExternalStop() {
    auto effect = engine::Resources::Load<engine::GameObject>(kExternalStopEffect);
    if (!effect) return;
    engine::GameObject* made = engine::Instantiate(effect.get());
    made->transform()->SetPosition(transform()->position());
    engine::Destroy(made, kEffectLife);
}

int RingCtl::GetAnimParams(int zone) {
    switch (zone) {
        case 0:
            return 3;
        case 1:
            return 2;
        case 2:
            return 1;
        // Covers -1 for no zone and also 3, which Item_onTriggerExit passes when the ball leaves
        // zone 2.
        default:
            return 0;
    }
}

void RingCtl::PlayTargetStaying(int value) {
    if (RingActive && anim) anim->SetInteger("Pass", value);
}

void RingCtl::Item_onTriggerIn(int zone) {
    ringIndexList.push_back(zone);
    PlayTargetStaying(GetAnimParams(zone));
}

void RingCtl::Item_onTriggerExit(int zone) {
    if (auto it = std::find(ringIndexList.begin(), ringIndexList.end(), zone); it != ringIndexList.end())
        ringIndexList.erase(it);
    // The zones are nested: leaving one puts the ball in the next one outwards.
    PlayTargetStaying(GetAnimParams(zone + 1));
}

/*
 * Lights the ring stars from bus events while the frame is enabled: a hit number from 0 to 3
 * starts a delayed coroutine that lights at most one star, and ClearStage or disabling darkens
 * them together.
 */
#include "hud/panel/GP_RingFrame.h"

#include "core/EventMgr.h"
#include "hud/HudPayload.h"

void GP_RingFrame::OnEnable() {
    EventMgr::Add(GameEvent::RingsBallIntoBag, this, &GP_RingFrame::OnRingsBallIntoBag);
    EventMgr::Add(GameEvent::ClearStage, this, &GP_RingFrame::OnClearStage);
}

void GP_RingFrame::OnDisable() {
    EventMgr::Remove(GameEvent::RingsBallIntoBag, this, &GP_RingFrame::OnRingsBallIntoBag);
    EventMgr::Remove(GameEvent::ClearStage, this, &GP_RingFrame::OnClearStage);
    HideStars();
}

void GP_RingFrame::HideStars() {
    for (const auto& star : {g1, g2, g3})
        if (star) star->SetActive(false);
}

void GP_RingFrame::OnRingsBallIntoBag(const std::any& payload) {
    // A payload without an int becomes -1, which is stored in starNum but starts no coroutine.
    const int hits = HudPayload::Int(payload).value_or(-1);
    starNum = hits;
    if (hits >= 0 && hits <= 3) StartCoroutine(ShowStar(hits));
}

engine::Routine GP_RingFrame::ShowStar(int hits) {
    co_await engine::WaitForSeconds(kStarDelay);
    const engine::Ref<engine::GameObject> stars[3] = {g1, g2, g3};
    // The index is zero-based: 0 lights g1, 2 lights g3, and 3 lights nothing.
    if (hits < 3 && stars[hits]) stars[hits]->SetActive(true);
}

/*
 * Draws one of two penalties and has the controller execute it on a random pocket after a short
 * show. PlayExcute draws, starts the rise and hides the cue and the aim line; once the rise ends,
 * OnMoveDone sets two timers, the penalty after 0.6 s and the finish after 1.6 s. The finish shows
 * the cue and the line again, so whatever PlayExcute hides must be restored there.
 */
#include "match/events/effects/EventRandomPunish.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "match/GameCtl.h"
#include "match/events/BagEventCtl.h"

namespace {

constexpr float kRiseTime = 0.5f;
constexpr float kShotAfter = 0.6f;
constexpr float kCompletedAfter = 1.6f;
constexpr int kExtraBallID = 8;
constexpr int kAddForbidenBagID = 15;

}  // namespace

void EventRandomPunish::PlayExcute() {
    // The upper bound is exclusive, hence the + 1: the draw gives 2 or 3.
    randomPunish = engine::Random::Range(kExtraBall, kBlockedPocket + 1);
    engine::TweenMove(transform(), engine::Vector3(0, 5, 0), kRiseTime)
        ->SetId("EventRandomPunish")
        ->OnComplete([this] { OnMoveDone(); });
    if (engine::Animator* gun = ChildAnim("gun")) gun->SetTrigger("once");
    GameCtl* game = GameCtl::Instance();
    if (!game) return;
    game->PowerEndDelay = HoldFor(randomPunish);
    if (game->cueCtl) game->cueCtl->Hide();
    if (game->aimLineCtl) game->aimLineCtl->gameObject()->SetActive(false);
}

void EventRandomPunish::OnMoveDone() {
    Invoke(&EventRandomPunish::DoScript, kShotAfter);
    Invoke(&EventRandomPunish::OnEventExcutedAnimCompleted, kCompletedAfter);
}

void EventRandomPunish::DoScript() {
    BagEventCtl* ctl = Controller();
    if (!ctl) return;
    const int announced = ctl->GetNextSite();
    int site = 0;
    // Draws again while the site matches the announced one; five of the six sites pass, so this
    // seldom takes more than two rounds.
    do {
        site = engine::Random::Range(0, 6);
    } while (site == announced);
    ctl->ExcuteAnEvent(randomPunish == kExtraBall ? kExtraBallID : kAddForbidenBagID, site,
                       engine::Vector3::zero);
}

void EventRandomPunish::OnEventExcutedAnimCompleted() {
    GameCtl* game = GameCtl::Instance();
    if (game && game->cueCtl) game->cueCtl->Show();
    if (game && game->aimLineCtl) game->aimLineCtl->gameObject()->SetActive(true);
    DestroySelf();
}

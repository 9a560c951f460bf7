/*
 * Plays the miss animation as several timed strands that run side by side: PlayMiss starts the
 * chalk's flight and the cue's swing, and the AfterMiss coroutine tidies up by the clock. No
 * strand waits for another, so the time constants must be changed together. The old-film look of a
 * regret is separate and switches itself off through CloseEffect.
 */
#include "hud/effects/MissManager.h"

#include <cmath>

#include "core/WholeDefine.h"
#include "data/UserDataMgr.h"
#include "engine/anim/Animator.h"
#include "engine/res/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "hud/panel/GamePanel.h"
#include "hud/templates/HudTemplates.h"
#include "match/GameCtl.h"
#include "ui/ResMgr.h"

namespace {

// The chalk and the cue both fly to this point.
const engine::Vector3 kSwingPoint{0, 6.5f, 0};
const engine::Vector3 kSwingEuler{31, -120, 0};
constexpr float kSwingScale = 1.5f;

CueCtl* Cue() {
    GameCtl* game = GameCtl::Instance();
    return game ? game->cueCtl.Get() : nullptr;
}

}  // namespace

void MissManager::OnHitBallAnError(const std::any&) {
    const auto& player = UserDataMgr::PlayerData();
    // An HP of 0 still counts; a negative one or absent player data does not.
    if (player && player->HP >= 0) willShow = true;
}

void MissManager::OnRegretBall(const std::any& payload) {
    // The pointer form of any_cast gives null for a payload of another type, which is then ignored
    // like an automatic regret.
    const auto* regret = std::any_cast<WholeDefine::RegretBallParameter>(&payload);
    if (!regret || regret->Auto || !oldFilmEffect) return;
    oldFilmEffect->SetEnabled(true);
    Invoke(&MissManager::CloseEffect, kFilmTime);
}

void MissManager::CloseEffect() {
    if (oldFilmEffect) oldFilmEffect->SetEnabled(false);
}

void MissManager::PlayMiss() {
    auto source = engine::Resources::Load<engine::GameObject>(HudTemplatePaths::ChalkAnim);
    if (!source) return;
    chalk = engine::Instantiate(source.get());

    // From the life counter on screen to the table under it.
    ResMgr* res = ResMgr::Instance();
    GamePanel* panel = GamePanel::Current();
    if (res && res->UICamera && res->MainCamera && panel && panel->hpFrame) {
        // The life counter is seen by the interface camera and the table by the main one, so the
        // point passes through screen coordinates. If a camera or the panel is absent, the chalk
        // starts where its template puts it.
        const engine::Vector3 screen =
            res->UICamera->WorldToScreenPoint(panel->hpFrame->transform()->position());
        const float depth = std::abs(0 - transform()->position().z);
        const engine::Vector3 world = res->MainCamera->ScreenToWorldPoint({screen.x, screen.y, depth});
        chalk->transform()->SetPosition({world.x, kChalkHeight, world.z});
    }
    // The callback keeps its own reference because another PlayMiss would overwrite the chalk
    // member.
    engine::Ref<engine::GameObject> flying = chalk;
    engine::TweenMove(chalk->transform(), kSwingPoint, kSwingTime)->OnComplete([flying] {
        if (!flying) return;
        if (auto* animator = flying->GetComponentInChildren<engine::Animator>(true))
            animator->SetTrigger("go");
    });

    if (CueCtl* cue = Cue()) {
        engine::Transform* t = cue->transform();
        // The pose is saved before the tweens start to change it, since the way back restores the
        // rotation and scale from here.
        ogPosition = t->position();
        ogRotation = t->eulerAngles();
        ogLocalScale = t->localScale();
        engine::Ref<engine::Transform> swung(t);
        engine::TweenRotate(t, kSwingEuler, kSwingTime);
        engine::TweenScale(t, kSwingScale, kSwingTime);
        engine::TweenMove(t, kSwingPoint, kSwingTime)->OnComplete([this, swung] {
            if (!swung) return;
            GameCtl* game = GameCtl::Instance();
            // Read when the swing out ends, so the cue returns to where the cue ball is by then;
            // the saved position serves only when there is no ball.
            const engine::Vector3 back =
                game && game->MainBallCtl ? game->MainBallCtl->transform()->position() : ogPosition;
            // 0.5 s out, 1 s of pause and 0.5 s back make 2 s, equal to kMaskTime, so AfterMiss
            // redraws the line about when the cue arrives.
            engine::TweenMove(swung.Get(), back, kSwingTime)->SetDelay(kSwingPause);
            engine::TweenRotate(swung.Get(), ogRotation, kSwingTime)->SetDelay(kSwingPause);
            engine::TweenScale(swung.Get(), ogLocalScale, kSwingTime)->SetDelay(kSwingPause);
        });
    }
    if (GameCtl* game = GameCtl::Instance(); game && game->aimLineCtl) game->aimLineCtl->Clear();
    StartCoroutine(AfterMiss());
}

engine::Routine MissManager::AfterMiss() {
    engine::Ref<engine::GameObject> played = chalk;
    co_await engine::WaitForSeconds(kChalkTime);
    if (played) engine::Destroy(played.Get());
    // The chalk goes at 1.5 s; the remaining 0.5 s completes the 2 s counted from the start.
    co_await engine::WaitForSeconds(kMaskTime - kChalkTime);
    if (mask) mask->SetActive(false);
    willShow = false;
    if (CueCtl* cue = Cue()) cue->UpdateLine(-1);
}

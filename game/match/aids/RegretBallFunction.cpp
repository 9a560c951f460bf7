#include "match/aids/RegretBallFunction.h"

#include <memory>
#include <vector>

#include "core/EventMgr.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TransformTweens.h"
#include "match/GameCtl.h"
#include "table/TableLayers.h"
#include "table/balls/BallCtlBase.h"
#include "ui/UIMgr.h"

namespace {

// The record of the ball's id in the last turn record's table, or null.
std::shared_ptr<::Ball> RecordOf(const Bout& bout, const BallCtlBase& ball) {
    if (!ball.Ball()) return nullptr;
    for (const auto& record : bout.BoutOperate->BallList)
        if (record && record->ID == ball.Ball()->ID) return record;
    return nullptr;
}

void SetColliders(const std::vector<engine::Ref<BallCtlBase>>& balls, bool enabled) {
    for (const auto& ball : balls)
        if (ball)
            if (auto* sphere = ball->GetComponent<engine::SphereCollider>()) sphere->SetEnabled(enabled);
}

void ShowMask(bool shown) {
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->mask_RegretBall) ui->mask_RegretBall->SetActive(shown);
}

}  // namespace

int RegretBallFunction::LayerFor(const ::Ball& record) {
    if (record.Number == 0) return TableLayers::Prepare;
    return record.IntoBag ? TableLayers::IntoBag : TableLayers::Ball;
}

void RegretBallFunction::Restore(BallCtlBase& ball, const ::Ball& record) {
    ball.SetPos(record.Point);
    ball.SetRotate(record.Rotate);
    if (ball.Ball()) ball.Ball()->IntoBag = record.IntoBag;
    if (ball.rgd) {
        ball.rgd->SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
        // The glide ran with the collider off: whatever the body gathered meanwhile is not the table's.
        ball.rgd->SetVelocity(engine::Vector3::zero);
        ball.rgd->SetAngularVelocity(engine::Vector3::zero);
        // At rest as a ball that was just built: a sleeping body takes the next strike as it did then.
        ball.rgd->Sleep();
    }
    ball.state = BallCtlBase::State::Wait;
}

void RegretBallFunction::Awake() {
    EventMgr::Add(GameEvent::ClearStage, this, &RegretBallFunction::OnClearStage);
}

void RegretBallFunction::OnDestroy() {
    EventMgr::Remove(GameEvent::ClearStage, this, &RegretBallFunction::OnClearStage);
}

void RegretBallFunction::OnClearStage(const std::any&) {
    // The balls of an undo still under way are gone: no glide ends and no RegretBallEnd follows.
    StopAllCoroutines();
    ShowMask(false);
}

void RegretBallFunction::ResetBallPos(WholeDefine::RegretBallParameter par) {
    if (par.Auto) {
        ResetAtOnce();
        return;
    }
    StartCoroutine(Animated(par));
}

void RegretBallFunction::ResetAtOnce() {
    GameCtl* game = GetComponent<GameCtl>();
    auto bout = game ? game->GetBout() : nullptr;
    if (!bout) return;
    for (const auto& ball : game->AllBallCtlList) {
        if (!ball) continue;
        auto record = RecordOf(*bout, *ball);
        if (!record) continue;
        Restore(*ball, *record);
        ball->gameObject()->SetLayer(LayerFor(*record));
    }
}

engine::Routine RegretBallFunction::Animated(WholeDefine::RegretBallParameter par) {
    ShowMask(true);
    engine::Ref<GameCtl> game = GetComponent<GameCtl>();
    auto bout = game ? game->GetBout() : nullptr;
    if (game && bout) {
        const std::vector<engine::Ref<BallCtlBase>> balls = game->AllBallCtlList;
        SetColliders(balls, false);
        if (game->cueCtl) game->cueCtl->Hide();
        for (const auto& ball : balls) {
            if (!ball) continue;
            auto found = RecordOf(*bout, *ball);
            if (!found) continue;
            // A copy: the turn record leaves the list before the glide ends.
            const ::Ball record = *found;
            const float time = record.Number == 0 ? kCueBallTime : kBallTime;
            engine::Ref<BallCtlBase> target = ball;
            engine::TweenLocalMove(ball->transform(), record.Point.ToVector(), time)
                ->SetEase(engine::Ease::Linear)
                ->OnComplete([target, record] {
                    if (target) Restore(*target, record);
                });
            ball->gameObject()->SetLayer(LayerFor(record));
        }
    }
    co_await engine::WaitForSeconds(kWait);

    if (game) SetColliders(game->AllBallCtlList, true);
    ShowMask(false);
    if (!par.Auto && game && game->cueCtl) game->cueCtl->Show();
    EventMgr::Tigger(GameEvent::RegretBallEnd);
}

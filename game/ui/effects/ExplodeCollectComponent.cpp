/*
 * Spawns copies of an object and hands each to its own tween sequence, which moves and finally
 * destroys it, so the component keeps no list of running pieces.
 */
#include "ui/effects/ExplodeCollectComponent.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

// The bob of each piece: up a little and towards the viewer, then back.
const engine::Vector3 kBob{0, 0.2f, 1};

}  // namespace

void ExplodeCollectComponent::Explode(engine::GameObject* go, int amount,
                                      const engine::Vector3& startPosition,
                                      const engine::Vector3& targetPosition) {
    if (!go || amount <= 0) return;
    engine::Transform* parent = root ? root->transform() : transform();
    for (int i = 0; i < amount; ++i) {
        engine::GameObject* piece = engine::Instantiate(go, parent);
        piece->SetActive(true);
        engine::Transform* t = piece->transform();
        t->SetPosition(startPosition);
        t->SetRotation(engine::Quaternion::identity);
        // With range 2, a spot of (0.5, -0.5) puts the piece 1 right of and 1 below the start.
        const engine::RandomPoint2 spot = engine::Random::insideUnitCircle();
        const engine::Vector3 burst = startPosition + engine::Vector3{spot.x, spot.y, 0} * range;
        engine::Ref<engine::GameObject> pieceRef(piece);
        auto sequence = engine::Tweens::Sequence();
        sequence->SetTarget(t);
        sequence->Append(engine::TweenMove(t, burst, kStepTime)->SetEase(engine::Ease::OutQuad));
        // Two yoyo loops take two steps, up and back, so the sequence lasts 0.3 + 0.6 + 0.3 = 1.2
        // seconds, which is kPieceLife.
        sequence->Append(engine::TweenMoveBy(t, kBob, kStepTime)
                             ->SetEase(engine::Ease::OutQuad)
                             ->SetLoops(2, engine::LoopType::Yoyo));
        sequence->Append(engine::TweenMove(t, targetPosition, kStepTime)->SetEase(engine::Ease::OutQuad));
        // The piece may be gone before the end, destroyed along with its parent, so the callback
        // tests a Ref instead of holding the raw pointer.
        sequence->OnComplete([pieceRef] {
            if (pieceRef) engine::Destroy(pieceRef.Get());
        });
    }
}

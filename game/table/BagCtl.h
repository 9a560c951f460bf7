#pragma once
// A pocket's trigger volume (tag "Bag", layer 8). During a shot a ball that enters it starts its
// pocket drop towards intoPos and the pocket raises MainBallIntoBag or TargetBallIntoBag; a pocket
// closed by a pocket event lets balls through untouched, and a reward stage never takes the cue ball.
// Outside a shot a ball pushed in is hidden at once without events: an object ball is marked potted
// (so it never counts as still in play) and the cue ball is put back at its record's position.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "stages/config/BagType.h"

namespace engine {
class Collider;
}

class BagCtl : public engine::Behaviour {
  public:
    BagType bagType = BagType::LeftTop;
    // Where a dropping ball is moved to (pocket displays stand there too).
    engine::Ref<engine::Transform> intoPos;
    // What the auto-aim aims at for this pocket.
    engine::Ref<engine::Transform> autoAimPointTrans;

    engine::Vector3 GetAutoAimPoint() const;

    void OnTriggerEnter(engine::Collider* other) override;
};

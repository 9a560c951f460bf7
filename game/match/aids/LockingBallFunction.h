#pragma once
// The locking-ball aim aid. Whenever the cue turns (SetPowerDire) and after an undo (RegretBallEnd)
// it re-reads the two guide lines: it locks the object ball that the cue ball's line reaches and,
// when the object ball's line runs through a pocket mouth straight into the pocket, that pocket. At
// the strike the cue takes GetHollowIntoBagDire instead of its own direction while both are locked
// (the controller answers the table's question with it). Along the way it stores the aim point that
// the last-ball camera reads (LineCtl.vector), tells the HUD whether the object ball's line crosses a
// pocket mouth, and on the second three-star stage drives the tutorial's pocket indicators.
//
// The object ball's line is cast against the balls, cushions, pockets and pocket-mouth markers only:
// the slow-motion zones around the pockets would otherwise stand between a mouth and its pocket.
#include <any>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "table/BagCtl.h"
#include "table/balls/TargetBallCtl.h"

class LockingBallFunction : public engine::Behaviour {
  public:
    static constexpr float kCastRadius = 0.5f;
    static constexpr float kCastLength = 100.0f;
    // ShowIntoBagPosition's code that hides the pocket indicators.
    static constexpr int kHideIndicators = 100;

    engine::Ref<TargetBallCtl> lockBallCtl;
    engine::Ref<BagCtl> bagCtl;
    std::vector<engine::RaycastHit> hit;
    engine::RaycastHit hitInfo;

    void Awake() override;
    void OnDestroy() override;

    bool Check() const { return lockBallCtl && bagCtl; }
    // The direction that sends the locked ball into the locked pocket: from the cue ball to the ghost
    // ball one diameter behind the ball, away from the pocket's aim point, flattened (not normalised
    // again). Zero while Check is false.
    engine::Vector3 GetHollowIntoBagDire() const;
    // The pocket-approach code of a cushion marker and a pocket-mouth marker on the object ball's
    // line (1 to 12), or none.
    static std::optional<int> ApproachCode(std::string_view edgeName, std::string_view hintName);

    void Evaluate();

  private:
    void OnEvaluate(const std::any&) { Evaluate(); }
    void HintStep();
};

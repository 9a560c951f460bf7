#pragma once
// A ball's own bonus buffs (the buff-ball aid of three-star stages) and the marker that shows the
// turns left: an animated ring under the ball whose animator integer "turns" follows the buff.
#include <optional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "table/balls/BallBuff.h"
#include "table/balls/BallCtlBase.h"

class BuffBallCtl : public engine::Behaviour {
  public:
    static constexpr const char* kGoldMarker = "Effect/BallBuff/Gold";
    static constexpr const char* kDiamondsMarker = "Effect/BallBuff/Diamonds";
    static constexpr const char* kGoldBurst = "Effect/BallBuff/IntoBagGold";
    static constexpr const char* kDiamondsBurst = "Effect/BallBuff/IntoBagDiamonds";
    // How long an expired marker still shows 0.
    static constexpr float kExpiredShowTime = 2.0f;

    struct BallBuffAnimator {
        BallBuffType Type = BallBuffType::Gold;
        engine::Ref<engine::Animator> Animator;
        void SetSurplus(int n);
    };

    std::vector<BallBuff> BuffList;
    // The marker shown, if any (its animator reads null once the marker is gone).
    std::optional<BallBuffAnimator> BuffAnimator;

    // A copy of the buff joins the list, and the marker is made anew for it.
    void AddBuff(const BallBuff& buff);
    void CreateBuffAnimation(const BallBuff& buff);
    void DeleteBuffAnimation();
    // One turn passes for this ball.
    void ReduceBuff();
    // Empties the list; the marker goes after delay seconds (at once for 0).
    void RemoveAllBuff(float delay);

    // The marker still stands under the ball.
    bool HasMarker() const { return BuffAnimator && BuffAnimator->Animator; }
    engine::GameObject* Marker() const {
        return HasMarker() ? BuffAnimator->Animator->gameObject() : nullptr;
    }
    // The ball carries a diamond buff, or still shows a diamond marker.
    bool IsDiamondBall() const;
};

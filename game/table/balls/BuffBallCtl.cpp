/*
 * Holds a ball's timed buffs and keeps one marker in step with the newest of them. AddBuff appends
 * to the list and rebuilds the marker, ReduceBuff counts every buff down by one turn, and
 * RemoveAllBuff empties the list while the marker may linger. The list and the marker can
 * therefore disagree for a while, which is why IsDiamondBall asks both.
 */
#include "table/balls/BuffBallCtl.h"

#include <algorithm>

#include "engine/res/Resources.h"

void BuffBallCtl::BallBuffAnimator::SetSurplus(int n) {
    if (Animator) Animator->SetInteger("turns", n);
}

void BuffBallCtl::AddBuff(const BallBuff& buff) {
    BuffList.push_back(buff);
    DeleteBuffAnimation();
    CreateBuffAnimation(buff);
}

void BuffBallCtl::CreateBuffAnimation(const BallBuff& buff) {
    const char* path = buff.BuffType == BallBuffType::Diamonds ? kDiamondsMarker : kGoldMarker;
    auto source = engine::Resources::Load<engine::GameObject>(path);
    if (!source) return;
    engine::GameObject* marker = engine::Instantiate(source.get(), transform());
    BallBuffAnimator animator;
    animator.Type = buff.BuffType;
    animator.Animator = marker->GetComponent<engine::Animator>();
    if (!animator.Animator) animator.Animator = marker->AddComponent<engine::Animator>();
    animator.SetSurplus(buff.Surplus);
    BuffAnimator = animator;
}

void BuffBallCtl::DeleteBuffAnimation() {
    if (engine::GameObject* marker = Marker()) engine::Destroy(marker);
    BuffAnimator.reset();
}

void BuffBallCtl::ReduceBuff() {
    std::vector<size_t> spent;
    for (size_t i = 0; i < BuffList.size(); ++i) {
        // A buff added with Surplus 2 shows 1 after the first call and expires on the second.
        if (--BuffList[i].Surplus <= 0) {
            BuffList[i].Surplus = 0;
            spent.push_back(i);
        }
    }
    if (!BuffList.empty()) {
        // The marker belongs to the last buff added, so the last entry sets its number. It has to
        // be read before the spent entries are erased below.
        const int left = BuffList.back().Surplus;
        if (BuffAnimator) BuffAnimator->SetSurplus(left);
        if (left < 1 && HasMarker()) {
            // The marker shows 0 for a moment as it goes.
            engine::GameObject* marker = Marker();
            engine::GameObject* last = engine::Instantiate(marker, marker->transform()->parent());
            if (auto* animator = last->GetComponent<engine::Animator>()) animator->SetInteger("turns", 0);
            engine::Destroy(last, kExpiredShowTime);
            // The copy made above plays out the 0, while HasMarker turns false at once for the
            // original.
            DeleteBuffAnimation();
        }
    }
    // Erased from the back so that the remaining indexes stay valid: for spent entries 0 and 2,
    // entry 2 goes first.
    for (auto it = spent.rbegin(); it != spent.rend(); ++it)
        BuffList.erase(BuffList.begin() + static_cast<std::ptrdiff_t>(*it));
}

void BuffBallCtl::RemoveAllBuff(float delay) {
    BuffList.clear();
    if (delay > 0) {
        // The marker stays for the burst; BuffAnimator reads empty once it is gone.
        if (engine::GameObject* marker = Marker()) engine::Destroy(marker, delay);
    } else {
        DeleteBuffAnimation();
    }
}

bool BuffBallCtl::IsDiamondBall() const {
    if (std::any_of(BuffList.begin(), BuffList.end(),
                    [](const BallBuff& buff) { return buff.BuffType == BallBuffType::Diamonds; }))
        return true;
    return HasMarker() && BuffAnimator->Type == BallBuffType::Diamonds;
}

// A duel's shot ends when the cue ball has fallen off the table without a pocket: it is put back as
// a potted cue ball is.
#include <gtest/gtest.h>

#include "DuelFixture.h"
#include "core/Tools.h"

namespace aitest {
namespace {

TEST_F(DuelTest, ACueBallFallingOffTheTableIsPutBackAndTheShotEnds) {
    StartDuel(1);
    // Past the break, whose ball in hand holds the cue ball.
    Shot(1, {1});
    const int ends = Count(GameEvent::PowerEnd);
    EventMgr::Tigger(GameEvent::Power);
    TouchFirst(2);
    // The aim point far away: a cue ball past it would be put there.
    Game().aimPos = Vector3(1000, 0, 0);
    BallCtlBase* cue = BallNumbered(0);
    cue->rgd->SetConstraints(engine::RigidbodyConstraints::None);
    cue->rgd->SetVelocity(Vector3::zero);
    cue->SetPos(WholeDefine::Point3(Vector3(20, 0, 0)));
    ASSERT_TRUE(RunUntil([&] { return Count(GameEvent::PowerEnd) > ends; }, 10));
    EXPECT_FALSE(cue->Ball()->IntoBag);
    EXPECT_FALSE(Tools::OutTable(cue->transform()->position()));
    EXPECT_NEAR(cue->transform()->position().y, 0, 0.01f);
}

}  // namespace
}  // namespace aitest

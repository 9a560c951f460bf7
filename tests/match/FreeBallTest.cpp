// The free ball in the headless match: the cue ball as a drag handle after a grant, the rules of
// its placement, the record written at the release, and the end of the free ball at the strike.
#include <gtest/gtest.h>

#include "ai/duel/AIDuelLinks.h"
#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "match/aids/FreeBallManager.h"
#include "support/HeadlessMatch.h"

namespace {

using engine::Vector3;
using test::HeadlessMatch;

class FreeBallTest : public HeadlessMatch {
  protected:
    FreeBallTest() {
        PutStages(StageType::Normal,
                  {MakeStage(9611, StageType::Normal, {{0, -8, 0}, {1, 4, 2}, {2, -10, -5}})});
    }
    bool Begin() {
        if (!StartStage(StageType::Normal, 9611)) return false;
        RunSeconds(0.5);
        UserDataMgr::UseFreeBall(true);
        return Manager().IsFreeBall();
    }
    FreeBallManager& Manager() { return *FreeBallManager::Instance(); }
    Vector3 Cue() { return Game().MainBallCtl->transform()->position(); }
};

TEST_F(FreeBallTest, AGrantTurnsTheCueBallIntoAHandleWithItsTipBirdAndCover) {
    ASSERT_TRUE(Begin());
    FreeBallManager& manager = Manager();
    ASSERT_TRUE(manager.component);
    EXPECT_EQ(manager.component->gameObject(), Game().MainBallCtl->gameObject());
    EXPECT_TRUE(manager.bird);
    EXPECT_TRUE(manager.topRightLeftBottomMask && manager.topRightLeftBottomMask->activeSelf());
    // A second grant keeps a single handle.
    UserDataMgr::UseFreeBall(true);
    EXPECT_EQ(Game().MainBallCtl->gameObject()->GetComponents<FreeBall>().size(), 1u);
}

TEST_F(FreeBallTest, DragsStayInTheAreaAndClearOfOtherBallsAndTheReleaseWritesTheRecord) {
    ASSERT_TRUE(Begin());
    struct Case {
        const char* what;
        Vector3 to;
        Vector3 expected;
    };
    const Vector3 kept(-2, 0, 1);
    for (const Case& c : {Case{"inside", kept, kept}, Case{"beyond the right end", {20, 0, 0}, {14.4f, 0, 0}},
                          // Back along the line to the centre until the ball (radius 0.5) meets the area: its
                          // centre at z 7.3, the border point under it.
                          Case{"beyond the top", {-10, 0, 9}, {-10 * 7.3f / 9, 0, 6.8f}},
                          Case{"onto another ball", {4.2f, 0, 2.1f}, {-10 * 7.3f / 9, 0, 6.8f}}}) {
        const int downs = Count(GameEvent::FreeBallTouchDown), ups = Count(GameEvent::FreeBallTouchUp);
        ASSERT_TRUE(DragFreeBall(c.to)) << c.what;
        const Vector3 at = Cue();
        EXPECT_NEAR(at.x, c.expected.x, 0.011f) << c.what;
        EXPECT_NEAR(at.z, c.expected.z, 0.011f) << c.what;
        const auto& record = Game().MainBallCtl->Ball()->Point;
        EXPECT_NEAR(record.X(), at.x, 1e-5f) << c.what << ": the record follows the release";
        EXPECT_NEAR(record.Z(), at.z, 1e-5f) << c.what;
        EXPECT_EQ(Count(GameEvent::FreeBallTouchDown), downs + 1);
        EXPECT_EQ(Count(GameEvent::FreeBallTouchUp), ups + 1);
        EXPECT_TRUE(Game().cueCtl->gameObject()->activeSelf()) << "the cue is back after the release";
    }
    EXPECT_GE(Count(GameEvent::DragFreeBall), 4);
}

TEST_F(FreeBallTest, TheStrikeEndsTheFreeBallButNotInAReplayAndAnUndoReturnsToThePlacement) {
    ASSERT_TRUE(Begin());
    Game().VideoPlaying = true;
    Regret();
    EXPECT_TRUE(Manager().IsFreeBall()) << "during a replay the free ball stays on";
    Game().VideoPlaying = false;

    const Vector3 placed(-6, 0, -3);
    ASSERT_TRUE(DragFreeBall(placed));
    Shoot({0, 0, 1}, 20);
    EXPECT_FALSE(Manager().IsFreeBall());
    EXPECT_FALSE(Manager().component);
    EXPECT_FALSE(Manager().topRightLeftBottomMask->activeSelf());
    ASSERT_TRUE(WaitFor(GameEvent::Start));
    Regret();
    ASSERT_TRUE(WaitFor(GameEvent::RegretBallEnd, 1.1));
    EXPECT_NEAR(Cue().x, placed.x, 1e-4f) << "the turn began where the ball was placed";
    EXPECT_NEAR(Cue().z, placed.z, 1e-4f);
}

TEST_F(FreeBallTest, ADuelsRefereeMayPlaceTheCueBallItself) {
    ASSERT_TRUE(Begin());
    EXPECT_FALSE(Manager().PlaceCueBall({4.3f, 0, 2})) << "on another ball";
    EXPECT_TRUE(Manager().PlaceCueBall({30, 0, -1}));
    EXPECT_NEAR(Cue().x, 14.4f, 1e-5f);
    EXPECT_NEAR(Game().MainBallCtl->Ball()->Point.X(), 14.4f, 1e-5f);

    // The duel's referee names the side in hand: the computer's ball is no handle for the player.
    ASSERT_TRUE(AIDuelLinks::ballInHand);
    AIDuelLinks::ballInHand(true);
    EXPECT_TRUE(Manager().component);
    AIDuelLinks::ballInHand(false);
    EXPECT_FALSE(Manager().component);
    EXPECT_TRUE(Manager().IsFreeBall()) << "until the strike";
}

}  // namespace

// The locking-ball aid in the headless match: the lock of ball and pocket from the guide lines, the
// corrected strike, the duel's other side, and the tutorial's pocket indicators.
#include <gtest/gtest.h>

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "match/aids/CorrectCtl.h"
#include "match/aids/LockingBallFunction.h"
#include "support/HeadlessMatch.h"
#include "table/TableCtl.h"

namespace {

using engine::Vector3;
using test::HeadlessMatch;

// Turns the cue towards a known pot and checks what the locking aid makes of the guide lines. Aim
// sets the direction, the aid then updates its locked ball and pocket and raises hint events, and
// Shoot shows whether the strike direction was corrected. Events are counted before and after an
// aim, so each check covers that aim alone. A stage must be running before Aid or Aim is used; the
// pocket indicator tables are checked without a match.
class LockingBallTest : public HeadlessMatch {
  protected:
    LockingBallTest() {
        PutStages(
            StageType::Normal,
            {MakeStage(9621, StageType::Normal,
                       {{0, kPotCueSpot.x, kPotCueSpot.z}, {1, kPotBall.x, kPotBall.z}, {2, -10, -5}})});
    }
    LockingBallFunction& Aid() { return *Game().GetComponent<LockingBallFunction>(); }
    // This turns the cue without striking, so events counted right after it come from the
    // evaluation of the aim.
    void Aim(const Vector3& direction) { Game().cueCtl->SetPowDire(direction.normalized(), true); }
    BagCtl* Pocket(BagType type) {
        for (const auto& bag : Game().TableCtl->bags)
            if (bag && bag->bagType == type) return bag.Get();
        // Null means the table has no pocket of that type.
        return nullptr;
    }
    // The turn is about the vertical axis, so a flat direction stays flat and keeps its length.
    static Vector3 Turned(const Vector3& v, float degrees) {
        return engine::Quaternion::AngleAxis(degrees, Vector3::up) * v;
    }
};

TEST_F(LockingBallTest, AnAimNearlyOnThePocketLineIsCorrectedOntoTheGhostBallAtTheStrike) {
    ASSERT_TRUE(StartStage(StageType::Normal, 9621));
    RunSeconds(0.5);
    // An error of 1.5 degrees is small enough for the lock to hold, yet well above the 0.1 degrees
    // used below to prove that the aim was changed.
    const Vector3 offLine = Turned(kPotAim, 1.5f);
    const int hints = Count(GameEvent::CollisionEdgePosition);
    Aim(offLine);
    LockingBallFunction& aid = Aid();
    ASSERT_TRUE(aid.Check());
    EXPECT_EQ(aid.lockBallCtl->Ball()->Number, 1);
    EXPECT_EQ(aid.bagCtl.Get(), Pocket(BagType::RightTop));
    EXPECT_TRUE(aid.hit.empty()) << "emptied after each evaluation";
    EXPECT_EQ(Count(GameEvent::CollisionEdgePosition), hints + 1);
    bool crossesMouth = false;
    // Later entries overwrite earlier ones, so the payload kept is that of the latest hint, which
    // this aim raised.
    for (const Entry& e : Timeline())
        if (e.event == GameEvent::CollisionEdgePosition) crossesMouth = std::any_cast<bool>(e.payload);
    EXPECT_TRUE(crossesMouth) << "the object ball's line crosses the pocket mouth";

    // ghost = b + norm(b - a), from the cue ball, flattened.
    const Vector3 a = Pocket(BagType::RightTop)->GetAutoAimPoint();
    const Vector3 b = aid.lockBallCtl->transform()->position();
    // This is where the cue ball's centre is at contact: one unit, twice the ball radius of 0.5,
    // behind the object ball as seen from the pocket. With the pocket point at (3, 0, 4) and the
    // ball at the origin, the ghost is at (-0.6, 0, -0.8).
    const Vector3 ghost = b + (b - a).normalized();
    // The vector is normalized first and flattened afterwards, and not normalized again. The other
    // order would give a slightly different x and z whenever the heights differ, which the
    // tolerance of 1e-6 could expose.
    Vector3 expected = (ghost - Game().MainBallCtl->transform()->position()).normalized();
    expected.y = 0;
    Shoot(offLine, 45);
    const Vector3 struck = Game().cueCtl->PowDire;
    EXPECT_NEAR(struck.x, expected.x, 1e-6f);
    EXPECT_NEAR(struck.y, 0, 1e-6f);
    EXPECT_NEAR(struck.z, expected.z, 1e-6f);
    EXPECT_GT(Vector3::Angle(struck, offLine), 0.1f) << "the aim was changed";
    ASSERT_TRUE(WaitFor(GameEvent::PowerEnd));
    EXPECT_EQ(Count(GameEvent::TargetBallIntoBag), 1);
}

TEST_F(LockingBallTest, NoObjectBallLineClearsTheLockAndAnUncorrectedAimStrikesAsAimed) {
    ASSERT_TRUE(StartStage(StageType::Normal, 9621));
    RunSeconds(0.5);
    // A lock is made first, so that the empty aim below has something to clear.
    Aim(kPotAim);
    ASSERT_TRUE(Aid().Check());
    const int edges = Count(GameEvent::CollisionEdgePosition);
    Aim({0, 0, -1});
    EXPECT_FALSE(Aid().lockBallCtl);
    EXPECT_FALSE(Aid().Check());
    EXPECT_EQ(Aid().GetHollowIntoBagDire(), Vector3::zero);
    EXPECT_EQ(Count(GameEvent::CollisionEdgePosition), edges) << "nothing is raised";
    // With correction off the lock is still found, but the strike must keep the direction that was
    // aimed.
    Game().isAimCorrecting = false;
    Aim(Turned(kPotAim, 1.5f));
    ASSERT_TRUE(Aid().Check());
    Shoot(Turned(kPotAim, 1.5f), 20);
    EXPECT_LT(Vector3::Angle(Game().cueCtl->PowDire, Turned(kPotAim, 1.5f)), 1e-3f);
}

TEST_F(LockingBallTest, OnTheAIsTurnOfADuelOnlyTheCushionHintIsRaised) {
    PutStages(StageType::AI, {MakeStage(9622, StageType::AI,
                                        {{0, kPotCueSpot.x, kPotCueSpot.z}, {1, kPotBall.x, kPotBall.z}})});
    ASSERT_TRUE(StartStage(StageType::AI, 9622));
    RunSeconds(0.5);
    // The turn is handed over before the aim, because the aid looks at whose turn it is while
    // evaluating. Only the cushion hint may then be raised: no pocket code, no pocket choice and
    // no locked pocket.
    UserDataMgr::PlayerData()->IsTurnPlayerHit = false;
    const int hints = Count(GameEvent::CollisionEdgePosition), codes = Count(GameEvent::ShowIntoBagPosition),
              bags = Count(GameEvent::SetIntoBag);
    Aim(kPotAim);
    EXPECT_EQ(Count(GameEvent::CollisionEdgePosition), hints + 1);
    EXPECT_EQ(Count(GameEvent::ShowIntoBagPosition), codes);
    EXPECT_EQ(Count(GameEvent::SetIntoBag), bags);
    EXPECT_FALSE(Aid().bagCtl);
    EXPECT_TRUE(Aid().hit.empty());
}

// These are static functions, so no fixture or stage is needed. Between them the six pockets use
// each code from 1 to 12 once, and every pocket is tried with all twelve.
TEST(PocketIndicators, EachPocketAnswersItsTwoCodesAndTheApproachTableNamesThem) {
    struct Case {
        CrrectType type;
        int first;
        int second;
    };
    for (const Case& c : {Case{CrrectType::LeftTop, 2, 1}, Case{CrrectType::Top, 12, 11},
                          Case{CrrectType::RightTop, 9, 10}, Case{CrrectType::LeftBottom, 3, 4},
                          Case{CrrectType::Bottom, 5, 6}, Case{CrrectType::RightBottom, 8, 7}}) {
        for (int code = 1; code <= 12; ++code) {
            const auto shown = CorrectCtl::Shown(c.type, code);
            // A first code gives 0 and a second gives 1, while any other gives no value. An answer
            // of 0 is therefore different from no answer, and the last branch tests for presence,
            // not for zero.
            if (code == c.first) {
                EXPECT_EQ(shown, 0) << code;
            } else if (code == c.second) {
                EXPECT_EQ(shown, 1) << code;
            } else {
                EXPECT_FALSE(shown) << static_cast<int>(c.type) << " answers " << code;
            }
        }
    }
    // The pairs give 2, 12 and 9, which are the first codes of LeftTop, Top and RightTop in the
    // table above. A pair naming the same place twice has no code.
    EXPECT_EQ(LockingBallFunction::ApproachCode("Left", "LeftTop"), 2);
    EXPECT_EQ(LockingBallFunction::ApproachCode("LeftTop", "Top"), 12);
    EXPECT_EQ(LockingBallFunction::ApproachCode("Right", "RightTop"), 9);
    EXPECT_FALSE(LockingBallFunction::ApproachCode("Top", "Top"));
}

}  // namespace

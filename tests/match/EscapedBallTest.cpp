// A ball that leaves the table without a pocket, resting off the playing area or falling away,
// does not hold the shot open: the cue ball is taken as potted and put back with a free ball, an
// object ball goes back to where it stood before the shot.
#include <gtest/gtest.h>

#include <string>

#include "core/Tools.h"
#include "data/config/LocalData_Ball.h"
#include "match/aids/FreeBallManager.h"
#include "support/HeadlessMatch.h"
#include "support/LogCapture.h"
#include "table/TableLayers.h"

namespace {

using engine::Vector3;
using test::HeadlessMatch;

constexpr float kSoft = 20;
const Vector3 kAway(-1, 0, 0);
const Vector3 kObjectSpot(-10, 0, -5);

struct EscapeCase {
    const char* name;
    int number;
    Vector3 to;
    bool falls;  // free to fall, else held at the table's height
};

const EscapeCase kCases[] = {
    {"CueBallRestingBeyondTheRail", 0, {17.6f, 0, 4.9f}, false},
    {"CueBallFallingAway", 0, {20, 0, 0}, true},
    {"ObjectBallRestingBeyondTheRail", 2, {-3, 0, 10.5f}, false},
    {"ObjectBallFallingAway", 2, {0, 0, -12}, true},
};

class EscapedBallTest : public HeadlessMatch, public ::testing::WithParamInterface<EscapeCase> {
  protected:
    EscapedBallTest() {
        PutStages(StageType::Normal, {MakeStage(9001, StageType::Normal,
                                                {{0, kPotCueSpot.x, kPotCueSpot.z},
                                                 {1, kPotBall.x, kPotBall.z},
                                                 {2, kObjectSpot.x, kObjectSpot.z}})});
    }
};

TEST_P(EscapedBallTest, TheShotEndsWithTheBallBack) {
    const EscapeCase& c = GetParam();
    ASSERT_TRUE(StartStage(StageType::Normal, 9001));
    RunSeconds(0.5);
    test::LogCapture log;
    Shoot(kAway, kSoft);
    BallCtlBase* ball = BallNumbered(c.number);
    ASSERT_NE(ball, nullptr);
    if (c.falls) ball->rgd->SetConstraints(engine::RigidbodyConstraints::None);
    ball->rgd->SetVelocity(Vector3::zero);
    ball->SetPos(WholeDefine::Point3(c.to));

    ASSERT_TRUE(WaitFor(GameEvent::PowerEnd, 20)) << "the shot never ended";
    EXPECT_TRUE(log.Contains(ball->gameObject()->name() + ": left the table"));
    EXPECT_FALSE(ball->Ball()->IntoBag);
    const Vector3 at = ball->transform()->position();
    EXPECT_NEAR(at.y, 0, 0.01f);
    if (c.number == 0) {
        const Vector3 reset = LocalData_Ball::Instance().GetMainBallResetPos();
        EXPECT_LT(Vector3::Distance(at, reset), 0.01f) << at.x << ", " << at.z;
        EXPECT_TRUE(FreeBallManager::Instance()->IsFreeBall());
    } else {
        EXPECT_LT(Vector3::Distance(at, kObjectSpot), 0.01f) << at.x << ", " << at.z;
        EXPECT_EQ(ball->gameObject()->layer(), TableLayers::Ball);
    }
    // The next shot is taken.
    const int strikes = Count(GameEvent::Power);
    Shoot(kAway, kSoft);
    EXPECT_EQ(Count(GameEvent::Power), strikes + 1);
}

INSTANTIATE_TEST_SUITE_P(Escapes, EscapedBallTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

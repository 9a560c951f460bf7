// The table keeps its balls at the hardest strikes a cue gives: struck straight into any cushion or
// pocket, the cue ball comes to rest on the cloth or potted on the collector, never outside the table.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "core/Tools.h"
#include "support/TableFixture.h"
#include "table/cue/CueCtl.h"

namespace {

using engine::Vector3;

struct StrikeCase {
    const char* name;
    Vector3 towards;  // a point beyond the cushion or in the pocket, on the table plane
    bool potted;      // straight at a pocket
};

// The strongest cue at full power, without and with the power prop.
constexpr float kTopCuePower = 100;
const float kTopSpeeds[] = {
    CueCtl::StrikeForce(Vector3::forward, 1, kTopCuePower).magnitude(),
    CueCtl::StrikeForce(Vector3::forward, 1, kTopCuePower* CueCtl::kPowerPropFactor).magnitude()};

const StrikeCase kCases[] = {
    {"RightCushion", {20, 0, 0}, false},      {"LeftCushion", {-20, 0, 0}, false},
    {"TopCushion", {7, 0, 20}, false},        {"BottomCushion", {-7, 0, -20}, false},
    {"RightTopPocket", {15, 0, 7.45f}, true}, {"TopPocket", {0, 0, 8}, true},
    {"LeftTopPocket", {-15, 0, 7.45f}, true}, {"LeftBottomPocket", {-15, 0, -7.45f}, true},
    {"BottomPocket", {0, 0, -8}, true},       {"RightBottomPocket", {15, 0, -7.45f}, true},
};

class TableContainmentTest : public test::TableTest,
                             public ::testing::WithParamInterface<std::tuple<StrikeCase, float>> {};

TEST_P(TableContainmentTest, AFullPowerStrikeLeavesTheCueBallOnTheTableOrInTheCollector) {
    const auto& [strike, speed] = GetParam();
    // The cue ball in the middle, a lone object ball out of every path.
    ASSERT_TRUE(BuildStage(MakeStage({{0, 0, 0}, {3, -5, -5}})));
    BallCtlBase* cue = game->MainBallCtl.Get();
    Shoot(strike.towards.normalized() * speed);
    ASSERT_GT(RunUntilRest(), 0) << "still moving";

    const Vector3 at = cue->transform()->position();
    const std::string where =
        std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z);
    // Straight at a pocket it drops; off a cushion it may find one after a few rails.
    if (strike.potted) {
        EXPECT_TRUE(cue->Ball()->IntoBag) << where;
    }
    if (cue->Ball()->IntoBag) {
        // On the collector's floor, inside its walls.
        EXPECT_NEAR(at.y, -2, 0.1f) << where;
        EXPECT_LT(std::abs(at.x), 17) << where;
        EXPECT_LT(std::abs(at.z), 10) << where;
    } else {
        EXPECT_FALSE(Tools::OutTable(at)) << where;
        EXPECT_NEAR(at.y, 0, 0.05f) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Strikes, TableContainmentTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(kTopSpeeds)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == kTopSpeeds[0] ? "Plain" : "PowerProp");
                         });

}  // namespace

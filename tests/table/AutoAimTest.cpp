// The auto-aim of the first nodes: a pocket line on the ball when one passes every test, else the
// ball's centre.
#include <gtest/gtest.h>

#include <vector>

#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "table/BagCtl.h"
#include "table/TableCtl.h"
#include "table/cue/CueCtl.h"

namespace {

using engine::Vector3;

class AutoAimTest : public test::TableTest {
  protected:
    void Layout(std::vector<test::BallSpec> balls) {
        ASSERT_TRUE(BuildStage(MakeStage(balls)));
        BuildCue();
        game->cueCtl->Show();
        game->cueCtl->SetPowDire({0, 0, 1}, false);
    }
    // The aim that pots `ball` at the pocket whose aim point is a: towards the ghost position.
    Vector3 LineVia(const Vector3& a, BallCtlBase* ball) const {
        const Vector3 t = ball->transform()->position();
        const Vector3 ghost = t + (t - a).normalized();
        Vector3 d = (ghost - game->MainBallCtl->transform()->position()).normalized();
        d.y = 0;
        return d;
    }
    Vector3 Centre(BallCtlBase* ball) const {
        Vector3 d = (ball->transform()->position() - game->MainBallCtl->transform()->position()).normalized();
        d.y = 0;
        return d;
    }
    BagCtl* Bag(BagType type) const { return game->TableCtl->GetBag(type); }
    Vector3 Aim() const { return game->cueCtl->PowDire; }
};

TEST_F(AutoAimTest, TheFirstPocketInTheListThatGivesALineWins) {
    Layout({{0, -5, 0}, {1, 11, 4}});
    BallCtlBase* ball = BallNumber(1);
    const Vector3 rightTop = Bag(BagType::RightTop)->GetAutoAimPoint();
    test::LogCapture log;
    game->AutoAim(ball);
    EXPECT_LT(Vector3::Distance(Aim(), LineVia(rightTop, ball)), 1e-4f);
    EXPECT_TRUE(log.Contains("自动瞄准"));
    // The ghost ball of the aim line stands where the cue ball meets the ball to pot it.
    const Vector3 ghost =
        ball->transform()->position() + (ball->transform()->position() - rightTop).normalized();
    EXPECT_LT(Vector3::Distance(game->aimLineCtl->aimSphere->transform()->position(), ghost), 0.02f);

    // A later pocket that also gives a line (its aim point moved beside the ball) does not win...
    Bag(BagType::LeftBottom)->autoAimPointTrans->SetPosition({14, 0, 1.5f});
    game->cueCtl->SetPowDire({0, 0, 1}, false);
    game->AutoAim(ball);
    EXPECT_LT(Vector3::Distance(Aim(), LineVia(rightTop, ball)), 1e-4f);
    // ... until the earlier one fails.
    Bag(BagType::RightTop)->autoAimPointTrans->SetPosition({-14, 0, 7});
    game->AutoAim(ball);
    EXPECT_LT(Vector3::Distance(Aim(), LineVia({14, 0, 1.5f}, ball)), 1e-4f);
}

TEST_F(AutoAimTest, WithoutAPocketLineItAimsAtTheBallsCentre) {
    struct Case {
        const char* name;
        std::vector<test::BallSpec> balls;
    };
    const std::vector<Case> cases = {
        {"farther than 10 from every aim point", {{0, -12, 0.5f}, {1, -7, 0}}},
        {"7 from an aim point: the pocket's cast does not reach it", {{0, -5, 0}, {1, 10.4f, 1.45f}}},
        {"another ball between the cue ball and the ghost position",
         {{0, -5, 0}, {1, 11, 4}, {2, 2.6f, 1.7f}}},
        {"a cut of 90 degrees or less", {{0, 13, 2}, {1, 11, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout(c.balls);
        BallCtlBase* ball = BallNumber(1);
        test::LogCapture log;
        EXPECT_FALSE(game->AutoAimSelectBallBag(ball));
        EXPECT_EQ(Aim(), Vector3(0, 0, 1)) << "a failed search changes nothing";
        game->AutoAim(ball);
        EXPECT_LT(Vector3::Distance(Aim(), Centre(ball)), 1e-4f);
        EXPECT_TRUE(log.Contains("瞄准中心"));
        game->TableCtl->Hide();
        Frame(kStep);
        for (engine::Transform* t : {game->ballContainer.Get(), game->ballFollowContainer.Get()})
            while (t->childCount() > 0)
                engine::DestroyImmediate(t->GetChild(0)->gameObject());
        for (engine::Component* part : std::vector<engine::Component*>{
                 game->cueCtl.Get(), game->aimLineCtl.Get(), game->targetBallLineCtl.Get(), tangentLine})
            engine::DestroyImmediate(part->gameObject());
    }
}

TEST_F(AutoAimTest, WithoutAnArgumentItTriesTheBallsAndWithNoneAimsBack) {
    Layout({{0, -5, 0}, {1, 11, 4}});
    game->AutoAim();
    EXPECT_LT(Vector3::Distance(Aim(), LineVia(Bag(BagType::RightTop)->GetAutoAimPoint(), BallNumber(1))),
              1e-4f);
    game->AllBallCtlList.resize(1);
    game->AutoAim();
    EXPECT_EQ(Aim(), Vector3(0, 0, -1));
}

}  // namespace

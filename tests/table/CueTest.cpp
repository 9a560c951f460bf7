// The cue: the strike's force and contact point, the hit point, the pose, the pull-back, the first
// cue model's delay, and shots that replay bit for bit.
#include <gtest/gtest.h>

#include <vector>

#include "core/EventMgr.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/res/Resources.h"
#include "script/LuaTools.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "table/TableLayers.h"
#include "table/cue/CueCtl.h"
#include "table/cue/CueStats.h"
#include "ui/AudioMgr.h"

namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

class CueTest : public test::TableTest {
  protected:
    CueTest() {
        EXPECT_TRUE(BuildStage(MakeStage({{0, -8, 0}, {1, 6, 4}, {2, 6, -4}})));
        BuildCue();
        cue = game->cueCtl.Get();
        cue->Show();
        cue->SetPowDire({1, 0, 0}, false);
    }
    // The cue ball's velocities after the physics step that takes a strike.
    void StepStrike() { Frame(kStep); }
    static size_t Played(const std::string& clip) {
        return engine::AudioSystem::Current().silent()->Find(engine::AudioEventKind::Play, clip).size();
    }

    CueCtl* cue = nullptr;
};

TEST_F(CueTest, TheForceFollowsTheSliderTheCuesPowerAndThePowerProp) {
    const float p = CueStats::Power(1);
    ASSERT_EQ(p, 30);  // cue 1, equipped in a fresh wallet
    EXPECT_EQ(cue->cuePower, p);
    struct Case {
        float slider;
        float fraction;
    };
    for (const Case& c : std::vector<Case>{{37.9f, 0.37f}, {100, 1}, {0.99f, 0}, {50, 0.5f}})
        EXPECT_FLOAT_EQ(CueCtl::PowerFraction(c.slider), c.fraction) << c.slider;
    EXPECT_FLOAT_EQ(CueCtl::StrikeForce({1, 0, 0}, 0.37f, 30).x, 0.37f * 13 * 1.05f * 1.3f);

    // The strike: every ball stops, then the cue ball alone takes the impulse.
    BallNumber(1)->rgd->SetVelocity({3, 0, 0});
    cue->Power(game->MainBallCtl->rgd.Get(), 37.9f, false);
    EXPECT_EQ(BallNumber(1)->rgd->velocity(), Vector3::zero);
    EXPECT_EQ(game->MainBallCtl->rgd->velocity(), Vector3::zero);
    StepStrike();
    const float expected = 0.37f * 13 * 1.05f * (30.0f / 100 + 1);
    EXPECT_NEAR(game->MainBallCtl->rgd->velocity().x, expected, expected * 0.01f);
    EXPECT_EQ(BallNumber(1)->rgd->velocity(), Vector3::zero);

    // With the power prop the cue's power counts five times.
    UserDataMgr::PlayerData()->IsUsePowerProp = true;
    cue->Power(game->MainBallCtl->rgd.Get(), 37.9f, false);
    StepStrike();
    const float prop = 0.37f * 13 * 1.05f * (150.0f / 100 + 1);
    EXPECT_NEAR(game->MainBallCtl->rgd->velocity().x, prop, prop * 0.01f);
}

TEST_F(CueTest, ARewardStageStrikesAtFullPowerAndABallOnLayerZeroKeepsItsMotion) {
    game->Stage->Type = StageType::RewardStage;
    BallNumber(2)->gameObject()->SetLayer(TableLayers::Default);
    BallNumber(2)->rgd->SetVelocity({0, 0, 2});
    cue->Power(game->MainBallCtl->rgd.Get(), 20, false);
    StepStrike();
    const float full = 13 * 1.05f * 1.3f;
    EXPECT_NEAR(game->MainBallCtl->rgd->velocity().x, full, full * 0.01f);
    EXPECT_GT(BallNumber(2)->rgd->velocity().z, 1.9f);
}

TEST_F(CueTest, TheContactPointFollowsTheHitPointWithItsDeadZone) {
    struct Case {
        Vector2 given, kept;
    };
    for (const Case& c : std::vector<Case>{
             {{0.05f, -0.05f}, {0, 0}}, {{0.051f, -0.3f}, {0.051f, -0.3f}}, {{-0.5f, 0.04f}, {-0.5f, 0}}}) {
        cue->SetPoint(c.given.x, c.given.y);
        EXPECT_EQ(cue->HitPoint, c.kept);
    }
    // Side = PowDire turned 90 degrees about up: the shot's right-hand side.
    EXPECT_LT(Vector3::Distance(CueCtl::Side({0, 0, 1}), {1, 0, 0}), 1e-5f);
    EXPECT_LT(Vector3::Distance(CueCtl::Side({1, 0, 0}), {0, 0, -1}), 1e-5f);

    // Top spin: struck 0.4 above the centre (y 0.5 x 0.8), the ball spins forward about -z.
    cue->SetPoint(0, 0.5f);
    cue->Power(game->MainBallCtl->rgd.Get(), 50, false);
    StepStrike();
    const Vector3 w = game->MainBallCtl->rgd->angularVelocity();
    const float force = 0.5f * 13 * 1.05f * 1.3f;
    // Angular impulse (0, 0.4, 0) x (F, 0, 0) over the inertia of a solid ball (2/5 m r^2 = 0.1).
    EXPECT_NEAR(w.z, -0.4f * force / 0.1f, 0.05f * 0.4f * force / 0.1f);
    EXPECT_NEAR(w.x, 0, 1e-3f);

    // The plain strike takes its hit point unscaled and no cue bonus.
    cue->SetPoint(0, 0);
    cue->Power(game->MainBallCtl->rgd.Get(), 50, Vector2(0.3f, 0));
    StepStrike();
    const float plain = 0.5f * 13;
    EXPECT_NEAR(game->MainBallCtl->rgd->velocity().x, plain, plain * 0.01f);
    EXPECT_GT(std::abs(game->MainBallCtl->rgd->angularVelocity().y), 1);
}

TEST_F(CueTest, TheStrikeSetsTheAimPointAndPlaysItsSoundOnlyInTheActiveState) {
    engine::GameObject::Create("AudioMgr")->AddComponent<AudioMgr>();
    cue->Power(game->MainBallCtl->rgd.Get(), 37.9f, false);
    // Nothing stands between the cue ball and the right cushion: the ghost ball, and with it the
    // aim point, is the cue ball's centre against that cushion.
    EXPECT_EQ(game->aimPos, game->aimLineCtl->aimSphere->transform()->position());
    EXPECT_NEAR(game->aimPos.x, 14.94f - 0.5f, 0.01f);
    EXPECT_EQ(Played("hit_03"), 0u);
    game->GameState = GameState::Active;
    cue->Power(game->MainBallCtl->rgd.Get(), 37.9f, false);
    EXPECT_EQ(Played("hit_03"), 1u);
    cue->Power(game->MainBallCtl->rgd.Get(), 100, false);
    EXPECT_EQ(Played("hit_08"), 1u);

    // Without a stage nothing is struck.
    game->Stage = nullptr;
    test::LogCapture log;
    cue->Power(game->MainBallCtl->rgd.Get(), 80, false);
    EXPECT_TRUE(log.Contains("当前关卡信息为空！！！"));
    EXPECT_EQ(Played("hit_07"), 0u);
}

TEST_F(CueTest, TheCueStandsBehindTheBallTurnedToTheAimAndPullsBackWithTheSlider) {
    struct Case {
        Vector3 dire;
        float yaw;
    };
    for (const Case& c :
         std::vector<Case>{{{0, 0, 1}, 180}, {{0, 0, -1}, 0}, {{1, 0, 0}, 270}, {{-1, 0, 0}, 90}}) {
        cue->SetPowDire(c.dire, false);
        EXPECT_LT(Quaternion::Angle(cue->transform()->rotation(), Quaternion::Euler(-10, c.yaw, 0)), 0.01f)
            << c.dire.x << " " << c.dire.z;
        EXPECT_EQ(cue->transform()->position(), game->MainBallCtl->transform()->position());
    }
    ASSERT_TRUE(cue->cueTransform);
    EXPECT_EQ(cue->cueTransform->localPosition(), Vector3(0, 0, 1));
    EventMgr::Tigger(GameEvent::DragPowSlot, 44.0f);
    EXPECT_EQ(cue->cueTransform->localPosition(), Vector3(0, 0, 3));
    // Hidden for the shot, the model returns to its rest.
    cue->Hide();
    EXPECT_EQ(cue->cueTransform->localPosition(), Vector3(0, 0, 1));
}

TEST_F(CueTest, TheFirstCueModelOfAStageAppearsAfterOnePointEightSeconds) {
    cue->Hide();
    LocalData_Cue::Instance().isStartGame = true;
    cue->Show();
    EXPECT_FALSE(cue->Player_Cue);
    Run(1.7);
    EXPECT_FALSE(cue->Player_Cue);
    Run(0.2);
    ASSERT_TRUE(cue->Player_Cue);
    EXPECT_EQ(cue->Player_Cue->name(), "Cue_1(Clone)");
    // The first shot ends the wait for the rest of the stage.
    EventMgr::Tigger(GameEvent::Power);
    cue->Hide();
    LuaTools::Instance().SetEquipCue(3);
    cue->Show();
    ASSERT_TRUE(cue->Player_Cue);
    EXPECT_EQ(cue->Player_Cue->name(), "Cue_3(Clone)");
    EXPECT_EQ(cue->cuePower, CueStats::Power(3));
}

TEST_F(CueTest, TheSameCueShownAgainKeepsItsModelBackAtRest) {
    engine::GameObject* model = cue->Player_Cue.Get();
    ASSERT_TRUE(model);
    EventMgr::Tigger(GameEvent::DragPowSlot, 44.0f);
    cue->cueTransform->SetLocalRotation(Quaternion::Euler(0, 30, 0));  // as a swap of cues leaves it
    model->SetActive(false);
    cue->Hide();
    cue->Show();
    EXPECT_EQ(cue->Player_Cue.Get(), model);
    EXPECT_EQ(cue->cueTransform.Get(), model->transform());
    EXPECT_EQ(model->transform()->localPosition(), CueCtl::kRestPosition);
    EXPECT_EQ(model->transform()->localRotation(), Quaternion::identity);
    EXPECT_TRUE(model->activeSelf());
    // Another cue equipped meanwhile is made anew.
    cue->Hide();
    LuaTools::Instance().SetEquipCue(3);
    cue->Show();
    ASSERT_TRUE(cue->Player_Cue);
    EXPECT_EQ(cue->Player_Cue->name(), "Cue_3(Clone)");
}

// The same stage, aim, power and hit point in a fresh engine give the same paths, bit for bit.
std::vector<Vector3> PlayShot() {
    struct Shot : test::TableTest {
        void TestBody() override {}
        std::vector<Vector3> Play() {
            auto stage = MakeStage({{0, -10, 1}, {1, -2, 0}, {2, 0, 1.2f}, {3, 3, -2}, {9, 8, 4}});
            AddObstacle(*stage, ObstacleType::Cube, 5, 0);
            EXPECT_TRUE(BuildStage(stage));
            BuildCue();
            game->cueCtl->Show();
            game->cueCtl->SetPowDire(Vector3(1, 0, -0.05f).normalized(), false);
            game->cueCtl->SetPoint(0.2f, -0.3f);
            game->cueCtl->Power(game->MainBallCtl->rgd.Get(), 83.5f, false);
            EventMgr::Tigger(GameEvent::Power);
            game->GameState = GameState::Active;
            std::vector<Vector3> path;
            for (int i = 0; i < 300; ++i) {
                Frame(kStep);
                for (const auto& ball : game->AllBallCtlList)
                    path.push_back(ball->transform()->position());
            }
            return path;
        }
    };
    Shot shot;
    return shot.Play();
}

TEST(CueShot, TheSameShotGivesBitIdenticalPaths) {
    const std::vector<Vector3> first = PlayShot();
    const std::vector<Vector3> second = PlayShot();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i].x, second[i].x) << i;
        ASSERT_EQ(first[i].z, second[i].z) << i;
    }
    EXPECT_NE(first.front(), first.back());
}

TEST_F(CueTest, EveryCueOfTheCueTableHasItsModel) {
    ASSERT_GE(LocalData_Cue::Instance().CueDict.size(), 16u);
    for (const auto& [id, row] : LocalData_Cue::Instance().CueDict)
        EXPECT_NE(engine::Resources::Load<engine::GameObject>(CueCtl::kCueFolder + std::to_string(id)),
                  nullptr)
            << "cue " << id;
}

}  // namespace

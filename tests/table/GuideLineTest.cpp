// The guide lines: the aim line with its ghost ball and reflected segment, the object-ball line and
// its length, the tangent line, the looks of the aim line and the pocket hint.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/EventMgr.h"
#include "data/config/LocalData_CueInfo.h"
#include "script/LuaTools.h"
#include "support/TableFixture.h"
#include "table/cue/CueCtl.h"
#include "table/cue/LineTextures.h"
#include "table/lines/LineCtl.h"
#include "table/lines/LineLooks.h"
#include "table/lines/MainBallLineCtl.h"
#include "table/lines/TargetBallineCtl.h"

namespace {

using engine::Color;
using engine::Vector3;

class GuideLineTest : public test::TableTest {
  protected:
    // The cue ball, and the balls given, with the cue shown and aimed along dire.
    void Aim(std::vector<test::BallSpec> balls, const Vector3& dire, int stageID = 7) {
        auto stage = MakeStage(balls);
        stage->StageID = stageID;
        ASSERT_TRUE(BuildStage(stage));
        BuildCue();
        cue = game->cueCtl.Get();
        aim = game->aimLineCtl.Get();
        target = game->targetBallLineCtl.Get();
        EventMgr::Add(GameEvent::CueHitLineChange, {this, "hit"}, [this](const std::any& argument) {
            const auto* ball = std::any_cast<BallCtlBase*>(&argument);
            hitChanges.push_back(ball ? *ball : nullptr);
        });
        cue->Show();
        cue->SetPowDire(dire, true);
    }
    static float Length(const engine::LineRenderer* line) {
        return line->positionCount() == 2 ? Vector3::Distance(line->GetPosition(0), line->GetPosition(1))
                                          : -1;
    }
    Vector3 Ghost() const { return aim->aimSphere->transform()->position(); }
    // Removes the stage and the cue at once, for another in the same test.
    void TearDownStage() {
        game->TableCtl->Hide();
        Frame(kStep);
        for (engine::Transform* t : {game->ballContainer.Get(), game->ballFollowContainer.Get()})
            while (t->childCount() > 0)
                engine::DestroyImmediate(t->GetChild(0)->gameObject());
        for (engine::Component* part : std::vector<engine::Component*>{cue, aim, target, tangentLine})
            engine::DestroyImmediate(part->gameObject());
        EventMgr::Remove(GameEvent::CueHitLineChange, {this, "hit"});
    }

    CueCtl* cue = nullptr;
    LineCtl* aim = nullptr;
    TargetBallineCtl* target = nullptr;
    std::vector<BallCtlBase*> hitChanges;
};

TEST_F(GuideLineTest, AimingAtABallDrawsTheAimLineShortOfTheGhostBallAndTheObjectBallsLine) {
    Aim({{0, -8, 0}, {1, 0, 0}}, {1, 0, 0});
    EXPECT_EQ(hitChanges.back(), BallNumber(1));
    EXPECT_LT(Vector3::Distance(Ghost(), {-1, 0, 0}), 1e-3f);
    ASSERT_EQ(aim->line->positionCount(), 2);
    EXPECT_LT(Vector3::Distance(aim->line->GetPosition(0), {-8, 0, 0}), 1e-4f);
    EXPECT_LT(Vector3::Distance(aim->line->GetPosition(1), {-1.5f, 0, 0}), 1e-3f);
    // A ball first: no reflected segment.
    EXPECT_EQ(aim->reflexLine->positionCount(), 0);
    // The object ball runs on along +x; cue 1 (line 2), progress 0, no telescope: capped at 2 + 4.5.
    ASSERT_TRUE(target->gameObject()->activeSelf());
    EXPECT_NEAR(Length(target->line.Get()), 6.5f - 0.5f, 1e-3f);
    EXPECT_LT(Vector3::Distance(target->GetDire(), {1, 0, 0}), 1e-4f);
    // The tangent line: a straight shot leaves the cue ball on no side.
    EXPECT_EQ(MainBallLineCtl::Side(360), 0);
}

TEST_F(GuideLineTest, TheObjectBallsLineIsItsNextContactPlusOneWithinTheCuesCap) {
    // Cue 1 whose line is 3, a telescope of 0.4: cap 3 + 4.5 + 0.4 = 7.9.
    LocalData_CueInfo::Instance().GetCue(1)->Line = "3";
    LocalData_Cue::Instance().TargetBallExtraLength = 0.4f;
    Aim({{0, -8, 0}, {1, 0, 0}, {2, 3, 0}}, {1, 0, 0});
    // The next contact 2 away: 2 + 1 = 3 (drawn to 0.5 short).
    EXPECT_NEAR(Length(target->line.Get()), 3 - 0.5f, 1e-3f);

    struct Case {
        int cue;
        int progress;
        float cap;
    };
    for (const Case& c : std::vector<Case>{{1, 0, 7.9f}, {1, 10, 4.9f}, {2, 0, 4.9f}}) {
        SCOPED_TRACE(c.cue);
        LuaTools::Instance().SetEquipCue(c.cue);
        UserDataMgr::PlayerData()->NormalStageProgress = c.progress;
        BallNumber(2)->SetPos({3, 0, 5});  // out of the way: the next contact is the cushion
        cue->UpdateLine();
        EXPECT_NEAR(Length(target->line.Get()), c.cap - 0.5f, 1e-3f);
        BallNumber(2)->SetPos({3, 0, 0});
    }
}

TEST_F(GuideLineTest, AnAimOnACushionGetsAReflectedSegmentNinetyLongerInTheFirstStages) {
    const Vector3 dire = Vector3(1, 0, 1).normalized();
    for (int stageID : {7, 3}) {
        SCOPED_TRACE(stageID);
        Aim({{0, 8, -2}}, dire, stageID);
        EXPECT_EQ(hitChanges.back(), nullptr);
        // The ghost ball against the right cushion.
        EXPECT_NEAR(Ghost().x, 14.44f, 1e-3f);
        ASSERT_EQ(aim->reflexLine->positionCount(), 2);
        const Vector3 start = aim->reflexLine->GetPosition(0);
        const Vector3 end = aim->reflexLine->GetPosition(1);
        EXPECT_LT(Vector3::Distance(start, Ghost()), 1e-3f);
        EXPECT_LT(Vector3::Distance((end - start).normalized(), Vector3(-1, 0, 1).normalized()), 1e-3f);
        // Cue 1's line of 2; in stages 1 to 4 the segment may run 92 and stops at the top cushion.
        const float expected = stageID < 5 ? (6.93f - Ghost().z) * std::sqrt(2.0f) : 2.0f;
        EXPECT_NEAR(Vector3::Distance(start, end), expected, 0.01f);
        // Aiming at a cushion clears the object-ball line.
        EXPECT_FALSE(target->gameObject()->activeSelf());
        EXPECT_EQ(target->line->positionCount(), 0);
        TearDownStage();
    }
}

TEST_F(GuideLineTest, AnObjectBallsReboundOffACushionIsDrawnFromItsLinesEnd) {
    // The object ball leaves along (1, 0, 1) towards the right cushion 2.4 away.
    const Vector3 d = Vector3(1, 0, 1).normalized();
    const Vector3 o(12, 0, 0);
    const Vector3 c = o - d * 4;
    LuaTools::Instance().SetEquipCue(5);  // line 6: cap 6 + 1.5 = 7.5
    Aim({{0, c.x, c.z}, {3, o.x, o.z}}, d);
    ASSERT_EQ(target->line->positionCount(), 2);
    ASSERT_EQ(target->reflexLine->positionCount(), 2);
    EXPECT_LT(Vector3::Distance(target->reflexLine->GetPosition(0), target->line->GetPosition(1)), 1e-4f);
    // Its length: the line of 6 and no telescope, less the way to the cushion.
    const Vector3 contact(14.44f, 0, 2.44f);
    const float h = Vector3::Distance(o, contact);
    const Vector3 end = target->reflexLine->GetPosition(1);
    EXPECT_NEAR(Vector3::Distance(contact, end), 6 - h, 0.02f);
    EXPECT_EQ(target->line->endWidth, target->line->startWidth);
    // The object ball's colour: ball 3 takes the third texture.
    EXPECT_EQ(cue->material_targetLine->mainTexture(), cue->_lineTexture[3]);
    EXPECT_EQ(cue->material_targetLine->color(), LineTextures::Color(3));
}

TEST_F(GuideLineTest, TheAimLineLooksAndTheGhostBallShowOnlyOverTheTable) {
    Aim({{0, -8, 0}, {1, 0, 0}}, {1, 0, 0});
    struct Look {
        std::function<void(LineCtl*)> apply;
        Color start, end, ghost;
    };
    const std::vector<Look> looks = {
        {[](LineCtl* l) { l->DisableLine(); }, {1, 0, 0, 1}, {1, 0, 0, 0}, {1, 0, 0, 0.5f}},
        {[](LineCtl* l) { l->HideLine(); }, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {[](LineCtl* l) { l->EnableLine(); }, {1, 1, 1, 1}, {1, 1, 1, 0}, {1, 1, 1, 0.5f}},
    };
    for (const Look& look : looks) {
        look.apply(aim);
        EXPECT_EQ(aim->line->startColor, look.start);
        EXPECT_EQ(aim->line->endColor, look.end);
        auto material = aim->aimSphere->GetComponent<engine::MeshRenderer>()->material();
        EXPECT_EQ(material->GetColor("_TintColor"), look.ghost);
    }
    EXPECT_EQ(aim->reflexLine->startColor, Color(1, 1, 1, 0.5f));

    auto* ghost = aim->aimSphere->GetComponent<AimSphere>();
    aim->aimSphere->transform()->SetPosition({15.5f, 0, 0});
    Frame(kStep);
    EXPECT_FALSE(ghost->mr->enabled());
    EXPECT_FALSE(ghost->child->activeSelf());
    aim->aimSphere->transform()->SetPosition({14.5f, 0, 7.4f});
    Frame(kStep);
    EXPECT_TRUE(ghost->mr->enabled());
    EXPECT_TRUE(ghost->child->activeSelf());

    // Cleared when a shot starts; the tangent line switches off.
    aim->Clear();
    EXPECT_FALSE(aim->gameObject()->activeSelf());
    EXPECT_EQ(aim->line->positionCount(), 0);
    EventMgr::Tigger(GameEvent::Power);
    EXPECT_FALSE(tangentLine->lineRenderer->enabled());
}

TEST_F(GuideLineTest, TheTangentLineStandsBesideTheGhostBallOnTheSideOfTheCut) {
    struct Case {
        float angle;
        int side;
    };
    for (const Case& c :
         std::vector<Case>{{0, 0}, {360, 0}, {45, -1}, {90, -1}, {269.9f, -1}, {270, 1}, {300, 1}})
        EXPECT_EQ(MainBallLineCtl::Side(c.angle), c.side) << c.angle;

    // A thin cut: the object ball goes off to one side, the cue ball to the other.
    Aim({{0, -8, 0}, {1, 0, 0.6f}}, {1, 0, 0});
    ASSERT_TRUE(tangentLine->lineRenderer->enabled());
    ASSERT_EQ(tangentLine->lineRenderer->positionCount(), 2);
    const Vector3 p0 = tangentLine->lineRenderer->GetPosition(0);
    const Vector3 p1 = tangentLine->lineRenderer->GetPosition(1);
    EXPECT_NEAR(Vector3::Distance(p0, Ghost()), 0.5f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(p0, p1), 1, 1e-3f);
    // Square to the object ball's line, away from it.
    EXPECT_NEAR(Vector3::Dot(p1 - p0, target->GetDire()), 0, 1e-3f);
    EXPECT_LT((p1 - p0).z * target->GetDire().z, 0);
}

class PocketHintTest : public GuideLineTest {
  protected:
    // The object ball 4 from the right top pocket, the cue ball 3 behind it on the same line.
    void StraightIn(std::vector<test::BallSpec> more = {}) {
        const Vector3 o(11, 0, 4);
        d = (Vector3(15, 0, 7.45f) - o).normalized();
        const Vector3 c = o - d * 3;
        std::vector<test::BallSpec> balls{{0, c.x, c.z}, {9, o.x, o.z}};
        balls.insert(balls.end(), more.begin(), more.end());
        game->_nodeID = "1";
        Aim(balls, d, 1);
    }
    Color Tint() const { return cue->material_reflexLine->GetColor("_TintColor"); }
    Vector3 d;
};

TEST_F(PocketHintTest, AnObjectBallRunningIntoAPocketTurnsTheHintGreen) {
    StraightIn();
    EXPECT_EQ(Tint(), Color(0, 1, 0, 0.5f));
    // Ball 9 on the aim takes the same texture as ball 1.
    EXPECT_EQ(cue->material_targetLine->mainTexture(), cue->_lineTexture[1]);
}

TEST_F(PocketHintTest, ABallInTheWayTurnsItWhite) {
    const Vector3 block = Vector3(11, 0, 4) + (Vector3(15, 0, 7.45f) - Vector3(11, 0, 4)).normalized() * 2.6f;
    StraightIn({{4, block.x, block.z}});
    EXPECT_EQ(Tint(), Color(1, 1, 1, 0.5f));
}

TEST_F(PocketHintTest, AfterTheFirstTenNodesTheTintIsLeftAlone) {
    StraightIn();
    cue->material_reflexLine->SetColor("_TintColor", Color(1, 0, 1, 1));
    game->_nodeID = "11";
    cue->UpdateLine();
    EXPECT_EQ(Tint(), Color(1, 0, 1, 1));
    game->_nodeID = "1";
    UserDataMgr::PlayerData()->NormalStageProgress = 10;
    cue->UpdateLine();
    EXPECT_EQ(Tint(), Color(1, 0, 1, 1));
    UserDataMgr::PlayerData()->NormalStageProgress = 9;
    cue->UpdateLine();
    EXPECT_EQ(Tint(), Color(0, 1, 0, 0.5f));
}

TEST_F(PocketHintTest, ARoundTheCushionTheReboundPointDecides) {
    // The object ball meets the top cushion at x; 1 along its rebound lies in the right top pocket
    // when x is 13.4, on the cloth when x is 7.
    struct Case {
        float x;
        Color tint;
    };
    for (const Case& c : std::vector<Case>{{13.4f, Color(0, 1, 0, 0.5f)}, {7, Color(1, 1, 1, 0.5f)}}) {
        SCOPED_TRACE(c.x);
        d = Vector3(0.9f, 0, 0.436f).normalized();
        const Vector3 o = Vector3(c.x, 0, 7.43f) - d * 3.5f;
        const Vector3 cueBall = o - d * 3;
        game->_nodeID = "2";
        Aim({{0, cueBall.x, cueBall.z}, {6, o.x, o.z}}, d, 1);
        EXPECT_EQ(Tint(), c.tint);
        TearDownStage();
    }
}

}  // namespace

/*
 * Turns a stage record into live objects. Build refuses a stage that fails CheckStage, then
 * creates the table, reports it through the callback, and goes on to the balls and the obstacles.
 * CreateBall and CreateObstacle each check their record, clone a template whose path ends in the
 * record's number or type, and bind the record with Init. Past the first check a piece that cannot
 * be made is null and the build carries on without it.
 */
#include "table/TableBuilder.h"

#include <cmath>

#include "core/Tools.h"
#include "data/config/LocalData_Table.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "table/TableCtl.h"
#include "table/balls/MainBallCtl.h"
#include "table/obstacles/ObstacleCtl.h"

using engine::GameObject;

namespace {

// Comparisons with NaN are false, so a bounds test of the form "outside if x > limit" would let
// one through; finiteness is therefore tested on its own.
bool Finite(const WholeDefine::Point3& p) {
    return std::isfinite(p.X()) && std::isfinite(p.Y()) && std::isfinite(p.Z());
}

// Stage records lie on the table at height 0 with obstacles at scale 1; far beyond these bounds a
// record would only throw the physics off.
constexpr float kMaxHeight = 10.0f;
constexpr float kMaxScale = 10.0f;

// Looks at x and z only and expects finite values; the overload for points checks finiteness and
// height first.
bool OnTable(float x, float z) {
    return !Tools::OutTable({x, 0, z});
}

bool OnTable(const WholeDefine::Point3& p) {
    return Finite(p) && std::abs(p.Y()) <= kMaxHeight && OnTable(p.X(), p.Z());
}

// The bound is on the magnitude, so -2 and 0 pass while 12 fails.
bool SaneScale(const WholeDefine::Point3& scale) {
    return Finite(scale) && std::abs(scale.X()) <= kMaxScale && std::abs(scale.Y()) <= kMaxScale &&
           std::abs(scale.Z()) <= kMaxScale;
}

// A template that does not load gives null, which callers test before asking for a component.
GameObject* FromTemplate(const std::string& path, engine::Transform* parent) {
    auto source = engine::Resources::Load<GameObject>(path);
    return source ? engine::Instantiate(source.get(), parent) : nullptr;
}

}  // namespace

bool TableBuilder::CheckStage(const Stage& stage) {
    if (stage.BallList) {
        for (const auto& ball : *stage.BallList) {
            // Number 0 marks the cue ball. The first such record decides for the whole stage, and
            // its potted flag is not consulted, unlike in IsPlaceable.
            if (!ball || ball->Number != 0) continue;
            if (OnTable(ball->Point)) return true;
            engine::Log::Errorf("Stage {} ({}): the cue ball at ({}, {}, {}) is not on the table",
                                stage.StageID, StageTypeName(stage.Type), ball->Point.X(), ball->Point.Y(),
                                ball->Point.Z());
            return false;
        }
    }
    engine::Log::Errorf("Stage {} ({}) has no cue ball", stage.StageID, StageTypeName(stage.Type));
    return false;
}

bool TableBuilder::IsPlaceable(const Ball& ball) {
    if (ball.IntoBag) return true;
    return OnTable(ball.Point) && Finite(ball.Rotate);
}

bool TableBuilder::IsPlaceable(const Obstacle& obstacle) {
    // X and Z are tested here because the two-number OnTable does not check for finite values.
    return std::isfinite(obstacle.X) && std::isfinite(obstacle.Z) && Finite(obstacle.Rotate) &&
           SaneScale(obstacle.Scale) && OnTable(obstacle.X, obstacle.Z);
}

std::optional<TableBuilder::Built> TableBuilder::Build(const Stage& stage, const Containers& containers,
                                                       const std::function<void(TableCtl*)>& tableBuilt) {
    // Passing this check also proves that BallList exists, which is why the loop over it below
    // needs no null test.
    if (!CheckStage(stage)) return std::nullopt;
    Built built;
    built.table = CreateTable(stage.TableID, containers.table);
    // The callback runs even when CreateTable failed, so it has to accept a null table.
    if (tableBuilt) tableBuilt(built.table);
    for (const auto& record : *stage.BallList) {
        BallCtlBase* ball = record ? CreateBall(record, containers.balls) : nullptr;
        if (!ball) continue;
        built.balls.push_back(ball);
        // The first ball whose controller is a MainBallCtl is kept; it stays null if no created
        // ball has one.
        if (!built.mainBall) built.mainBall = dynamic_cast<MainBallCtl*>(ball);
    }
    if (stage.ObstacleList) {
        for (const auto& record : *stage.ObstacleList) {
            if (ObstacleCtl* obstacle = record ? CreateObstacle(record, containers.obstacles) : nullptr)
                built.obstacles.push_back(obstacle);
        }
    }
    return built;
}

TableCtl* TableBuilder::CreateTable(int tableID, engine::Transform* parent) {
    auto info = LocalData_Table::Instance().GetTableInfo(tableID);
    // Without a row there is no template name to load. Build still goes on and returns a result
    // whose table is null.
    if (!info) {
        engine::Log::Errorf("Table {} has no table row; the stage stands on no table", tableID);
        return nullptr;
    }
    GameObject* go = FromTemplate(TableCtl::kTableFolder + info->tableCtrName, parent);
    auto* table = go ? go->GetComponent<TableCtl>() : nullptr;
    if (!table) return nullptr;
    // Under the match controller's object the table is "Game/Table".
    go->SetName("Table");
    // The background is optional in the template; where present, its sprite comes from the same
    // folder as the table template.
    if (table->tableBG)
        table->tableBG->sprite =
            engine::Resources::Load<engine::Sprite>(TableCtl::kTableFolder + info->tableBG);
    return table;
}

BallCtlBase* TableBuilder::CreateBall(const std::shared_ptr<Ball>& ball, engine::Transform* parent) {
    if (!IsPlaceable(*ball)) {
        engine::Log::Warningf("Ball {} (number {}) at ({}, {}, {}) is off the table; it is left out",
                              ball->ID, ball->Number, ball->Point.X(), ball->Point.Y(), ball->Point.Z());
        return nullptr;
    }
    // The ball's number, not its ID, picks the template: number 0 loads "Prefabs/Ball/Ball_0".
    GameObject* go = FromTemplate(kBallFolder + std::to_string(ball->Number), parent);
    auto* ctl = go ? go->GetComponent<BallCtlBase>() : nullptr;
    if (ctl) ctl->Init(ball);
    return ctl;
}

ObstacleCtl* TableBuilder::CreateObstacle(const std::shared_ptr<Obstacle>& obstacle,
                                          engine::Transform* parent) {
    if (!IsPlaceable(*obstacle)) {
        engine::Log::Warningf("Obstacle {} (type {}) at ({}, {}) is off the table; it is left out",
                              obstacle->ID, static_cast<int>(obstacle->Type), obstacle->X, obstacle->Z);
        return nullptr;
    }
    // The enum's numeric value is part of the path, so type 2 loads "Prefabs/Obstacle/Obstacle_2"
    // and renumbering the enum would change which templates are used.
    GameObject* go = FromTemplate(kObstacleFolder + std::to_string(static_cast<int>(obstacle->Type)), parent);
    auto* ctl = go ? go->GetComponent<ObstacleCtl>() : nullptr;
    if (ctl) ctl->Init(obstacle);
    return ctl;
}

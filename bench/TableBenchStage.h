#pragma once
// The game's table with the rack of the engine's break benchmark, built as the match builds a
// stage: a "Game" object with the match controller and its containers, the table controller of
// table 1 and the sixteen balls (ball centres at y = 0; numbered as a real rack); and the bodies of a
// game table for the bare Bullet world.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "PhysicsBenchTable.h"
#include "core/TransFormExtension.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "match/GameCtl.h"
#include "table/TableBuilder.h"

namespace bench {

inline std::shared_ptr<Stage> RackStage() {
    static const int kNumbers[16] = {0, 1, 9, 2, 10, 8, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15};
    auto stage = std::make_shared<Stage>();
    stage->StageID = 1;
    stage->Type = StageType::Normal;
    stage->TableID = 1;
    stage->BallList.emplace();
    int i = 0;
    for (const btVector3& p : RackPositions()) {
        auto ball = std::make_shared<Ball>();
        ball->ID = i;
        ball->Number = kNumbers[i++];
        ball->Point = {p.x(), 0, p.z()};
        stage->BallList->push_back(ball);
    }
    return stage;
}

struct GameTable {
    GameCtl* game = nullptr;
    // The cue ball first.
    std::vector<BallCtlBase*> balls;
};

// The material of a ball's collider (the default material without one).
inline const engine::PhysicMaterial& BallMaterial(const BallCtlBase& ball) {
    const auto* sphere = ball.GetComponent<engine::SphereCollider>();
    return sphere && sphere->sharedMaterial() ? *sphere->sharedMaterial() : engine::PhysicMaterial::Default();
}

// In the current runtime; the aim point lies far away, so the cue ball is never put there.
inline GameTable BuildGameTable(std::shared_ptr<Stage> stage = RackStage()) {
    GameTable table;
    engine::GameObject* root = engine::GameObject::Create("Game");
    table.game = root->AddComponent<GameCtl>();
    for (auto* slot :
         {&table.game->ballContainer, &table.game->ballFollowContainer, &table.game->obstacleContainer}) {
        engine::GameObject* go = engine::GameObject::Create("Container");
        go->transform()->SetParent(root->transform(), false);
        *slot = go->transform();
    }
    table.game->Stage = std::move(stage);
    table.game->aimPos = {1000, 0, 0};
    auto built = TableBuilder::Build(
        *table.game->Stage,
        {root->transform(), table.game->ballContainer.Get(), table.game->obstacleContainer.Get()},
        [&](TableCtl* t) { table.game->TableCtl = t; });
    table.game->MainBallCtl = built->mainBall;
    table.game->AllBallCtlList.assign(built->balls.begin(), built->balls.end());
    table.balls = built->balls;
    return table;
}

// The bodies of a game table for the bare world: its solid boxes (the cloth first, each with the
// bounce and friction of its contact with a ball of the given material, combined as the engine
// combines them) and its trigger volumes (pockets, slow-motion zones), in world space.
inline void TableBodies(const TableCtl& table, const engine::PhysicMaterial& ball,
                        std::vector<TableBox>& boxes, std::vector<TriggerSpec>& triggers) {
    for (engine::BoxCollider* box : table.gameObject()->GetComponentsInChildren<engine::BoxCollider>()) {
        if (box->isTrigger()) continue;
        const engine::Transform* t = box->transform();
        const engine::Vector3 c = t->TransformPoint(box->center());
        const engine::Vector3 size = engine::Vector3::Scale(box->size(), t->lossyScale());
        const bool cloth = box->CompareTag("TableBottom");
        const engine::PhysicMaterial& surface =
            box->sharedMaterial() ? *box->sharedMaterial() : engine::PhysicMaterial::Default();
        TableBox tableBox{"box", {c.x, c.y, c.z}, {size.x, size.y, size.z}, cloth};
        tableBox.ballBounce = engine::PhysicMaterial::Combine(ball.bounciness, ball.bounceCombine,
                                                              surface.bounciness, surface.bounceCombine);
        tableBox.ballFriction = engine::PhysicMaterial::Combine(
            ball.dynamicFriction, ball.frictionCombine, surface.dynamicFriction, surface.frictionCombine);
        if (cloth) {
            boxes.insert(boxes.begin(), tableBox);
        } else {
            boxes.push_back(tableBox);
        }
    }
    for (engine::SphereCollider* sphere :
         table.gameObject()->GetComponentsInChildren<engine::SphereCollider>()) {
        const engine::Vector3 c = sphere->transform()->position();
        triggers.push_back({{c.x, c.y, c.z}, sphere->radius()});
    }
}

// The balls whose bodies the game's physics steps, the cue ball first (the bare world strikes its
// first ball). Potted balls keep their bodies, held on a plane below the table, and wake with the
// others when a strike resets the world: the bare world steps them as well.
inline std::vector<const BallCtlBase*> BallCtlsInWorld(const GameCtl& game) {
    std::vector<const BallCtlBase*> balls;
    for (const auto& ball : game.AllBallCtlList) {
        if (!ball || !ball->Ball() || !ball->rgd || !ball->rgd->enabled() ||
            !ball->gameObject()->activeInHierarchy())
            continue;
        balls.push_back(ball.Get());
        if (ball.Get() == game.MainBallCtl.Get()) std::swap(balls.front(), balls.back());
    }
    return balls;
}

// Where those balls stand, the cue ball first.
inline std::vector<btVector3> BallsInWorld(const GameCtl& game) {
    std::vector<btVector3> positions;
    for (const BallCtlBase* ball : BallCtlsInWorld(game)) {
        const engine::Vector3 p = ball->transform()->position();
        positions.emplace_back(p.x, p.y, p.z);
    }
    return positions;
}

// Which of these balls' bodies are awake, a bit each in their order (for BareWorld::ReplayTurn).
inline uint32_t AwakeBalls(const std::vector<const BallCtlBase*>& balls) {
    uint32_t awake = 0;
    for (size_t i = 0; i < balls.size() && i < 32; ++i)
        if (balls[i]->rgd && !balls[i]->rgd->IsSleeping()) awake |= 1u << i;
    return awake;
}

// The radius of a ball's tap target (its trigger child "BallClick").
inline btScalar TapRadius(const BallCtlBase& ball) {
    engine::Transform* click = TransFormExtension::FindDescendent(ball.transform(), "BallClick");
    const engine::SphereCollider* tap = click ? click->GetComponent<engine::SphereCollider>() : nullptr;
    return tap ? tap->radius() : 1.0f;
}

}  // namespace bench

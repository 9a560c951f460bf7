/*
 * Loads a boss's stage and builds its table, balls and obstacles under a root, keeping references
 * so that they can be removed later. Each Build begins with Clear, so a new preview replaces the
 * last one. The loaded stage stays available to callers that want to draw it in another way.
 */
#include "map/boss/BossStagePreview.h"

#include "engine/core/Log.h"
#include "match/GameCtl.h"
#include "stages/config/StageLoader.h"
#include "table/TableBuilder.h"
#include "table/TableCtl.h"
#include "table/balls/BallCtlBase.h"
#include "table/obstacles/ObstacleCtl.h"

// The references are tested because a piece may already have been destroyed along with its parent.
void BossStagePreview::ClearPieces() {
    for (auto& ball : BallsList)
        if (ball) engine::DestroyImmediate(ball->gameObject());
    for (auto& obstacle : ObstacleList)
        if (obstacle) engine::DestroyImmediate(obstacle->gameObject());
    BallsList.clear();
    ObstacleList.clear();
}

void BossStagePreview::Clear() {
    ClearPieces();
    stage = nullptr;
    if (go_Table) engine::DestroyImmediate(go_Table.Get());
    go_Table = nullptr;
}

void BossStagePreview::Build(const BossConfig* boss, engine::Transform* root) {
    // The match's table of a stage that was left has gone with the stage; one still standing outside
    // a match is hidden.
    GameCtl* game = GameCtl::Instance();
    if (game && game->TableCtl && !game->Stage) game->TableCtl->Hide();
    // Runs ahead of the checks below, so a null boss or a mode without a preview leaves the
    // preview empty instead of showing the previous boss.
    Clear();
    if (!boss || !root) return;
    if (boss->StageType != StageType::Hero && boss->StageType != StageType::Ring) return;
    stage = StageLoader(boss->StageType, StageLoader::LoadMode::DEVELOPMENT).GetStage(boss->StageID);
    if (!stage) {
        engine::Log::Warningf("Boss {}: no stage {} to preview", boss->ID, boss->StageID);
        return;
    }
    root->SetPosition({kOffsetX, 0, 0});
    auto container = [root](const char* name) {
        // Containers are found again by name, so repeated builds under one root reuse them instead
        // of adding more.
        if (engine::Transform* kept = root->Find(name)) return kept;
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(root, false);
        return go->transform();
    };
    TableBuilder::Containers containers{container("Table"), container("Balls"), container("Obstacles")};
    const auto built = TableBuilder::Build(*stage, containers);
    // The stage stays set even when building fails, so a drawing made from it still works.
    if (!built) return;
    if (built->table) go_Table = built->table->gameObject();
    for (BallCtlBase* ball : built->balls)
        BallsList.emplace_back(ball);
    // A ring stage's preview shows no obstacles.
    for (ObstacleCtl* obstacle : built->obstacles) {
        if (boss->StageType == StageType::Hero)
            ObstacleList.emplace_back(obstacle);
        else
            engine::DestroyImmediate(obstacle->gameObject());
    }
}

#pragma once
// A table to play on, without the match's shot cycle: a fresh engine (GameTest), the table's
// templates, the configuration tables the table reads (tables, items, constellations, cues), a player
// record (table 1, cloth 1, room 1, no trail), a fresh data folder for the wallet scripts (the
// equipped cue is cue 1) and a "Game" object with the match controller and its containers.
//
//   BuildStage(stage)   builds the stage through TableBuilder and fills the controller as the match
//                       start does (Stage, TableCtl, MainBallCtl, AllBallCtlList), state Operate;
//   Shoot(impulse)      a shot: state Active, Power raised, then the impulse on the cue ball;
//   RunUntilRest(s)     steps 0.02 s frames (one physics step each) until every ball sleeps, the
//                       question the match's stop test asks;
//   MakeStage(...)      a small stage record from ball numbers and positions;
//   BuildCue()          the match's cue and guide lines, as the main scene has them.
//
// A headless match harness builds on this with the real match start, slider and stop test.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/UserDataMgr.h"
#include "data/config/LocalData_Cue.h"
#include "data/config/LocalData_CueInfo.h"
#include "data/config/LocalData_Item.h"
#include "data/config/LocalData_Table.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "match/GameCtl.h"
#include "stages/config/LocalData_Constellation.h"
#include "support/GameFixture.h"
#include "support/TempDataFolder.h"
#include "table/TableBuilder.h"
#include "table/balls/BallCtlBase.h"
#include "table/cue/CueTemplates.h"
#include "table/lines/MainBallLineCtl.h"
#include "table/templates/TableTemplates.h"

namespace test {

struct BallSpec {
    int number;
    float x;
    float z;
    bool potted = false;
};

class TableTest : public GameTest {
  protected:
    static constexpr double kStep = 0.02;
    static constexpr engine::Vector3 kFarAimPos{1000, 0, 0};

    TableTest() {
        RegisterTableTemplates();
        LocalData_Table::Instance().Init();
        LocalData_Item::Instance().Init();
        LocalData_Constellation::Instance().Init();
        LocalData_Cue::Instance().Init();
        LocalData_CueInfo::Instance().Init();
        auto player = std::make_shared<PlayerData>();
        player->NowTableID = 1;
        player->NowTainiID = 1;
        player->NowFieldID = 1;
        UserDataMgr::SetPlayerData(player);

        engine::GameObject* root = engine::GameObject::Create("Game");
        game = root->AddComponent<GameCtl>();
        // Far away, so that a cue ball rolling in a test's Active state is never put there.
        game->aimPos = kFarAimPos;
        game->ballContainer = Container(root, "BallContainer");
        game->ballFollowContainer = Container(root, "BallFollowContainer");
        game->obstacleContainer = Container(root, "ObstacleContainer");
    }
    ~TableTest() override {
        // The handlers of derived fixtures end with them.
        EventMgr::Clear();
        UserDataMgr::SetPlayerData(nullptr);
        // The script environment goes before its data folder.
        SingletonBaseRegistry::ResetAll();
    }

    void BuildCue() {
        const CueSceneObjects scene = BuildCueScene(game->transform());
        game->cueCtl = scene.cue;
        game->aimLineCtl = scene.aimLine;
        game->targetBallLineCtl = scene.targetLine;
        tangentLine = scene.tangentLine;
    }

    static std::shared_ptr<Stage> MakeStage(const std::vector<BallSpec>& balls,
                                            StageType type = StageType::Normal, int tableID = 1) {
        auto stage = std::make_shared<Stage>();
        stage->StageID = 1;
        stage->Type = type;
        stage->TableID = tableID;
        stage->BallList.emplace();
        int id = 0;
        for (const BallSpec& fixture : balls) {
            auto ball = std::make_shared<Ball>();
            ball->ID = id++;
            ball->Number = fixture.number;
            ball->Point = {fixture.x, 0, fixture.z};
            ball->IntoBag = fixture.potted;
            stage->BallList->push_back(ball);
        }
        return stage;
    }
    static void AddObstacle(Stage& stage, ObstacleType type, float x, float z, float rotateY = 0) {
        if (!stage.ObstacleList) stage.ObstacleList.emplace();
        auto obstacle = std::make_shared<Obstacle>();
        obstacle->ID = static_cast<int>(stage.ObstacleList->size()) + 1;
        obstacle->Type = type;
        obstacle->X = x;
        obstacle->Z = z;
        obstacle->Rotate = {0, rotateY, 0};
        stage.ObstacleList->push_back(obstacle);
    }

    // Builds the stage as the match start does; false when the stage is refused.
    bool BuildStage(std::shared_ptr<Stage> stage) {
        game->Stage = stage;
        auto built = TableBuilder::Build(
            *stage, {game->transform(), game->ballContainer.Get(), game->obstacleContainer.Get()},
            [this](TableCtl* table) { game->TableCtl = table; });
        if (!built) return false;
        game->MainBallCtl = built->mainBall;
        game->AllBallCtlList.assign(built->balls.begin(), built->balls.end());
        game->GameState = GameState::Operate;
        Frame(kStep);
        return true;
    }

    BallCtlBase* BallNumber(int number) const {
        for (const auto& ball : game->AllBallCtlList)
            if (ball && ball->Ball() && ball->Ball()->Number == number) return ball.Get();
        return nullptr;
    }

    // A shot: the match turns Active and raises Power, then the cue ball takes the impulse. The aim
    // point lies far away unless given, so the cue ball is never put there.
    void Shoot(const engine::Vector3& impulse, const engine::Vector3& aimPos = kFarAimPos) {
        game->aimPos = aimPos;
        game->GameState = GameState::Active;
        EventMgr::Tigger(GameEvent::Power);
        game->MainBallCtl->rgd->AddForce(impulse, engine::ForceMode::Impulse);
    }

    bool AllAsleep() const {
        for (const auto& ball : game->AllBallCtlList)
            if (ball && !ball->IsSleep()) return false;
        return true;
    }

    // Seconds until every ball sleeps (checked after each step); a negative number when they still
    // move after maxSeconds.
    double RunUntilRest(double maxSeconds = 60) {
        for (int step = 1; step <= static_cast<int>(maxSeconds / kStep); ++step) {
            Frame(kStep);
            if (AllAsleep()) return step * kStep;
        }
        return -1;
    }
    void Run(double seconds) { Frames(static_cast<int>(seconds / kStep + 0.5), kStep); }

    TempDataFolder dataFolder;
    GameCtl* game = nullptr;
    MainBallLineCtl* tangentLine = nullptr;

  private:
    static engine::Ref<engine::Transform> Container(engine::GameObject* root, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(root->transform(), false);
        return go->transform();
    }
};

}  // namespace test

/*
 * Sets up a boss's hero stage and plays shots on it with scripted outcomes. The overlay is the
 * earlier base, so its constructor has replaced the tables before the match loads its data; the
 * match constructor then saves the fixture stage. Tests strike the cue ball for real, while pots
 * and cushion contacts are raised as events, so that a rule can be judged without depending on
 * where the balls roll.
 */
#include "support/HeroMatch.h"

#include <gtest/gtest.h>

#include "core/EventMgr.h"
#include "core/WholeDefine.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/physics/Rigidbody.h"
#include "map/boss/BossNewWindow.h"
#include "stages/hero/HeroModeFunction.h"
#include "table/BagCtl.h"
#include "table/TableLayers.h"
#include "table/balls/BallCtlBase.h"

namespace test {

namespace {

// [IntoBag / AllBall, 2, [Top]; NoCollisionEdge / OneBall, ball 0; Win].
constexpr const char* kConditions =
    R"({"HeroStageID":4,"CondList":[)"
    R"({"CondType":6,"SubType":4,"BagTypeList":[1],"BallNumber":0,"Value":"2","Finish":0,"State":0},)"
    R"({"CondType":5,"SubType":1,"BagTypeList":[],"BallNumber":0,"Value":"","Finish":0,"State":0},)"
    R"({"CondType":1,"SubType":0,"BagTypeList":[],"BallNumber":0,"Value":"","Finish":0,"State":0}]})";

constexpr float kSoftPower = 4;
// The cue ball starts at x = -6 and the object balls at x = 6 to 10, so a shot towards -x rolls
// away from them.
const engine::Vector3 kOpenCloth{-1, 0, 0};

// The chests of treasure row 1 by grade.
constexpr const char* kTreasures =
    R"({"root":{"treasures":[{"id":"1","copper":"box_copper,100,50","silver":"box_silver,100,100,200,2",)"
    R"("gold":"box_gold,200,5"}]}})";

}  // namespace

HeroConditionsOverlay::HeroConditionsOverlay() {
    overlay.Put("Json/StageConfig/HeroStageCondConfig/HeroStageCond_4.json", kConditions);
    overlay.Put("Json/Map/Treasures.json", kTreasures);
    // Level node 3 becomes a hero treasure node of boss 10004 and treasure row 1.
    auto edit = [this](const std::string& table, const char* argsField, const std::string& args) {
        auto json = engine::ParseJson(overlay.Read(table));
        // ASSERT_TRUE returns from a void function, which a constructor cannot offer; in the
        // lambda a failure leaves this table unedited and the next edit still runs.
        ASSERT_TRUE(json) << table;
        engine::Json& rows = json->is_array() ? *json : (*json)["root"]["levels"];
        for (auto& row : rows) {
            if (row["id"] != kTreasureNode) continue;
            row["type"] = 2;
            row[argsField] = args;
        }
        overlay.Put(table, engine::DumpJson(*json));
    };
    edit("Json/Map/Levels.json", "args", kTreasureNode);
    edit("Json/Map/NewLevels.json", "stageID", "1,10004,1");
}

HeroMatch::HeroMatch() {
    PutStages(StageType::Hero,
              {MakeStage(kStage, StageType::Hero, {{0, -6, 0}, {1, 6, 4}, {2, 6, -4}, {3, 10, 0}})});
}

BagCtl* HeroMatch::Pocket(BagType bag) const {
    return Game().TableCtl ? Game().TableCtl->GetBag(bag) : nullptr;
}

void HeroMatch::PotInto(int number, BagType bag) {
    BallCtlBase* ball = BallNumbered(number);
    BagCtl* pocket = Pocket(bag);
    ASSERT_NE(ball, nullptr) << "no ball " << number;
    ASSERT_NE(pocket, nullptr) << "no pocket " << static_cast<int>(bag);
    ball->gameObject()->SetLayer(TableLayers::IntoBag);
    engine::Vector3 below = ball->transform()->position();
    below.y -= 3;
    ball->transform()->SetPosition(below);
    if (ball->rgd) {
        // Frozen and without velocity, the ball stays 3 below its old place; the body gets the
        // same point as the transform.
        ball->rgd->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
        ball->rgd->SetPosition(below);
        ball->rgd->SetVelocity(engine::Vector3::zero);
    }
    // Marked before the event is raised, so a listener already finds the ball potted.
    ball->Ball()->IntoBag = true;
    EventMgr::Tigger(GameEvent::TargetBallIntoBag, WholeDefine::BallIntoBagParameter{ball, pocket});
}

void HeroMatch::TouchCushion(int number) {
    BallCtlBase* ball = BallNumbered(number);
    ASSERT_NE(ball, nullptr) << "no ball " << number;
    EventMgr::Tigger(GameEvent::BallCollisionEdge, ball);
}

bool HeroMatch::ShotWithPots(const std::vector<std::pair<int, BagType>>& pots) {
    // Shoot has released the slider by the time it returns, so the pots below fall within this
    // shot.
    Shoot(kOpenCloth, kSoftPower);
    for (const auto& [number, bag] : pots)
        PotInto(number, bag);
    return WaitFor(GameEvent::PowerEnd);
}

HeroModeFunction& HeroMatch::Hero() {
    return *HeroModeFunction::Instance();
}

BossNewWindow* HeroMatch::OpenBossWindow(int unlocked) {
    UserDataMgr::PlayerData()->UnlockBossStageID = unlocked;
    UserDataMgr::AddGold(100000);
    BossNewWindow* window = BossNewWindow::Create();
    if (window) window->Open(1);
    Frames(3);
    return window;
}

bool HeroMatch::Challenge(BossNewWindow& window) {
    // WaitFor counts from its own call, so StageLoadComplete has to come in a frame after the
    // press, not during it.
    window.OnChallengeEvent();
    return WaitFor(GameEvent::StageLoadComplete, 3);
}

}  // namespace test

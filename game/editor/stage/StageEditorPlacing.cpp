// Placing balls, obstacles and tables from the palettes, the free-spot search, and bringing the live
// table in line with the placement records after a (re)load.
#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "editor/stage/StageEditor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "match/GameCtl.h"
#include "table/TableBuilder.h"
#include "table/TableCtl.h"
#include "table/TableLayers.h"
#include "table/balls/BallCtlBase.h"
#include "table/obstacles/ObstacleCtl.h"
#include "table/obstacles/ObstacleSkin.h"
#include "ui/UIMgr.h"
#include "ui/UITheme.h"

namespace {

// Radii of the spheres HasHit probes around a candidate spot; the obstacle one is larger, so new
// pieces keep further away from obstacles than from balls.
constexpr float kBallClearance = 0.55f;
constexpr float kObstacleClearance = 1.5f;

// Rounds to two decimals: 1.23456 becomes 123.456, then 123, then 1.23.
float Round2(float v) {
    return std::round(v * 100.0f) / 100.0f;
}

engine::Vector3 Rounded(const engine::Vector3& p) {
    return {Round2(p.x), Round2(p.y), Round2(p.z)};
}

// Compares exactly, so the mark must reach this unchanged. InitTableBallByEditor rounds a position
// before testing it, which means kNoPosition has to survive rounding to two decimals.
bool IsNoPosition(const engine::Vector3& p) {
    return p.x == StageEditor::kNoPosition.x && p.y == StageEditor::kNoPosition.y &&
           p.z == StageEditor::kNoPosition.z;
}

void Tip(const std::string& text) {
    if (auto* ui = UIMgr::Instance()) ui->Tips(text);
}

}  // namespace

// Creates the palettes, the button bar and the template list once, then leaves the palettes hidden
// until UpdatePlacingUI shows them for edit mode.
void StageEditor::BuildPlacingWindows(engine::Transform* canvas) {
    engine::GameObject* windows = engine::ui::CreateStretchedUIObject("EditorPalettes", canvas);
    auto* receiver = windows->AddComponent<PaletteReceiver>();
    receiver->handlers["OnSampleBallClicked"] = [this](int number) { OnSampleBallClicked(number); };
    receiver->handlers["OnSampleTableClicked"] = [this](int id) { OnSampleTableClicked(id); };
    // Handlers receive a bare int, so an obstacle type travels as its number and is cast back
    // here.
    receiver->handlers["OnSampleObstacleClicked"] = [this](int type) {
        OnSampleObstacleClicked(static_cast<ObstacleType>(type));
    };
    sampleBallsContainer = SampleBallsContainer::Create(windows->transform(), {0, 910});
    sampleTablesContainer = SampleTableContainer::Create(windows->transform(), {0, 815});

    engine::GameObject* bar =
        engine::ui::CreateUIObject("TemplateBar", windows->transform(), {1040, 120}, {0, -555});
    UITheme::Panel("Back", bar->transform(), {1040, 120}, {});
    const auto button = [bar](const std::string& name, float x, const engine::Color& color,
                              const std::string& label) {
        return UITheme::Button(name, bar->transform(), {240, 90}, {x, 0}, color, label, 36);
    };
    // The four centres spread 240-wide buttons over the 1040-wide bar: the first spans -505 to
    // -265 and the second -248 to -8, leaving gaps of 16 or 17 and margins of 15.
    _btnOpenObstaclesList = button("btnOpenObstaclesList", -385, UITheme::Grey, "障碍物");
    _btnOpenBallTemplateList = button("btnOpenBallTemplateList", -128, UITheme::Grey, "模板列表");
    _btnSaveBallTemplate = button("btnSaveBallTemplate", 128, UITheme::ButtonGreen, "保存模板");
    _btnAddBallTemplateToTable = button("btnAddBallTemplateToTable", 385, UITheme::ButtonGreen, "添加模板");
    _btnOpenObstaclesList->onClick.AddListener([this] {
        // Checked at click time because the container is created only further down.
        if (sampleObjstacleContainer) sampleObjstacleContainer->gameObject()->SetActive(true);
    });
    _btnOpenBallTemplateList->onClick.AddListener(this, &StageEditor::OpenBallTemplateListWindow);
    _btnSaveBallTemplate->onClick.AddListener(this, &StageEditor::SaveSelectedTemplate);
    _btnAddBallTemplateToTable->onClick.AddListener(this, &StageEditor::AddTemplateBalls);

    sampleObjstacleContainer = SampleObstacleContainer::Create(windows->transform());
    // Hangs on the canvas rather than on the palettes' parent, so hiding the palettes does not
    // hide this list.
    ballTemplateListComponent = BallTemplateListComponent::Create(canvas);
    placingWindows = windows;
    windows->SetActive(false);
}

void StageEditor::UpdatePlacingUI(EditorMode m) {
    if (!placingWindows) return;
    placingWindows->SetActive(m == EditorMode::EDITORMODE);
    // The obstacle list is closed explicitly. Hiding its parent alone would leave it open
    // underneath, and it would reappear with the palettes on the next return to edit mode.
    if (m != EditorMode::EDITORMODE && sampleObjstacleContainer) sampleObjstacleContainer->Hide();
}

// Probes one layer at a time, balls, then the cue ball's Prepare layer, then obstacles, and stops
// at the first hit. The shift turns a layer index into the mask the physics query takes.
bool StageEditor::HasHit(const engine::Vector3& spot) {
    if (!engine::Physics::OverlapSphere(spot, kBallClearance, 1 << TableLayers::Ball).empty()) {
        engine::Log::Info("碰到彩球");
        return true;
    }
    if (!engine::Physics::OverlapSphere(spot, kBallClearance, 1 << TableLayers::Prepare).empty()) {
        engine::Log::Info("碰到白球");
        return true;
    }
    if (!engine::Physics::OverlapSphere(spot, kObstacleClearance, 1 << TableLayers::Obstacle).empty()) {
        engine::Log::Info("碰到障碍物");
        return true;
    }
    engine::Log::Info(fmt::format("无障碍 ({}, {}, {})", spot.x, spot.y, spot.z));
    return false;
}

// Draws random spots at height 0 within the x and z limits until one is free. The cap on draws
// keeps a crowded table from looping forever, so callers must handle an empty result, which can
// also occur while a small gap remains.
std::optional<engine::Vector3> StageEditor::GetRandomPosition() {
    for (int draw = 0; draw < kMaxSpotDraws; ++draw) {
        const engine::Vector3 spot{engine::Random::Range(xMin, xMax), 0, engine::Random::Range(zMin, zMax)};
        if (!HasHit(spot)) return spot;
    }
    engine::Log::Warningf("Stage editor: no free spot on the table after {} draws", kMaxSpotDraws);
    return std::nullopt;
}

// Uses the same clearances as a ball would; the obstacle's own size plays no part in the search.
std::optional<engine::Vector3> StageEditor::GetRandomObstaclePosition() {
    auto spot = GetRandomPosition();
    if (spot) engine::Log::Info(fmt::format("随机坐标 ({}, {}, {})", spot->x, spot->y, spot->z));
    return spot;
}

// Makes the record, builds the ball from it, then lets InitNewBall place and register it. An id of
// -1 asks for a new ID and kNoPosition for a random free spot. Pass needUpdateInfo as false when
// editorBallManager already knows the ball, or it would be reported as created again.
BallCtlBase* StageEditor::AddBallToTable(int id, int ballNumber, const engine::Vector3& pos,
                                         bool needUpdateInfo) {
    GameCtl* game = Game();
    if (!game || !game->Stage) return nullptr;
    auto record = std::make_shared<Ball>();
    record->ID = id;
    record->Number = ballNumber;
    record->Point = WholeDefine::Point3(pos);
    record->Rotate = {180, 180, 0};
    BallCtlBase* ball = TableBuilder::CreateBall(record, game->ballContainer.Get());
    if (!ball) {
        engine::Log::Errorf("Stage editor: ball {} (number {}) cannot be made", id, ballNumber);
        return nullptr;
    }
    // On failure InitNewBall has already destroyed the ball, so the pointer must not be used any
    // more.
    if (!InitNewBall(ball, pos, id)) return nullptr;
    // Reads the ball's own record instead of the arguments, since InitNewBall may have chosen
    // another ID and place.
    if (needUpdateInfo) editorBallManager.OnBallCreated(*ball->Ball());
    return ball;
}

bool StageEditor::InitNewBall(BallCtlBase* ball, engine::Vector3 pos, int id) {
    if (id == -1) id = editorBallManager.CreateNewID();
    if (IsNoPosition(pos)) {
        auto spot = GetRandomPosition();
        if (!spot) {
            // Destroyed before it has entered any list, so nothing is left pointing at it.
            engine::DestroyImmediate(ball->gameObject());
            Tip(kTableFullTip);
            return false;
        }
        pos = *spot;
    }
    // Has to precede AddEditorlistener, which copies the ID into the handle.
    ball->Ball()->ID = id;
    ball->SetPos(WholeDefine::Point3(pos));
    AddBallToGameCtl(ball);
    AddEditorlistener(ball->gameObject());
    return true;
}

// Keeps the live controllers and the stage's records in step: each new ball goes into both lists
// or, without a stage, into neither.
void StageEditor::AddBallToGameCtl(BallCtlBase* ball) {
    GameCtl* game = Game();
    if (!game || !game->Stage) return;
    game->AllBallCtlList.emplace_back(ball);
    // BallList is optional, and a stage without one gets an empty list before the first push.
    if (!game->Stage->BallList) game->Stage->BallList.emplace();
    game->Stage->BallList->push_back(ball->Ball());
}

// An obstacle lies flat on the table, so only x and z of the position and y of the rotation are
// used; the scale is taken whole. As with balls, needUpdateInfo is false when the record already
// exists in the manager.
engine::GameObject* StageEditor::AddObstacleToTable(int id, ObstacleType type, const engine::Vector3& pos,
                                                    const engine::Vector3& rotation,
                                                    const engine::Vector3& scale, bool needUpdateInfo) {
    GameCtl* game = Game();
    if (!game) return nullptr;
    auto record = std::make_shared<Obstacle>();
    record->ID = id;
    record->Type = type;
    record->X = pos.x;
    record->Z = pos.z;
    record->Rotate.SetY(rotation.y);
    record->Scale = WholeDefine::Point3(scale);
    engine::Log::Info(fmt::format("obj {}/{}", record->X, record->Z));
    engine::Log::Info(fmt::format("pos: {}/{}", pos.x, pos.z));
    engine::GameObject* obstacle = game->CreateObstacle(record);
    if (!obstacle) {
        engine::Log::Errorf("Stage editor: obstacle {} of type {} cannot be made", id,
                            static_cast<int>(type));
        return nullptr;
    }
    AddEditorlistener(obstacle);
    if (needUpdateInfo) editorObstacleManager.AddInfo(*record);
    return obstacle;
}

// Swaps in the table named by tableID, which the caller sets beforehand. The new table is built
// first, so if that fails the old one stays in place and the stage keeps its TableID.
bool StageEditor::AddTableToStage() {
    GameCtl* game = Game();
    if (!game || !game->Stage) return false;
    TableCtl* table = TableBuilder::CreateTable(tableID, game->transform());
    if (!table) {
        Tip("没有这个球桌：" + std::to_string(tableID));
        return false;
    }
    game->Stage->TableID = tableID;
    // The old table must be hidden before the pointer is replaced, as this is the last use of it
    // here.
    if (game->TableCtl) game->TableCtl->Hide();
    game->TableCtl = table;
    // The obstacles wear the new table's skin.
    for (const auto& obstacle : game->GetObstacleList())
        if (auto* skin = obstacle ? obstacle->GetComponent<ObstacleSkin>() : nullptr) skin->UpdateSkin();
    return true;
}

// The spot is found before an ID is requested, so a full table uses up no ID.
void StageEditor::OnSampleBallClicked(int ballNumber) {
    if (mode != EditorMode::EDITORMODE) return;
    auto spot = GetRandomPosition();
    if (!spot) return Tip(kTableFullTip);
    AddBallToTable(editorBallManager.CreateNewID(), ballNumber, *spot, true);
}

void StageEditor::OnSampleTableClicked(int id) {
    if (mode != EditorMode::EDITORMODE) return;
    const int previous = tableID;
    tableID = id;
    // Puts the old id back on failure, so tableID goes on naming the table in use.
    if (!AddTableToStage()) tableID = previous;
}

// A palette obstacle starts unrotated at scale 1. The list closes once the obstacle has been
// requested, but stays open when no spot was found.
void StageEditor::OnSampleObstacleClicked(ObstacleType type) {
    if (mode != EditorMode::EDITORMODE) return;
    auto spot = GetRandomObstaclePosition();
    if (!spot) return Tip(kTableFullTip);
    AddObstacleToTable(editorObstacleManager.CreateNewID(), type, *spot, {}, {1, 1, 1}, true);
    if (sampleObjstacleContainer) sampleObjstacleContainer->Hide();
}

// Makes the live balls match editorBallManager, matching by ID. Live balls without a record are
// removed first; then each record moves its ball or, if there is none, has one created.
void StageEditor::InitTableBallByEditor() {
    GameCtl* game = Game();
    if (!game) return;
    // Collected first and removed after the loop, so the list is not altered while it is being
    // walked.
    std::vector<BallCtlBase*> unrecorded;
    for (const auto& ball : game->AllBallCtlList) {
        if (!ball || !ball->Ball()) continue;
        if (!editorBallManager.HasInfo(ball->Ball()->ID))
            unrecorded.push_back(ball.Get());
        else
            AddEditorlistener(ball->gameObject());
    }
    for (auto* ball : unrecorded)
        RemoveBallFromTable(ball, false);
    for (auto& info : editorBallManager.ballsInfo) {
        // Only this local copy is rounded; the stored record keeps its full precision.
        engine::Vector3 position = Rounded(info.position.ToVector());
        if (IsNoPosition(position)) {
            // A record without a place takes a free spot, so that the saved stage has it too.
            if (auto spot = GetRandomPosition()) {
                // The drawn spot is used unrounded for both the ball and its record, so the two
                // agree exactly.
                position = *spot;
                info.position = WholeDefine::Point3(position);
            } else {
                engine::Log::Warningf("Stage editor: no free spot for ball {}", info.id);
            }
        }
        auto it = std::ranges::find_if(game->AllBallCtlList, [&info](const auto& ball) {
            return ball && ball->Ball() && ball->Ball()->ID == info.id;
        });
        if (it != game->AllBallCtlList.end())
            (*it)->SetPos(WholeDefine::Point3(position));
        else
            AddBallToTable(info.id, info.number, position, false);
    }
}

// Does for obstacles what InitTableBallByEditor does for balls, but also restores rotation and,
// for some stage types, scale.
void StageEditor::InitTableObstaclesByEditor() {
    GameCtl* game = Game();
    if (!game) return;
    std::vector<ObstacleCtl*> unrecorded;
    for (const auto& obstacle : game->GetObstacleList()) {
        if (!obstacle || !obstacle->Obstacle()) continue;
        if (!editorObstacleManager.HasInfo(obstacle->Obstacle()->ID))
            unrecorded.push_back(obstacle.Get());
        else
            AddEditorlistener(obstacle->gameObject());
    }
    for (auto* obstacle : unrecorded)
        RemoveObstacleFromTable(obstacle, false);
    const bool scaled = curStageType == StageType::Special || curStageType == StageType::Hero ||
                        curStageType == StageType::Ring;
    for (const auto& record : editorObstacleManager.obstaclesInfo) {
        // Fetched and searched anew for every record, because creating an obstacle below may
        // change the list and leave an older iterator invalid.
        const auto& list = game->GetObstacleList();
        auto it = std::ranges::find_if(list, [&record](const auto& obstacle) {
            return obstacle && obstacle->Obstacle() && obstacle->Obstacle()->ID == record->ID;
        });
        if (it == list.end()) {
            AddObstacleToTable(record->ID, record->Type, {record->X, 0, record->Z},
                               {0, record->Rotate.Y(), 0}, record->Scale.ToVector(), false);
            continue;
        }
        ObstacleCtl* obstacle = it->Get();
        // The live obstacle's own record is updated along with its transform so that both describe
        // the same placement. Its Scale is copied for every stage type, even where the transform's
        // scale is left alone.
        auto& built = *obstacle->Obstacle();
        built.X = record->X;
        built.Z = record->Z;
        built.Rotate.SetY(record->Rotate.Y());
        built.Scale = record->Scale;
        auto* t = obstacle->transform();
        t->SetLocalPosition({record->X, 0, record->Z});
        t->SetLocalEulerAngles({0, record->Rotate.Y(), 0});
        // Only these types take the record's scale; the others keep the one they were built with.
        if (scaled) t->SetLocalScale(record->Scale.ToVector());
    }
}

// Rebuilds the table only when the stage has a different one. With tableID 3 and a stage on table
// 1, table 3 is built and stored, and a second call does nothing. After a failed build the ids
// still differ, so the next call tries again.
void StageEditor::InitTableByEditor() {
    GameCtl* game = Game();
    if (!game || !game->Stage || tableID == game->Stage->TableID) return;
    AddTableToStage();
}

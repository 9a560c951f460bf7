/*
 * Edits stages on the live match table and keeps placement records beside it, from which balls and
 * obstacles are saved. The list window picks a stage, EnterEditorMode leads to SetMode, and each
 * change of mode passes through there: it loads the stage on leaving NONE, then updates the table,
 * the windows and the handles in that order. Test play may scatter the balls freely, because the
 * return to editing rebuilds the table from the records. Leaving sets NONE, which saves the stage
 * while it is still loaded, and only then is the table cleared.
 */
#include "editor/stage/StageEditor.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "core/ConfigHelper.h"
#include "core/EventMgr.h"
#include "core/GameEvent.h"
#include "data/UserDataMgr.h"
#include "editor/stage/StageEditorFactory.h"
#include "editor/stage/StageListComponent.h"
#include "editor/stage/StageSaver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "match/GameCtl.h"
#include "match/GameEventManager.h"
#include "table/TableLayers.h"
#include "table/TableMatchState.h"
#include "table/balls/BallCtlBase.h"
#include "table/cue/CueCtl.h"
#include "table/lines/LineCtl.h"
#include "table/obstacles/ObstacleCtl.h"
#include "ui/UIMgr.h"
#include "ui/UITheme.h"

namespace {

// Two decimals, halves away from zero.
float Round2(float v) {
    return std::round(v * 100.0f) / 100.0f;
}

// A copy of a stage record with its own ball and obstacle records.
std::shared_ptr<Stage> Copy(const Stage& stage) {
    // Copying the record alone would copy only the pointers, so both stages would share their
    // balls and obstacles. The loops give the copy objects of its own; absent lists stay absent.
    auto copy = std::make_shared<Stage>(stage);
    if (copy->BallList)
        for (auto& ball : *copy->BallList)
            ball = std::make_shared<Ball>(*ball);
    if (copy->ObstacleList)
        for (auto& obstacle : *copy->ObstacleList)
            obstacle = std::make_shared<Obstacle>(*obstacle);
    return copy;
}

}  // namespace

void StageEditor::Awake() {
    curStageType = StageType::NormalThreeStar;
    LoadStageList(curStageType);
}

GameCtl* StageEditor::Game() const {
    return GameCtl::Instance();
}

std::optional<StageLoader::StageList> StageEditor::LoadStageList(StageType type) {
    loader = StageLoader(type, StageLoader::LoadMode::DEVELOPMENT);
    stageList = loader.stageList;
    return stageList;
}

std::pair<StageType, std::string> StageEditor::NextStageType(StageType from) {
    switch (from) {
        case StageType::Normal:
            return {StageType::Special, "把环关卡"};
        case StageType::Special:
            return {StageType::Hero, "解迷关卡"};
        case StageType::Hero:
            return {StageType::Ring, "走位关卡"};
        case StageType::Ring:
            return {StageType::AI, "AI关卡"};
        case StageType::AI:
            return {StageType::NormalThreeStar, "普通三星关卡"};
        case StageType::NormalThreeStar:
            return {StageType::RewardStage, "奖励关卡"};
        // RewardStage lands here and closes the cycle; so does a type outside it, which therefore
        // restarts at Normal.
        default:
            return {StageType::Normal, "普通关卡"};
    }
}

std::string StageEditor::SwitchStageType() {
    auto [next, text] = NextStageType(curStageType);
    curStageType = next;
    LoadStageList(curStageType);
    return text;
}

int StageEditor::NewStage() {
    // No file for the type counts as an empty list, so its first stage gets id 1. Otherwise the id
    // follows the largest one and gaps stay open: ids 1, 2 and 7 give 8.
    auto list = LoadStageList(curStageType).value_or(StageLoader::StageList{});
    int largest = 0;
    for (const auto& stage : list)
        largest = std::max(largest, stage->StageID);
    auto stage = StageEditorFactory::CreateStage(curStageType, largest + 1);
    list.push_back(stage);
    stageList = list;
    SaveStage(*stage);
    return stage->StageID;
}

std::string StageEditor::StartBagText(BagType bag) {
    // Indexed by the BagType value, so the order must follow the enumeration: value 2 gives 右上. A
    // value outside 0 to 5 yields the prefix alone.
    static const char* const kLabels[] = {"左上", "中上", "右上", "右下", "中下", "左下"};
    const int index = static_cast<int>(bag);
    return std::string("起始袋口：") + (index >= 0 && index < 6 ? kLabels[index] : "");
}

void StageEditor::NextBagType() {
    // After pocket 5 comes 0 again. Only the field and the label change here; a stage gets the
    // pocket in SaveStage or when the table is rebuilt after test play.
    const int next = static_cast<int>(startBagType) + 1;
    startBagType = static_cast<BagType>(next > 5 ? 0 : next);
    if (auto* label = _btnChangeStartBagBtn
                          ? _btnChangeStartBagBtn->GetComponentInChildren<engine::ui::Text>()
                          : nullptr)
        label->SetText(StartBagText(startBagType));
}

engine::Color StageEditor::GetStageTextColor(StageType type) {
    return type == StageType::Special ? engine::Color::green : engine::Color::white;
}

void StageEditor::BuildWindows(engine::Transform* canvas) {
    stageListComponent = StageListComponent::Create(canvas);
    siteConfig = SiteConfigComponent::Create(canvas);
    engine::GameObject* panel = engine::ui::CreateUIObject("EditorPanel", canvas, {1040, 300}, {0, -760});
    UITheme::Panel("Back", panel->transform(), {1040, 300}, {});
    _txtSelected =
        UITheme::Label("txtSelected", panel->transform(), {980, 70}, {0, 100}, "", 40, UITheme::Cyan);
    startTestButton = UITheme::Button("btnTest", panel->transform(), {300, 110}, {-340, -40},
                                      UITheme::ButtonGreen, "开始测试");
    _btnChangeStartBagBtn = UITheme::Button("btnStartBag", panel->transform(), {340, 110}, {0, -40},
                                            UITheme::Grey, StartBagText(startBagType), 40);
    exitButton = UITheme::Button("btnExit", panel->transform(), {300, 110}, {340, -40}, UITheme::Red, "退出");
    startTestButton->onClick.AddListener(this, &StageEditor::TriggerMode);
    _btnChangeStartBagBtn->onClick.AddListener(this, &StageEditor::NextBagType);
    exitButton->onClick.AddListener(this, &StageEditor::ExitEditorMode);
    // Assigned before BuildPlacingWindows, which adds its buttons to this panel. The panel stays
    // hidden until UpdateUI shows it for EDITORMODE.
    editorPanel = panel;
    panel->SetActive(false);
    BuildPlacingWindows(canvas);
    BuildControls(canvas);
}

void StageEditor::OpenStageListWindow() {
    if (!stageListComponent) return;
    LoadStageList(curStageType);
    stageListComponent->OpenList(stageList, GetStageTextColor(curStageType));
    UserDataMgr::SetStageEditorIsTrue();
    entered = false;
    auto* list = stageListComponent.Get();
    list->onStageClick = [this](int id) {
        engine::Log::Info("进入第" + std::to_string(id));
        EnterEditorMode(id);
    };
    list->onNewClick = [this, list] {
        const int id = NewStage();
        list->InsertStage(id);
    };
    list->onSwitchClick = [this, list] {
        list->SetSwithBtnText(SwitchStageType());
        list->ResetList(stageList, GetStageTextColor(curStageType));
    };
    list->onCloseClick = [this, list] {
        list->onStageClick = nullptr;
        list->onNewClick = nullptr;
        list->onSwitchClick = nullptr;
        list->onCloseClick = nullptr;
        // Closed without a stage: normal play must show the hero conditions again.
        if (!entered) UserDataMgr::SetStageEditorIsFalse();
    };
}

void StageEditor::EnterEditorMode(int id) {
    stageID = id;
    // Set before CloseList, so a close callback run from there would find a stage entered and
    // leave the editor flag on.
    entered = true;
    if (showMap) showMap(false);
    if (stageListComponent) stageListComponent->CloseList();
    // The stage is built behind the loading curtain, once it has faded in.
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->LoadingPanel) {
        engine::Ref<StageEditor> self(this);
        ui->LoadingPanel->Show(
            [self] {
                if (self) self->SetMode(EditorMode::EDITORMODE);
            },
            nullptr);
    } else {
        SetMode(EditorMode::EDITORMODE);
    }
    // With a loading curtain this can run before the stage is loaded, since SetMode waits for the
    // callback. An OnEditorEnter override must not rely on mode or on the table's contents.
    OnEditorEnter();
    if (siteConfig) {
        siteConfig->Init(stageID);
        schedule = siteConfig->_cfg;
    }
}

void StageEditor::UpdateUI(EditorMode m) {
    UpdatePlacingUI(m);
    const bool editing = m == EditorMode::EDITORMODE;
    SetClothInput(!editing);
    if (m != EditorMode::NONE) {
        const bool testing = m == EditorMode::TESTMODE;
        if (auto* label =
                startTestButton ? startTestButton->GetComponentInChildren<engine::ui::Text>() : nullptr)
            label->SetText(testing ? "退出测试" : "开始测试");
        // Test play hides the exit button, so the author returns to editing before leaving. The
        // panel itself stays, as the test button on it is also the way back.
        if (exitButton) exitButton->gameObject()->SetActive(!testing);
        if (editorPanel && !testing) editorPanel->SetActive(true);
        GameCtl* game = Game();
        if (CueCtl* cue = game && game->cueCtl ? game->cueCtl.Get() : nullptr) {
            if (testing) {
                cue->Show();
            } else {
                cue->Hide();
                if (game->aimLineCtl) game->aimLineCtl->Clear();
            }
        }
        // The table's aiming follows the pointer only in test play.
        EventMgr::Tigger(testing ? GameEvent::StartTouch : GameEvent::StopTouch);
        if (UIMgr* ui = UIMgr::Instance(); ui && ui->GamePanel) {
            if (testing)
                ui->GamePanel->Show(false);
            else
                ui->GamePanel->Hide(true, PanelBase::kFadeTime);
        }
    }
    // A selection does not survive a change of mode, as the return from test play replaces the
    // objects it could point to.
    UnselectBall();
}

void StageEditor::SetMode(EditorMode m) {
    // Repeating the current mode does nothing, so leaving with no stage open saves nothing.
    if (m == mode) return;
    bool init = false;
    if (mode == EditorMode::NONE) {
        // A stage that fails to load leaves mode at NONE, before the mode's windows or handles are
        // updated, so another attempt starts from here again.
        if (!OnEditorInit()) return;
        init = true;
    }
    mode = m;
    // The init flag tells UpdateStage that OnEditorInit has just loaded the stage, so it need not
    // rebuild it from the records.
    UpdateStage(m, init);
    UpdateUI(m);
    UpdateBallScript(m);
}

void StageEditor::TriggerMode() {
    if (mode == EditorMode::TESTMODE)
        SetMode(EditorMode::EDITORMODE);
    else if (mode == EditorMode::EDITORMODE)
        SetMode(EditorMode::TESTMODE);
}

bool StageEditor::OnEditorInit() {
    GameCtl* game = Game();
    if (!game || !game->LoadStage(curStageType, stageID, true) || !game->Stage) {
        engine::Log::Errorf("Stage editor: stage {} of type {} could not be opened", stageID,
                            static_cast<int>(curStageType));
        return false;
    }
    editorBallManager.InitBallsInfo(game->Stage->BallList.value_or(Stage::BallRecords{}));
    editorObstacleManager.InitObstacleInfo(game->Stage->ObstacleList);
    tableID = game->Stage->TableID;
    startBagType = game->Stage->StartBagReward;
    return true;
}

void StageEditor::UpdateStage(EditorMode m, bool init) {
    GameCtl* game = Game();
    if (!game) return;
    auto* events = game->gameObject()->GetComponent<GameEventManager>();
    switch (m) {
        case EditorMode::EDITORMODE: {
            game->isEditor = true;
            if (events) events->Close();
            if (!init && game->Stage) {
                // Back from test play: the table is rebuilt from the records, not from where the balls
                // rolled to (potted ones come back).
                auto stage = Copy(*game->Stage);
                stage->BallList = editorBallManager.ConvertToData();
                auto obstacles = editorObstacleManager.ConvertToData();
                // Only these types take a record's scale; the others keep the one they were built with.
                const bool scaled = curStageType == StageType::Special || curStageType == StageType::Hero ||
                                    curStageType == StageType::Ring;
                if (obstacles && !scaled && game->Stage->ObstacleList) {
                    // Records and built obstacles are matched by ID, so their order in the two
                    // lists does not matter. A record without a match keeps its own scale.
                    for (auto& obstacle : *obstacles)
                        for (const auto& built : *game->Stage->ObstacleList)
                            if (built->ID == obstacle->ID) obstacle->Scale = built->Scale;
                }
                stage->ObstacleList = obstacles;
                stage->TableID = tableID;
                stage->StartBagReward = startBagType;
                game->LoadStage(stage, true);
            }
            InitTableBallByEditor();
            InitTableObstaclesByEditor();
            InitTableByEditor();
            game->GameState = GameState::NotStarted;
            // Handles come last, so objects the three calls above added to match the records get
            // one too.
            AttachEditingHandles();
            break;
        }
        case EditorMode::TESTMODE:
            if (events) {
                events->Open();
                events->ManuallStageLoad({}, schedule);
                // The start pocket comes from the editor's field, so a choice made with
                // NextBagType counts in test play before it is saved.
                events->SetStartBagSite(static_cast<int>(startBagType));
                events->OnPowerStart(0);
            }
            game->GameState = GameState::Operate;
            break;
        case EditorMode::NONE:
            if (game->Stage) SaveStage(*game->Stage);
            break;
    }
}

bool StageEditor::SaveStage(Stage& stage) {
    // Ball records are not written into a Constellation stage, which keeps the list it has. Other
    // types also keep theirs when ConvertToData gives none, whereas missing obstacle records below
    // become an empty list.
    if (stage.Type != StageType::Constellation) {
        if (auto balls = editorBallManager.ConvertToData()) stage.BallList = std::move(balls);
    }
    stage.StartBagReward = startBagType;
    // No table has id 0: a stage made before any was opened gets the first table.
    stage.TableID = tableID > 0 ? tableID : 1;
    engine::Log::Info("保存起始袋口为  " + std::string(engine::JsonEnumToName(startBagType).value_or("")));
    stage.ObstacleList = editorObstacleManager.ConvertToData().value_or(Stage::ObstacleRecords{});
    // The saver is chosen by curStageType, so that must still be the type the stage was opened or
    // made under.
    StageSaver saver(curStageType);
    if (saver.SaveStage(stage)) return true;
    if (auto* ui = UIMgr::Instance()) ui->Tips("关卡保存失败：" + saver.GetFilePath());
    return false;
}

std::string StageEditor::BallStatusText(int id, const engine::Vector3& position, const engine::Vector3& cue,
                                        bool isCue) {
    double slope = 0;
    const float dx = position.x - cue.x;
    // A ball with the same x as the cue ball shows 0, which avoids a division by zero. Otherwise
    // this is the slope of the line between them: a ball at x 3, z 2 and a cue ball at x 1, z 1
    // give 1 / 2 = 0.5.
    if (!isCue && dx != 0) slope = std::round((position.z - cue.z) / dx * 100.0) / 100.0;
    return fmt::format("{}-ID: X:{:.2f} | Y:{:.2f} | A:{}", id, position.x, position.z, slope);
}

std::string StageEditor::ObstacleStatusText(const engine::Vector3& position) {
    return fmt::format("     X:{:.2f} | Y:{:.2f}", position.x, position.z);
}

engine::Vector3 StageEditor::JoystickStep(const engine::Vector2& v) {
    // A stick value of 12 gives a step of 0.24. A value of 0.2 rounds to no step, so a very slight
    // push moves nothing.
    return {Round2(v.x / 50.0f), 0, Round2(v.y / 50.0f)};
}

bool StageEditor::InBox(const engine::Vector3& p) const {
    return p.x >= xMin && p.x <= xMax && p.z >= zMin && p.z <= zMax;
}

void StageEditor::ExitEditorMode() {
    UserDataMgr::SetStageEditorIsFalse();
    // Read before OnEditorExit, which sets mode to NONE; afterwards it could not tell whether a
    // stage was open.
    const bool open = mode != EditorMode::NONE;
    // The match panel fades out, then the loading curtain passes over the table being cleared.
    if (UIMgr* ui = UIMgr::Instance(); ui && ui->GamePanel) {
        engine::Ref<UIMgr> shell(ui);
        ui->GamePanel->Hide(true, 0.3f, [shell] {
            if (shell && shell->LoadingPanel) shell->LoadingPanel->Show(nullptr, nullptr);
        });
    }
    OnEditorExit();
    // The schedule is saved only for a stage that was open.
    if (siteConfig) {
        if (open) siteConfig->SaveData();
        // Clear comes after the save, which needs the panel's data. Dropping schedule keeps the
        // next stage's test play from using this one's.
        siteConfig->Clear();
        schedule = nullptr;
    }
}

void StageEditor::OnEditorExit() {
    // This comes first because the save it triggers works on game->Stage, and ClearStage below
    // takes that stage off the table.
    SetMode(EditorMode::NONE);
    if (editorPanel) editorPanel->SetActive(false);
    if (showMap) showMap(true);
    GameCtl* game = Game();
    if (!game) return;
    game->isEditor = false;
    game->ClearStage();
    if (auto* events = game->gameObject()->GetComponent<GameEventManager>()) events->SetActive(true);
}

bool StageEditor::OnJoyStickMove(engine::GameObject* selected, const engine::Vector2& v) {
    if (!selected) return false;
    const engine::Vector3 target = selected->transform()->position() + JoystickStep(v);
    const int ballLayer = 1 << TableLayers::Ball;
    // Two hits are needed to refuse, since a moved ball can find its own collider in the sphere.
    // The record is not touched here; ChangeBallPosition stores the place.
    if (engine::Physics::OverlapSphere(target, 0.6f, ballLayer).size() > 1) return false;
    selected->transform()->SetPosition(target);
    return true;
}

void StageEditor::OnJoyStickMiniMove(engine::GameObject* selected, const engine::Vector2& v) {
    if (!selected || !selected->GetComponent<ObstacleCtl>()) return;
    auto* t = selected->transform();
    // Between -0.2 and 0.2 an axis does nothing, so a mostly sideways push scales without turning.
    // Sizes along x and z change by the same amount, and the height stays.
    if (v.x > 0.2f) t->SetLocalScale(t->localScale() + engine::Vector3(0.01f, 0, 0.01f));
    if (v.x < -0.2f) t->SetLocalScale(t->localScale() - engine::Vector3(0.01f, 0, 0.01f));
    if (v.y > 0.2f) t->Rotate(engine::Vector3(0, 1, 0), 0.3f);
    if (v.y < -0.2f) t->Rotate(engine::Vector3(0, 1, 0), -0.3f);
}

void StageEditor::RotateSelected(engine::GameObject* selected) {
    auto* obstacle = selected ? selected->GetComponent<ObstacleCtl>() : nullptr;
    if (!obstacle || !obstacle->Obstacle()) return;
    // Turned from the stored angle, so the stored value stays a whole multiple.
    const float y = std::fmod(obstacle->Obstacle()->Rotate.Y() + 45.0f, 360.0f);
    // The fmod above keeps the angle below 360: 315 + 45 = 360 is stored as 0.
    obstacle->Obstacle()->Rotate.SetY(y);
    selected->transform()->SetLocalEulerAngles({0, y, 0});
    ChangeRotation(selected);
}

void StageEditor::ChangeRotation(engine::GameObject* selected) {
    auto* obstacle = selected ? selected->GetComponent<ObstacleCtl>() : nullptr;
    if (!obstacle || !obstacle->Obstacle()) return;
    auto* t = selected->transform();
    // Place and scale are read from the transform, the angle from the stage's obstacle, which is
    // why RotateSelected sets Rotate before it calls this.
    editorObstacleManager.UpdateInfo(obstacle->Obstacle()->ID, t->position(),
                                     {0, obstacle->Obstacle()->Rotate.Y(), 0}, t->localScale());
    if (auto held = editorObstacleManager.GetObstacle(obstacle->Obstacle()->ID))
        held->Rotate.SetY(obstacle->Obstacle()->Rotate.Y());
}

void StageEditor::ChangeBallPosition(engine::GameObject* selected) {
    if (!selected) return;
    const engine::Vector3 p = selected->transform()->position();
    if (auto* ball = selected->GetComponent<BallCtlBase>(); ball && ball->Ball()) {
        const int id = ball->Ball()->ID;
        if (!InBox(p)) {
            if (ball->Ball()->Number != 0) return RemoveBallFromTable(ball, true);
            // The cue ball stays: a stage without it cannot be played.
            if (auto* info = editorBallManager.GetBallInfo(id)) {
                selected->transform()->SetPosition(info->position.ToVector());
                ball->Ball()->Point = info->position;
            }
            return;
        }
        // The ball is put down at height 0 whatever height it was released at. The live object,
        // the stage's ball and the placement record all take this point, as saving and the rebuild
        // after test play read the record.
        const engine::Vector3 placed{p.x, 0, p.z};
        selected->transform()->SetPosition(placed);
        ball->Ball()->Point = WholeDefine::Point3(placed);
        editorBallManager.UpdateInfo(id, WholeDefine::Point3(placed), ball->Ball()->Rotate);
        return;
    }
    if (auto* obstacle = selected->GetComponent<ObstacleCtl>(); obstacle && obstacle->Obstacle()) {
        if (!InBox(p)) return RemoveObstacleFromTable(obstacle, true);
        obstacle->Obstacle()->X = p.x;
        obstacle->Obstacle()->Z = p.z;
        ChangeRotation(selected);
    }
}

void StageEditor::RemoveBallFromTable(BallCtlBase* ball, bool removeFromInfo) {
    GameCtl* game = Game();
    if (!ball || !ball->Ball() || !game) return;
    // A selection goes with its object.
    if (selectedBall.Get() == ball->gameObject()) UnselectBall();
    const int id = ball->Ball()->ID;
    // With removeFromInfo false the ball leaves only the table and the loaded stage, and its
    // record can bring it back at the next rebuild.
    if (removeFromInfo) editorBallManager.RemoveInfo(id);
    if (game->Stage && game->Stage->BallList) {
        auto& list = *game->Stage->BallList;
        auto it = std::ranges::find_if(list, [id](const auto& b) { return b->ID == id; });
        if (it != list.end()) list.erase(it);
    }
    auto& ctls = game->AllBallCtlList;
    auto it =
        std::ranges::find_if(ctls, [id](const auto& c) { return c && c->Ball() && c->Ball()->ID == id; });
    if (it != ctls.end()) ctls.erase(it);
    // Destroyed last, after both lists have let go of the ball, so that neither keeps an entry for
    // a destroyed object.
    engine::Destroy(ball->gameObject());
}

void StageEditor::RemoveObstacleFromTable(ObstacleCtl* obstacle, bool removeFromInfo) {
    GameCtl* game = Game();
    if (!obstacle || !obstacle->Obstacle() || !game) return;
    if (selectedBall.Get() == obstacle->gameObject()) UnselectBall();
    // Only the placement record is dropped here; taking the obstacle itself off the table is left
    // to the controller, which gets its ID.
    if (removeFromInfo) editorObstacleManager.RemoveInfo(obstacle->Obstacle()->ID);
    game->DeleteObstacle(obstacle->Obstacle()->ID);
}

/*
 * Carries a match from the request for a stage to its teardown. StartGame checks the stage, clears
 * the old one, stores the caller's data and shows the loading panel; when the panel reports itself
 * shown, LoadStage attaches the mode, builds table, balls and obstacles, and raises
 * StageLoadComplete, whose handler shows the cue and schedules the first aim. ClearStage undoes
 * all this, and ResetStage and QuitGame are built on it. The delayed steps are tied together by
 * startToken, which goes up at a start and at a clear, so a step whose stored token no longer
 * matches does nothing. Checks come before changes: a refused stage leaves the one in play as it
 * was.
 */
#include "match/GameCtl.h"

#include <algorithm>

#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "core/TextParse.h"
#include "core/Tools.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_Cue.h"
#include "data/config/LocalData_Table.h"
#include "data/config/LocalData_User.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/kit/CameraBrain.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "match/GameLogic.h"
#include "match/GameReporter.h"
#include "match/MatchHooks.h"
#include "match/StageAddFreeBallFunction.h"
#include "match/StageModes.h"
#include "script/LuaGameHooks.h"
#include "script/LuaTools.h"
#include "services/AnalyticsTools.h"
#include "stages/config/LocalData_Stage.h"
#include "stages/config/StageLoader.h"
#include "table/TableBuilder.h"
#include "table/TableCtl.h"
#include "table/balls/MainBallCtl.h"
#include "table/balls/TargetBallCtl.h"
#include "table/obstacles/ObstacleCtl.h"
#include "ui/ResMgr.h"
#include "ui/ShellLinks.h"
#include "ui/UIMgr.h"

namespace {

// Null when there is no UI manager or its panel reference is empty, so callers test the pointer
// before they use it.
PanelBase* GamePanel() {
    UIMgr* ui = UIMgr::Instance();
    return ui ? ui->GamePanel.Get() : nullptr;
}

// The culling mask of the 3D view's camera: everything but the UI layers 5, 18 and 21.
constexpr int k3DCameraMask = ~((1 << 5) | (1 << 18) | (1 << 21));

}  // namespace

void GameCtl::Awake() {
    instance = this;
    // The hooks installed here look the controller up at each call instead of capturing this, and
    // give a default answer when Instance() is null.
    StageInPlay::Install([] {
        GameCtl* ctl = Instance();
        return ctl ? StageInPlayInfo{ctl->Stage.get(), ctl->_nodeID} : StageInPlayInfo{};
    });
    // True also while the loading panel is up: GameState leaves NotStarted only when
    // OnStageLoadComplete runs.
    ShellLinks::matchNotStarted = [] {
        GameCtl* ctl = Instance();
        return !ctl || ctl->GameState == ::GameState::NotStarted;
    };
    TableMatchState::Install([]() -> TableMatchState* {
        GameCtl* ctl = Instance();
        return ctl ? &ctl->tableState : nullptr;
    });
    LuaGameHooks::SetStartGame([](LuaStageRequest request) {
        GameCtl* ctl = Instance();
        if (!ctl) {
            engine::Log::Error("The scripts asked for a stage, but there is no match controller");
            return false;
        }
        // Only the callback is moved out of the request; reporterType and nodeID are still read
        // from it in the call below.
        auto onResult = std::move(request.onResult);
        return ctl->StartGame(
            static_cast<StageType>(request.stageType), request.stageID, nullptr,
            [onResult](const std::shared_ptr<::GameResult>& result) {
                // A null result reaches the script as not complete and no all-combo, because both
                // flags test the pointer before reading it.
                if (onResult)
                    onResult(LuaGameResult{result && result->Complete, result && result->IsAllCombo()});
            },
            {}, request.reporterType, request.nodeID);
    });

    // Handlers first, then the aids: the controller's handler runs before theirs.
    EventMgr::Add(GameEvent::StageLoadComplete, this, &GameCtl::OnStageLoadComplete);
    EventMgr::Add(GameEvent::Start, this, &GameCtl::OnStart);
    EventMgr::Add(GameEvent::Power, this, &GameCtl::OnPower);
    EventMgr::Add(GameEvent::AllBallStop, this, &GameCtl::OnAllBallStop);
    EventMgr::Add(GameEvent::PowerEnd, this, &GameCtl::OnPowerEnd);
    EventMgr::Add(GameEvent::RegretBall, this, &GameCtl::OnRegretBall);
    EventMgr::Add(GameEvent::TargetBallIntoBag, this, &GameCtl::OnTargetBallIntoBag);
    // A lambda cannot be compared with another, so these two handlers are added under a key of
    // owner and name. OnDestroy has to use the same pair to remove them.
    EventMgr::Add(GameEvent::PlayVideo, {this, "PlayVideo"},
                  [this](const std::any&) { VideoPlaying = true; });
    EventMgr::Add(GameEvent::CloseVideo, {this, "CloseVideo"},
                  [this](const std::any&) { VideoPlaying = false; });
    EventMgr::Add(GameEvent::HitBallAnError, this, &GameCtl::OnHitBallAnError);
    EventMgr::Add(GameEvent::UnlockScene, this, &GameCtl::OnUnlockScene);
    EventMgr::Add(GameEvent::BossReturnMap, this, &GameCtl::OnBossReturnMap);

    // An aid whose hook is empty is skipped, so a match can run without it.
    // StageAddFreeBallFunction is added directly and does not depend on a hook.
    const MatchHooks& hooks = MatchHooks::Instance();
    auto attach = [&](MatchAid aid) {
        if (const auto& attacher = hooks.Aid(aid)) attacher(*gameObject());
    };
    attach(MatchAid::RegretBallFunction);
    attach(MatchAid::LockingBallFunction);
    attach(MatchAid::UIOpenFunction);
    gameObject()->AddComponent<StageAddFreeBallFunction>();
    attach(MatchAid::SpecialGoalFunction);
    attach(MatchAid::BuffBallFunction);
    attach(MatchAid::HeroModeFunction);
    // Start-up loads the store before the main scene; a controller made without it has nothing to stamp.
    if (UserDataMgr::PlayerData()) UserDataMgr::SetLastLoginTime();
}

void GameCtl::Start() {
    // Pocket events run only where the stage editor opens them.
    if (GameEventManager* events = GameEventManager::Instance()) events->Close();
}

// Mirrors the Add calls of Awake. A handler added there needs its Remove here, or the bus would
// keep a handler that points to a destroyed controller.
void GameCtl::OnDestroy() {
    EventMgr::Remove(GameEvent::StageLoadComplete, this, &GameCtl::OnStageLoadComplete);
    EventMgr::Remove(GameEvent::Start, this, &GameCtl::OnStart);
    EventMgr::Remove(GameEvent::Power, this, &GameCtl::OnPower);
    EventMgr::Remove(GameEvent::AllBallStop, this, &GameCtl::OnAllBallStop);
    EventMgr::Remove(GameEvent::PowerEnd, this, &GameCtl::OnPowerEnd);
    EventMgr::Remove(GameEvent::RegretBall, this, &GameCtl::OnRegretBall);
    EventMgr::Remove(GameEvent::TargetBallIntoBag, this, &GameCtl::OnTargetBallIntoBag);
    EventMgr::Remove(GameEvent::PlayVideo, {this, "PlayVideo"});
    EventMgr::Remove(GameEvent::CloseVideo, {this, "CloseVideo"});
    EventMgr::Remove(GameEvent::HitBallAnError, this, &GameCtl::OnHitBallAnError);
    EventMgr::Remove(GameEvent::UnlockScene, this, &GameCtl::OnUnlockScene);
    EventMgr::Remove(GameEvent::BossReturnMap, this, &GameCtl::OnBossReturnMap);
}

void GameCtl::Update() {
    HideAimLineWithoutCue();
}

// ---- start ----

bool GameCtl::StartGame(StageType stageType, int stageID, LoadCallback onLoadEvent,
                        ResultCallback onResultEvent, std::any args, int reporterType,
                        const std::string& nodeID) {
    DebugTools::Log(DebugLogType::GameCtl,
                    "StageID:" + std::to_string(stageID) + " StageType:" + StageTypeName(stageType));
    std::shared_ptr<::Stage> stage =
        StageLoader(stageType, StageLoader::LoadMode::DEVELOPMENT).GetStage(stageID);
    if (!stage) {
        RefuseStart("there is no stage " + std::to_string(stageID) + " of type " + StageTypeName(stageType));
        return false;
    }
    DebugTools::Log(DebugLogType::GameCtl, "new stage type is " + StageTypeName(stage->Type));
    std::string why;
    // The overload called below makes the same check, but by then the main panel would already be
    // hidden; checking here lets a refusal leave it on screen.
    if (!CanBuild(*stage, why)) {
        RefuseStart(why);
        return false;
    }
    // The caller's view changes only once the stage is known to start.
    LuaTools::Instance().HideMainPanel();
    return StartGame(std::move(stage), std::move(onLoadEvent), std::move(onResultEvent), std::move(args),
                     reporterType, nodeID);
}

// Returns true once the start is accepted, which can be well before the table exists: the stage is
// built in OnLoadingPanelShown. Until then the member Stage stays null and the record lives in the
// callback given to the panel.
bool GameCtl::StartGame(std::shared_ptr<::Stage> stage, LoadCallback onLoadEvent,
                        ResultCallback onResultEvent, std::any args, int reporterType,
                        const std::string& nodeID) {
    std::string why = "no stage";
    // With a null stage CanBuild is not called and why keeps its first text; otherwise CanBuild
    // replaces it with the reason.
    if (!stage || !CanBuild(*stage, why)) {
        RefuseStart(why);
        return false;
    }
    // Must come before the result, arguments, reporter type and node are stored below, since
    // ClearStage resets all of them.
    if (Stage) ClearStage();
    // Needed besides the step in ClearStage, which is skipped while no stage is built. If one
    // start takes the token from 4 to 5 and a second comes before the panel is shown, the token
    // becomes 6 and the first start's callback, carrying 5, is dropped.
    ++startToken;
    LocalData_Cue::Instance().isStartGame = true;

    // Assigned on every start, so starting a stage of another type turns the flag off again.
    if (auto* player = UserDataMgr::PlayerData().get())
        player->IsOpenSpecialStage = stage->Type == StageType::Constellation;
    if (stage->Type == StageType::AI) DebugTools::Log(DebugLogType::GameCtl, "创建了AI结果");
    if (auto result = CreateGameResult(stage->Type, nodeID)) {
        result->StageType = stage->Type;
        result->StageID = stage->StageID;
        GameResult = std::move(result);
    } else {
        engine::Log::Error("没有这个类型的关卡结果！！！");
    }
    this->onResultEvent = std::move(onResultEvent);
    _args = std::move(args);
    _reporterType = reporterType;
    _nodeID = nodeID;

    DebugTools::Log(DebugLogType::GameCtl, "显示Loading");
    LuaTools::Instance().HidePointAndDiamondPanel();
    const uint64_t token = startToken;
    // The panel may call back much later, so the callback holds a reference it can test instead of
    // a bare this.
    engine::Ref<GameCtl> self(this);
    auto shown = [self, token, stage, onLoadEvent = std::move(onLoadEvent)] {
        if (self) self->OnLoadingPanelShown(token, stage, onLoadEvent);
    };
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->LoadingPanel) {
        ui->LoadingPanel->Show(std::move(shown), nullptr);
    } else {
        engine::Log::Warning("No loading panel: the stage is built at once");
        shown();
    }
    // The token captured here is the one from before the panel was shown. Without a loading panel,
    // shown() has already run and a failed build has raised startToken; InvokeForThisStart would
    // then record the newer value, and only the test inside OnPanelAgain drops the call.
    InvokeForThisStart(
        "PanelAgain", [this, token] { OnPanelAgain(token); }, kPanelAgainDelay);
    return true;
}

// Second half of a start. The stage arrives as an argument because the member Stage is set only by
// LoadStage.
void GameCtl::OnLoadingPanelShown(uint64_t token, std::shared_ptr<::Stage> stage, LoadCallback onLoadEvent) {
    if (token != startToken) return;
    DebugTools::Log(DebugLogType::GameCtl, "显示Loading完成");
    if (onLoadEvent) onLoadEvent();
    // Tested again because onLoadEvent is the caller's code and may itself have started or cleared
    // a stage.
    if (token != startToken) return;
    // StartGame has already cleared the previous stage, so LoadStage has none to clear here; a
    // clear at this point would throw away the result, arguments and node just stored.
    if (!LoadStage(stage, false)) {
        // Checked at the start already; the loaded panel fades out by itself.
        ClearStage();
        // Brings back the panels that the start had hidden, so the player is not left without a
        // view.
        LuaTools::Instance().ShowMainPanel();
        LuaTools::Instance().ShowPointAndDiamondPanel();
        return;
    }
    if (PanelBase* panel = GamePanel()) panel->Show(false);
    // Gives this stage its fixed aim along x at once, before the delayed AimSetUp. TargetAim
    // leaves the same stage alone, so later turns do not replace the direction through it.
    if (Stage->StageID == 1 && Stage->Type == StageType::NormalThreeStar) SetCueDirection({1, 0, 0});
}

void GameCtl::OnPanelAgain(uint64_t token) {
    if (token != startToken) return;
    if (PanelBase* panel = GamePanel()) panel->Show(true, PanelBase::kFadeTime);
    InvokeForThisStart(
        "AIStageLoadOK",
        [this] {
            // The duel set itself up when its table was built; once a shot is struck it must not again.
            if (BoutList.empty()) EventMgr::Tigger(GameEvent::AIStageLoadOK);
            // Runs whether or not a shot has been struck; only the event above depends on the
            // empty BoutList.
            UserDataMgr::ResertGameSetCameraTrue();
        },
        kAIStageLoadOKDelay);
}

// Touches neither Stage nor startToken, so a match in play goes on after a refused start. The
// loading panel is hidden only if it is active, as when the caller had opened it beforehand.
void GameCtl::RefuseStart(const std::string& why) {
    engine::Log::Errorf("The stage cannot start: {}", why);
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->LoadingPanel && ui->LoadingPanel->gameObject()->activeSelf()) ui->LoadingPanel->Hide(true);
}

// Nothing is cancelled: the timer still fires, compares the token it was given when scheduled with
// the current one, and does nothing if they differ.
void GameCtl::InvokeForThisStart(const std::string& key, std::function<void()> call, float delay) {
    const uint64_t token = startToken;
    Invoke(
        key,
        [this, token, call = std::move(call)] {
            if (token == startToken) call();
        },
        delay);
}

// Changes nothing in the match, so it can run while another stage is being played. The tests stop
// at the first failure, which fills why; on success why keeps whatever the caller put there.
bool GameCtl::CanBuild(const ::Stage& stage, std::string& why) {
    const std::string name = StageTypeName(stage.Type) + " stage " + std::to_string(stage.StageID);
    auto info = LocalData_Table::Instance().GetTableInfo(stage.TableID);
    if (!info) {
        why = name + " names table " + std::to_string(stage.TableID) + ", which has no row";
        return false;
    }
    // The table row alone is not enough: the template it names must also load from the table
    // folder.
    if (!engine::Resources::Load<engine::GameObject>(::TableCtl::kTableFolder + info->tableCtrName)) {
        why = name + ": there is no table template " + ::TableCtl::kTableFolder + info->tableCtrName;
        return false;
    }
    if (!TableBuilder::CheckStage(stage)) {
        why = name + " has no cue ball on the table";
        return false;
    }
    // Missing player data counts as not being in the editor, so a hero stage then still needs its
    // condition file.
    const auto& player = UserDataMgr::PlayerData();
    if (stage.Type == StageType::Hero && !(player && player->isStageEditor) &&
        !LocalData_Stage::GetHeroStageCondConfig(stage.StageID)) {
        why = name + " has no hero condition file";
        return false;
    }
    return true;
}

// ---- build ----

bool GameCtl::LoadStage(StageType stageType, int stageID, bool editorMode) {
    auto stage = StageLoader(stageType, StageLoader::LoadMode::DEVELOPMENT).GetStage(stageID);
    if (!stage) {
        engine::Log::Errorf("The stage cannot be built: there is no stage {} of type {}", stageID,
                            StageTypeName(stageType));
        return false;
    }
    return LoadStage(std::move(stage), editorMode);
}

// Builds in a fixed order: mode, lives, table, balls, obstacles, then the mode's OnTableBuilt and
// the event. Called directly, it creates no GameResult and sets no node; those belong to
// StartGame.
bool GameCtl::LoadStage(std::shared_ptr<::Stage> stage, bool editorMode) {
    std::string why = "no stage";
    if (!stage || !CanBuild(*stage, why)) {
        engine::Log::Errorf("The stage cannot be built: {}", why);
        return false;
    }
    if (Stage) ClearStage();
    // Set before anything is built, so code that asks through the StageInPlay hook during the
    // build already gets the new stage.
    Stage = std::move(stage);
    this->editorMode = editorMode;

    // The mode attached before its start: its Awake's handlers come after the controller's.
    _gameLogic = StageModes::Attach(Stage->Type, *gameObject());
    // Attach has to return a mode for the stage's type, since it is used at once without a test.
    _gameLogic->OnLoad();
    // Read after OnLoad, so the mode can settle its number there. The same number becomes both the
    // current HP and the default.
    const int lives = _gameLogic->Lives();
    UserDataMgr::SetHP(lives);
    LocalData_User::Default_HP = lives;

    TableCtl = TableBuilder::CreateTable(Stage->TableID, transform());

    CreateBall(*Stage->BallList);
    if (Stage->ObstacleList) {
        // Each obstacle gets its own copy of the record, so changes made to it in play do not
        // reach the stage's list. Balls differ: CreateBall hands over the stage's own records.
        for (const auto& obstacle : *Stage->ObstacleList)
            if (obstacle) CreateObstacle(std::make_shared<Obstacle>(*obstacle));
    }
    _gameLogic->OnTableBuilt();
    // Raised last, so its handlers find the mode, table, balls and obstacles in place.
    EventMgr::Tigger(GameEvent::StageLoadComplete, Stage->StageID);
    return true;
}

// Empty records and balls the builder does not make are skipped, so AllBallCtlList can be shorter
// than the stage's list. Number 0 marks the cue ball.
void GameCtl::CreateBall(const ::Stage::BallRecords& balls) {
    for (const auto& ball : balls) {
        BallCtlBase* ctl = ball ? TableBuilder::CreateBall(ball, ballContainer.Get()) : nullptr;
        if (!ctl) continue;
        AllBallCtlList.emplace_back(ctl);
        if (ball->Number == 0) MainBallCtl = dynamic_cast<::MainBallCtl*>(ctl);
    }
}

void GameCtl::DeleteBall() {
    for (auto& ball : AllBallCtlList)
        if (ball) engine::DestroyImmediate(ball->gameObject());
    AllBallCtlList.clear();
    // The rest test and the cue ball reference go with the balls, so the next stage starts with a
    // fresh interval and no link to a destroyed ball.
    ballStopCheckTime = 0;
    MainBallCtl = nullptr;
}

// Returns null and leaves the list unchanged when the record is null or nothing was built. The
// list keeps a reference to what was built, so remove an obstacle through DeleteObstacle.
engine::GameObject* GameCtl::CreateObstacle(std::shared_ptr<Obstacle> obstacle) {
    ObstacleCtl* ctl = obstacle ? TableBuilder::CreateObstacle(obstacle, obstacleContainer.Get()) : nullptr;
    if (!ctl) return nullptr;
    obstacleCtlList.emplace_back(ctl);
    return ctl->gameObject();
}

// Removes the first obstacle with this ID; an unknown ID does nothing.
void GameCtl::DeleteObstacle(int id) {
    auto it = std::find_if(
        obstacleCtlList.begin(), obstacleCtlList.end(),
        [id](const engine::Ref<ObstacleCtl>& o) { return o && o->Obstacle() && o->Obstacle()->ID == id; });
    if (it == obstacleCtlList.end()) return;
    // The object is fetched before the erase, which invalidates the iterator, and destroyed after
    // it, so the list no longer names it while it is being destroyed.
    engine::GameObject* go = (*it)->gameObject();
    obstacleCtlList.erase(it);
    engine::DestroyImmediate(go);
}

void GameCtl::DeleteAllObstacle() {
    for (auto& obstacle : obstacleCtlList)
        if (obstacle) engine::DestroyImmediate(obstacle->gameObject());
    obstacleCtlList.clear();
}

// The pointers are plain and last only as long as the balls, so don't keep them across DeleteBall
// or ClearStage.
std::vector<BallCtlBase*> GameCtl::GetTableAllTargetBall() const {
    std::vector<BallCtlBase*> balls;
    for (const auto& ball : AllBallCtlList) {
        if (ball && ball->Ball() && !ball->Ball()->IntoBag && ball->Ball()->GetBallType() != BallType::Main)
            balls.push_back(ball.Get());
    }
    return balls;
}

// ---- the opening aim ----

void GameCtl::OnStageLoadComplete(const std::any&) {
    // Puts the normal cameras back first, in case the 3D view of an earlier shot is still on.
    ResetCamera();
    if (const auto& attach = MatchHooks::Instance().Aid(MatchAid::LastGoalCameraFunction))
        attach(*gameObject());
    GameState = ::GameState::Operate;
    ShowCue();
    InvokeForThisStart(
        "AimSetUp", [this] { AimSetUp(); }, kAimSetUpDelay);
}

void GameCtl::AimSetUp() {
    // The aim runs a moment after the load event, so the stage and cue ball are checked again.
    if (!Stage || !MainBallCtl) return;
    // Without a node the cue stays as it is for the opening. The stored "1" counts in later turns:
    // TargetAim reads it as a node below 21 and uses AutoAim.
    if (_nodeID.empty()) {
        _nodeID = "1";
        return;
    }
    std::optional<int> node = ParseInt32(_nodeID);
    // A node with an aim row points the cue at the ball that row names. If the node is not a
    // number, has no row, or the ball is not on the table, the general aim below is used.
    if (auto row = node ? LocalData_Stage::Instance().GetAimBallConfig(*node) : nullptr) {
        for (const auto& ball : AllBallCtlList) {
            if (!ball || !ball->Ball() || ball.Get() == MainBallCtl.Get()) continue;
            if (ball->Ball()->Number != row->TargetBallID) continue;
            SetCueDirection(ball->transform()->position() - MainBallCtl->transform()->position());
            return;
        }
    }
    if (Stage->StageID != 1) {
        // A starting direction that stands if TargetAim finds no ball to aim at or the mode takes
        // over the aim.
        SetCueDirection({0, 0, 1});
        TargetAim();
    } else {
        SetCueDirection({1, 0, 0});
    }
}

void GameCtl::TargetAim() {
    if (!Stage || !MainBallCtl) return;
    if (Stage->StageID == 1 && Stage->Type == StageType::NormalThreeStar) return;
    // Rebuilt at each aim, before the mode is asked, so AimNextTurn can already use the current
    // list.
    CanHitBallList.clear();
    for (const auto& ball : AllBallCtlList) {
        if (ball && ball->Ball() && !ball->Ball()->IntoBag && ball.Get() != MainBallCtl.Get())
            CanHitBallList.push_back(ball);
    }
    if (CanHitBallList.empty()) return;
    if (_gameLogic && _gameLogic->AimNextTurn()) return;
    BallCtlBase* lowest = nullptr;
    // Picks the lowest number: of 5, 3 and 7 it takes 3. The strict comparison keeps the earlier
    // ball in the list if two share a number.
    for (const auto& ball : CanHitBallList)
        if (!lowest || ball->Ball()->Number < lowest->Ball()->Number) lowest = ball.Get();
    std::optional<int> node = ParseInt32(_nodeID);
    // Nodes up to 20 get an aim that tries to pot the ball. From node 21, or when the node is not
    // a number, the cue only points at the ball's centre.
    if (node && *node < 21)
        AutoAim(lowest);
    else
        SetCueDirection(lowest->transform()->position() - MainBallCtl->transform()->position());
}

// ---- teardown ----

void GameCtl::ClearStage() {
    // The order matters from here on: whatever still needs the balls or the Stage record is done
    // before they are dropped.
    RestoreLines();
    for (const auto& ball : AllBallCtlList) {
        auto* target = ball ? dynamic_cast<TargetBallCtl*>(ball.Get()) : nullptr;
        if (!target) continue;
        target->DestoryTargetEffect();
    }
    const auto& player = UserDataMgr::PlayerData();
    // Has to run while Stage is still set. Leaving a stage with ID 2, whatever its type, sets the
    // flag once.
    if (Stage && Stage->StageID == 2 && player && !player->isInToStage2) player->isInToStage2 = true;
    if (TableCtl) TableCtl->Hide();
    TableCtl = nullptr;
    DeleteBall();

    GameState = ::GameState::NotStarted;
    BoutList.clear();
    Stage = nullptr;
    HideCue();
    ClearAimLine();
    // Clears what OnBossReturnMap sets, so a BossReturnMap raised before the clear does not
    // outlast it.
    if (player) player->isWinBossStage = false;
    ResetCamera();
    MaxCombo = 0;
    DeleteAllObstacle();
    Round = 0;
    isHitErrorState = false;
    isAllComboSpecial = false;
    // A shot left unfinished must not reach into the next match.
    PowerEndDelay = 0;
    mainBallIntoBag = false;
    isStop = false;
    currentBout = -1;
    isShowCombo = false;
    currentCombo = 0;
    CanHitBallList.clear();
    if (const auto& close = MatchHooks::Instance().SpecialEffectsDisplayer.Close) close();

    // onResultEvent is left in place on purpose of the restart: ResetStage passes it on after this
    // clear.
    GameResult = nullptr;
    _args.reset();
    _reporterType = 0;
    _nodeID.clear();

    // The mode is told after the balls, Stage and GameResult are gone, so its OnClear cannot rely
    // on them through the controller.
    if (_gameLogic) {
        _gameLogic->OnClear();
        // Tested a second time because OnClear runs the mode's own code, after which the reference
        // may be empty.
        if (_gameLogic) engine::Destroy(_gameLogic.Get());
    }
    if (_gameReporter) engine::Destroy(_gameReporter.Get());
    _gameLogic = nullptr;
    _gameReporter = nullptr;

    // Raised before the event goes out: if a ClearStage handler starts a new stage, that start
    // gets a later token and its timed calls stay valid.
    ++startToken;
    EventMgr::Tigger(GameEvent::ClearStage);
}

// Reloads the stage by type and ID instead of reusing the record, whose balls carry the state of
// the match just played.
void GameCtl::ResetStage(bool editorMode) {
    EventMgr::Tigger(GameEvent::Reset, Stage);
    UserDataMgr::ResertGameSetCameraFalse();
    if (!Stage) {
        engine::Log::Warning("ResetStage: no stage is being played");
        return;
    }
    // Copied to locals because ClearStage empties every one of these members.
    const StageType type = Stage->Type;
    const int stageID = Stage->StageID;
    std::any args = _args;
    const int reporterType = _reporterType;
    const std::string nodeID = _nodeID;
    ClearStage();
    // Put back for the editor branch, where LoadStage does not set them; StartGame gets the same
    // values as arguments.
    _args = args;
    _reporterType = reporterType;
    _nodeID = nodeID;
    if (editorMode)
        LoadStage(type, stageID, true);
    else
        StartGame(type, stageID, nullptr, onResultEvent, args, reporterType, nodeID);
    AnalyticsTools::Instance().OnEvent("n_levelrestart", nodeID);
}

void GameCtl::QuitGame() {
    // Comes after GameResultCall because the clear drops GameResult, and the caller would
    // otherwise receive null.
    GameResultCall();
    ClearStage();
    if (PanelBase* panel = GamePanel()) panel->Hide(true, PanelBase::kFadeTime);
}

void GameCtl::GameResultCall() {
    if (!onResultEvent) return;
    // The callback may start another stage and replace itself.
    ResultCallback call = onResultEvent;
    call(GameResult);
}

// ---- cameras ----

void GameCtl::Set3DCamera() {
    ResMgr* res = ResMgr::Instance();
    if (!res || !res->MainCamera) return;
    // Works on a copy so the main camera keeps its own projection and culling mask. The copy is
    // taken while the original is still active. Call ResetCamera before a second use: cameraCopy
    // remembers one copy, and that is the one ResetCamera destroys.
    engine::GameObject* copy = engine::Instantiate(res->MainCamera->gameObject(), transform());
    cameraCopy = copy->GetComponent<engine::Camera>();
    if (cameraCopy) {
        cameraCopy->cullingMask = k3DCameraMask;
        cameraCopy->orthographic = false;
    }
    res->MainCamera->gameObject()->SetActive(false);
    if (res->CameraBall) res->CameraBall->gameObject()->SetActive(false);
    if (res->CameraCue) res->CameraCue->gameObject()->SetActive(false);
    if (res->VirtualCamera) res->VirtualCamera->SetActive(true);
    // The copy takes the pose and lens of the open camera position, and flies to the next one.
    copy->AddComponent<engine::kit::CameraBrain>();
}

// Also called when no 3D view is open, at each stage load and clear; the cameras are then simply
// switched to their normal state and there is no copy to destroy.
void GameCtl::ResetCamera() {
    if (ResMgr* res = ResMgr::Instance()) {
        if (res->MainCamera) res->MainCamera->gameObject()->SetActive(true);
        if (res->CameraBall) res->CameraBall->gameObject()->SetActive(true);
        if (res->CameraCue) res->CameraCue->gameObject()->SetActive(true);
        if (res->VirtualCamera) res->VirtualCamera->SetActive(false);
    }
    if (cameraCopy) engine::Destroy(cameraCopy->gameObject());
    cameraCopy = nullptr;
}

// ---- small handlers ----

void GameCtl::OnUnlockScene(const std::any&) {
    UserDataMgr::ChangeUnlockSceneId();
}

void GameCtl::OnBossReturnMap(const std::any&) {
    // The flag lasts until the next ClearStage, which sets it back to false.
    if (const auto& player = UserDataMgr::PlayerData()) player->isWinBossStage = true;
}

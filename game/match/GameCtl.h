#pragma once
// The match controller, one component on the scene object "Game" that lives for the whole run. It
// starts a stage behind the loading panel (its table, balls and obstacles, the lives and the opening
// aim), follows every shot from the strike to the moment all balls rest, has the stage's mode judge
// it and opens the next turn, and tears the stage down when it is won, lost, restarted or left. What
// differs between the stage types is the mode's (GameLogic, attached through StageModes).
//
// Everything it follows comes over the event bus; it adds its handlers when it wakes, before the
// aids it attaches to its own object, so for every event they share its handler runs first. Every
// timed call of a match (the opening aim, the match panel's second showing, AIStageLoadOK, the end of
// a shot) belongs to the start that scheduled it and is dropped after ClearStage or a new start.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"
#include "engine/render/Camera.h"
#include "match/GameEventManager.h"
#include "match/GameLogic.h"
#include "match/GameReporter.h"
#include "match/MatchTableState.h"
#include "match/config/Bout.h"
#include "match/config/GameResult.h"
#include "stages/config/Stage.h"
#include "stages/config/StageInPlay.h"
#include "table/TableCtl.h"
#include "table/balls/MainBallCtl.h"
#include "table/balls/TargetBallCtl.h"
#include "table/cue/CueCtl.h"
#include "table/cue/PowerSlotCtl.h"
#include "table/lines/LineCtl.h"
#include "table/lines/TargetBallineCtl.h"
#include "table/obstacles/ObstacleCtl.h"

class GameCtl : public engine::Behaviour {
  public:
    using LoadCallback = std::function<void()>;
    using ResultCallback = std::function<void(const std::shared_ptr<::GameResult>&)>;

    // Seconds of the hand-over of a start: the match panel fades in again 2 s after the start, and
    // AIStageLoadOK follows 0.5 s later; the opening aim comes 0.05 s after StageLoadComplete.
    static constexpr float kPanelAgainDelay = 2.0f;
    static constexpr float kAIStageLoadOKDelay = 0.5f;
    static constexpr float kAimSetUpDelay = 0.05f;
    // Length of fixed-step time between two all-stopped tests.
    static constexpr float kBallStopCheckInterval = 0.5f;
    // A ball below this height (the table's space) has fallen out under the collector.
    static constexpr float kFallenBallY = -5.0f;

    // The controller of the running scene, or null.
    static GameCtl* Instance() { return instance.Get(); }

    // Read by the cue's strike: apply the locking aid's correction.
    bool isAimCorrecting = true;
    engine::Ref<LineCtl> aimLineCtl;
    engine::Ref<TargetBallineCtl> targetBallLineCtl;
    // The ghost-ball point of the current shot (written by the strike, read by the cue ball).
    engine::Vector3 aimPos;
    engine::Ref<engine::Transform> ballContainer;
    engine::Ref<engine::Transform> ballFollowContainer;
    engine::Ref<CueCtl> cueCtl;
    engine::Ref<::TableCtl> TableCtl;
    engine::Ref<::MainBallCtl> MainBallCtl;
    // Every ball of the stage, in the order of Stage.BallList.
    std::vector<engine::Ref<BallCtlBase>> AllBallCtlList;
    std::vector<std::shared_ptr<Bout>> BoutList;
    int MaxCombo = 0;
    // Turns opened by Start since the stage was built.
    int Round = 0;
    // The winning shot counts as an all-combo clear although the cue ball fell.
    bool isAllComboSpecial = false;
    engine::Ref<engine::Camera> cameraCopy;
    ::GameState GameState = ::GameState::NotStarted;
    // The stage being played; its Ball records are the live state of the balls.
    std::shared_ptr<::Stage> Stage;
    // A recorded replay is being played: shots are not judged.
    bool VideoPlaying = false;
    float ballStopCheckTime = 0;
    // Rest was detected for the current shot.
    bool isStop = false;
    // Seconds between AllBallStop and PowerEnd; handlers of AllBallStop may set it, PowerEnd resets it.
    float PowerEndDelay = 0;
    // The cue ball fell during the current shot.
    bool mainBallIntoBag = false;
    bool isClickTableSetPowerDire = true;
    // A fault happened in the current shot.
    bool isHitErrorState = false;
    // Test play from the stage editor (set and cleared by the editor).
    bool isEditor = false;
    // The stage was built by LoadStage(..., editorMode = true).
    bool editorMode = false;
    ResultCallback onResultEvent;
    std::shared_ptr<::GameResult> GameResult;
    // The stage's mode (StageModes), attached when the stage is built.
    engine::Ref<GameLogic> _gameLogic;
    engine::Ref<GameReporter> _gameReporter;
    // The three task codes of the last three-star count, and how many were met.
    std::vector<std::string> normalStarList;
    int normalStarNum = 0;
    // Unpotted object balls at the last target aim.
    std::vector<engine::Ref<BallCtlBase>> CanHitBallList;
    // The caller's argument (a BossConfig for boss stages), passed back to report windows and events.
    std::any _args;
    // 0 ring reporter, 1 treasure reporter, anything else none.
    int _reporterType = 0;
    // The map node of the match, a decimal number ("" when none).
    std::string _nodeID;
    // Duel combo bookkeeping: the bout last counted, whether it counted already, the run.
    int currentBout = -1;
    bool isShowCombo = false;
    int currentCombo = 0;
    engine::Ref<engine::Transform> obstacleContainer;
    std::vector<engine::Ref<ObstacleCtl>> obstacleCtlList;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Starts the stage of that type and id behind the loading panel; onLoadEvent (may be empty) runs
    // once the panel is fully shown, onResultEvent receives the result record when a report window
    // or the caller confirms the end. False (logged, the loading panel hidden, the caller's view left
    // as it was) when the stage cannot be built: no such stage, no table row or template, no cue ball,
    // a hero stage without its condition file. A stage that is still built is cleared first.
    bool StartGame(StageType stageType, int stageID, LoadCallback onLoadEvent, ResultCallback onResultEvent,
                   std::any args = {}, int reporterType = 0, const std::string& nodeID = "");
    // The same with the stage record in hand (a resumed constellation table).
    bool StartGame(std::shared_ptr<::Stage> stage, LoadCallback onLoadEvent, ResultCallback onResultEvent,
                   std::any args = {}, int reporterType = 0, const std::string& nodeID = "");
    // Builds the stage at once, without the loading hand-over (the stage editor, the lucky-ring
    // prompt). False (logged, nothing built) as for StartGame.
    bool LoadStage(StageType stageType, int stageID, bool editorMode);
    bool LoadStage(std::shared_ptr<::Stage> stage, bool editorMode);
    // Restarts the current stage with the same callback, argument, reporter type and node.
    void ResetStage(bool editorMode);
    void ClearStage();
    // Hands the result to the caller, tears the stage down and hides the match panel.
    void QuitGame();
    // Calls onResultEvent with GameResult when a callback is set.
    void GameResultCall();
    // The cue ball potted in the shot back on its spot, at rest (the shot counts it as potted).
    void PutBackPottedCueBall();

    // A replay preview: the stage's table stands, with the stage as the one in play, so that
    // replayed strikes run through the shot cycle (judging nothing while VideoPlaying). False
    // (logged) when a match is in play or the table cannot be built. RemoveReplayTable takes it
    // down again with its balls, obstacles, turn records and any shot still running.
    bool StandReplayTable(std::shared_ptr<::Stage> stage);
    void RemoveReplayTable();

    void CreateBall(const ::Stage::BallRecords& balls);
    void DeleteBall();
    engine::GameObject* CreateObstacle(std::shared_ptr<Obstacle> obstacle);
    void DeleteObstacle(int id);
    void DeleteAllObstacle();
    const std::vector<engine::Ref<ObstacleCtl>>& GetObstacleList() const { return obstacleCtlList; }
    // Unpotted balls other than the cue ball, in list order.
    std::vector<BallCtlBase*> GetTableAllTargetBall() const;

    // The 3D view of the last ball and back.
    void Set3DCamera();
    void ResetCamera();

    // The last turn record, or null before the first shot.
    std::shared_ptr<Bout> GetBout() const { return BoutList.empty() ? nullptr : BoutList.back(); }
    int GetFaultCount() const;
    int GetCurrentBoutID() const;
    // No object ball is left unpotted.
    bool IsWin() const;
    bool IsAllCombo() const;
    // Exactly one object ball is left unpotted (read as "one target ball left" by the last-ball camera).
    bool isLastBall() const;
    // Some unpotted ball can be struck directly from the cue ball.
    bool CheckHitBall() const;

    // Looks for a pocket into which the ball can be cut (the first in the table's pocket order whose
    // lines are clear and whose cut angle is above 90 degrees) and aims there; false when none.
    bool AutoAimSelectBallBag(BallCtlBase* _ballCtl);
    // Aims to pot the ball, else at its centre.
    void AutoAim(BallCtlBase* ballCtl);
    // The same for the first ball, in random order, that can be potted.
    void AutoAim();
    void RandomAutoAim() {}

    // Whether the stage can be built: its table row and template, a cue ball, and for a hero stage
    // outside the editor its condition file. why says what is missing.
    static bool CanBuild(const ::Stage& stage, std::string& why);

    // The player has the cue (the stage's mode says; true without a stage).
    bool IsPlayerRound() const;

  private:
    // Bus handlers (added when the controller wakes, never removed).
    void OnStageLoadComplete(const std::any&);
    void OnStart(const std::any& argument);
    void OnPower(const std::any&);
    void OnAllBallStop(const std::any&);
    void OnPowerEnd(const std::any&);
    void OnRegretBall(const std::any& argument);
    void OnTargetBallIntoBag(const std::any& argument);
    void OnHitBallAnError(const std::any&);
    void OnUnlockScene(const std::any&);
    void OnBossReturnMap(const std::any&);

    // Start and build.
    void OnLoadingPanelShown(uint64_t token, std::shared_ptr<::Stage> stage, LoadCallback onLoadEvent);
    void OnPanelAgain(uint64_t token);
    void RefuseStart(const std::string& why);
    void AimSetUp();
    // Turns the cue towards a ball for the next turn.
    void TargetAim();

    // The cue, its guide lines and the power slider (GameCtlCue.cpp).
    void ShowCue();
    void HideCue();
    // Turns the cue to the direction on the table plane, with the direction event.
    void SetCueDirection(const engine::Vector3& direction);
    // The cue's own direction again, with the event (guide lines and aids refresh).
    void RefreshCueDirection();
    void ClearAimLine();
    void RestoreLines();
    void HideAimLineWithoutCue();
    // Schedules a call of this start; it is dropped when the stage is cleared or another starts.
    void InvokeForThisStart(const std::string& key, std::function<void()> call, float delay);

    // The shot cycle.
    // The power slider under the match panel, or null.
    PowerSlotCtl* PanelPowerSlider();
    void CteateBout();
    void TestRest();
    void ReturnEscapedBall(BallCtlBase& ball);
    void EndOfShot();
    void StoreTable();

    static inline engine::Ref<GameCtl> instance;
    // What the table reads of the match.
    MatchTableState tableState{*this};
    // Counts starts and clears; a timed call carries the value of its start.
    uint64_t startToken = 0;
    // The slider PanelPowerSlider found last.
    engine::Ref<PowerSlotCtl> panelSlider_;
};

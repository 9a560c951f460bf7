#pragma once
// The referee of an eight-ball duel against the computer, on the AI frame of the match panel (shown
// only in duels). It judges every shot of either side when the balls rest (the break, the open
// table, fouls and free balls, the black ball), decides who shoots next and asks the computer to
// play through IsTurnAIHit, keeps the three star tasks of the stage, and runs the duel's part of the
// HUD: the two rows of group balls, the turn and group tips, the aim-line gating and the markers on
// the balls the player may pot. It never moves the computer's cue itself.
#include <any>
#include <array>
#include <vector>

#include "ai/duel/AIRules.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"
#include "match/config/AIPKStage.h"
#include "match/config/TurnAIHitStage.h"
#include "table/balls/BallCtlBase.h"

class AIFrame : public engine::Behaviour {
  public:
    static constexpr const char* kBallSlotTemplate = "GameWindow/ballSlot";
    static constexpr const char* kTurnTipTemplate = "GameWindow/AIChangeTurn";
    static constexpr const char* kGroupTipTemplate = "GameWindow/colorShowWindow";
    static constexpr const char* kPowerEffectTemplate = "Effect/trailer/Power_Effect";
    static constexpr int kSlotCount = 7;

    // The referee of the scene (set when it wakes), or null.
    static AIFrame* Instance() { return instance.Get(); }

    engine::Ref<engine::Transform> AIInfo;
    engine::Ref<engine::Transform> playerInfo;
    engine::Ref<engine::Transform> Tips;
    // Where a ball the collector took is laid; at the world origin nothing is moved.
    engine::Ref<engine::GameObject> InToBagPosition;
    engine::Ref<engine::GameObject> aiClickPanel;

    bool isPlayerRound = true;
    bool isFirstRound = true;
    AIPKStage playerSelect = AIPKStage::None;
    bool isPlayerFinish = false;
    bool isAIFinish = false;
    bool isGameOver = false;
    bool isPlayerVectory = false;
    // The first ball the cue ball touched in the current shot.
    engine::Ref<BallCtlBase> firstCrashBall;
    std::vector<engine::Ref<BallCtlBase>> ballsIntoBagList;
    bool isMainBallInBag = false;
    // The cue ball fell on one of the player's shots at some time in the duel.
    bool isPlayerMainBallInBag = false;
    int playerInNum = 0;
    int playerLinkNum = 0;
    int playerMaxLinkNum = 0;
    std::array<int, 3> conditions{};
    std::array<int, 3> conditionnums{};
    engine::Ref<BallCtlBase> mainBall;
    engine::Vector3 mainBallInitPos;
    engine::Ref<BallCtlBase> blackBall;
    std::vector<engine::Ref<BallCtlBase>> pureBalls;
    std::vector<engine::Ref<BallCtlBase>> flowerBalls;
    std::vector<engine::Ref<BallCtlBase>> CanHitBallList;
    std::vector<engine::Ref<engine::GameObject>> playerUIBalls;
    std::vector<engine::Ref<engine::GameObject>> aiUIBalls;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void InitGame(const std::any& = {});
    // Ends the duel; won: the player won.
    void GameOver(bool won);
    // One flag per star task.
    std::array<bool, 3> GetPlayerStar() const;
    void ShowAIDrivePanel();
    void HideAIDrivePanel();

  private:
    void InitUI();
    void InitGameData();
    void InitStartCondition();
    void ChickStage();

    void OnPower(const std::any&);
    void OnMainBallCrashFirstBall(const std::any& argument);
    void OnMainBallHitFirstBall(const std::any& argument);
    void OnTargetBallIntoBag(const std::any& argument);
    void OnMainBallIntoBag(const std::any&);
    void OnAIstageTargetBallIntoBag(const std::any& argument);
    void OnAllBallStop(const std::any&);
    void OnAIAimTargetBall(const std::any&) { SelectTargetBall(); }
    void OnAITurnPlayerAimPpplayerOver(const std::any&);
    void OnAIGameOver(const std::any&) { ClearAILevelData(); }
    void OnQuitStage(const std::any&) { ClearAILevelData(); }
    void OnCueHitLineChange(const std::any& argument);

    AIRules::ShotFacts Facts() const;
    void RoundFinished();
    void JudgeBreak(const AIRules::ShotFacts& shot);
    void JudgeShot(const AIRules::ShotFacts& shot);
    void SelectedDecor(AIPKStage chosen);
    void ClearRoundData();
    void CheckPlayerAndAIFinshed();
    void ResetBlackBall();
    void ResetGame();
    void InitBallsPos();
    void SwitchPlayer(bool freeBall, TurnAIHitStage kind);
    void SendAIMesasge(TurnAIHitStage kind);
    void SetFreeBall();
    void SelectTargetBall();
    void UpdateTargetBallEffect(bool show);
    void UpdateUI();
    void UpdateUIBalls();
    void ShowTurnTip(bool player);
    void ShowGroupTip();
    void ShowOpenTableTip();
    void ClearAILevelData();
    // The tap bursts of the balls: once the groups are chosen, none on the AI's balls or the black;
    // the black's again once the player's group is cleared.
    void UpdateClickBallEffectFlag(bool groupsChosen);
    static void SetTapBurst(BallCtlBase* ball, bool shown);
    void SetLines(bool enabled);
    // The group balls of a side still on the table, and the black.
    std::vector<BallCtlBase*> MarkedBalls() const;

    static inline engine::Ref<AIFrame> instance;
    // The duel handlers of the current enabling (added only for a duel's stage).
    bool duelHandlers = false;
};

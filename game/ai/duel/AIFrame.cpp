/*
 * Referees the AI duel through events. While a shot runs, the handlers collect its facts: first
 * contact, pocketed balls, cue ball potted. When the balls stop, OnAllBallStop has AIRules judge
 * them and acts on the verdict by passing the turn, giving ball in hand, fixing the groups or
 * ending the duel. The turn, line, marker and HUD code share isPlayerRound, playerSelect and the
 * two finish flags. InitGame resets this state and needs a built table, because it sorts the
 * match's balls by type and notes where the cue ball starts.
 */
#include "ai/duel/AIFrame.h"

#include <algorithm>
#include <string>

#include "ai/config/LocalData_AI.h"
#include "ai/duel/AIDuelLinks.h"
#include "ai/duel/AIOpponent.h"
#include "ai/windows/AIHudParts.h"
#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "core/WholeDefine.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_Ball.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "hud/panel/GamePanel.h"
#include "match/GameCtl.h"
#include "table/TableLayers.h"
#include "table/balls/TargetBallCtl.h"
#include "table/templates/TableLook.h"
#include "table/touch/TargetClick.h"
#include "ui/SpriteAtlas.h"

namespace {

using engine::GameObject;

GameCtl* Match() {
    return GameCtl::Instance();
}

bool IsDuel() {
    GameCtl* game = Match();
    return game && game->Stage && game->Stage->Type == StageType::AI;
}

// A null controller or one without a ball also reads as Main, so a caller that needs the real cue
// ball must check for the ball itself.
BallType TypeOf(const BallCtlBase* ball) {
    return ball && ball->Ball() ? ball->Ball()->GetBallType() : BallType::Main;
}

bool OnTable(const BallCtlBase* ball) {
    return ball && ball->Ball() && !ball->Ball()->IntoBag;
}

// The ball controller a contact or pocket event carries.
BallCtlBase* BallOf(const std::any& argument) {
    // any_cast matches the exact stored type, so a TargetBallCtl pointer is not found as a
    // BallCtlBase pointer and each form is tried in turn. An argument of another type gives null.
    if (const auto* target = std::any_cast<TargetBallCtl*>(&argument)) return *target;
    if (const auto* ball = std::any_cast<BallCtlBase*>(&argument)) return *ball;
    if (const auto* pot = std::any_cast<WholeDefine::BallIntoBagParameter>(&argument)) return pot->ballCtl;
    return nullptr;
}

// A ball sprite "Balls/<n>": the art when present, else its generated picture.
std::shared_ptr<engine::Sprite> BallSprite(int number) {
    const std::string path = "Balls/" + std::to_string(number);
    if (auto sprite = LoadSpriteIfPresent(path)) return sprite;
    return engine::Sprite::Generated(path, 96, 96);
}

engine::ui::Image* SlotImage(const engine::Ref<GameObject>& slot) {
    if (!slot || slot->transform()->childCount() == 0) return nullptr;
    return slot->transform()->GetChild(0)->GetComponent<engine::ui::Image>();
}

// The slot's ball picture in a tint, and its drawn ball (a disc in the pool colour, stripes ringed
// in white) under the same tint.
void TintSlot(engine::ui::Image& image, int number, const engine::Color& tint) {
    image.SetColor(tint);
    engine::Transform* disc = image.transform()->Find("Disc");
    auto* shape = disc ? disc->GetComponent<engine::ui::ShapeGraphic>() : nullptr;
    if (!shape) return;
    // A positive number sets the disc's colours afresh from the pool colour, which also undoes an
    // earlier grey. Number 0 means "dim what is there" and multiplies the current colour, so
    // repeating it darkens further: 0.8 becomes 0.36 under a 0.45 tint, then 0.162.
    if (number > 0) {
        const engine::Color pool = TableLook::BallColor(number);
        shape->SetColor({pool.r * tint.r, pool.g * tint.g, pool.b * tint.b, 1});
        shape->SetBorderColor(
            number > 8 ? tint : engine::Color(pool.r * tint.r, pool.g * tint.g, pool.b * tint.b, 1));
        if (auto* label = disc->GetComponentInChildren<engine::ui::Text>())
            label->SetText(std::to_string(number));
        return;
    }
    const engine::Color now = shape->color();
    shape->SetColor({now.r * tint.r, now.g * tint.g, now.b * tint.b, 1});
}

// Number 0 keeps the slot's current picture. The slot is shown or hidden even when it has no image
// to tint.
void SetSlot(const engine::Ref<GameObject>& slot, int number, const engine::Color& color, bool shown) {
    if (!slot) return;
    if (engine::ui::Image* image = SlotImage(slot)) {
        if (number > 0) image->SetSprite(BallSprite(number));
        TintSlot(*image, number, color);
    }
    slot->SetActive(shown);
}

// Puts a ball back on the table at a spot, at rest and in play.
void PlaceInPlay(BallCtlBase& ball, const engine::Vector3& spot) {
    // The caller must have checked that the controller has a ball. Clearing IntoBag makes OnTable
    // true again, so markers, aim choice and the cleared-group check count the ball as in play.
    ball.Ball()->IntoBag = false;
    // Undoes the Default layer that a ball gets when OnAIstageTargetBallIntoBag moves it to the
    // tray.
    ball.gameObject()->SetLayer(TableLayers::Ball);
    if (ball.rgd) {
        // Both velocities are cleared as well as the position set, otherwise the ball would roll
        // off its spot with what was left of its last motion.
        ball.rgd->SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
        ball.rgd->SetVelocity(engine::Vector3::zero);
        ball.rgd->SetAngularVelocity(engine::Vector3::zero);
    }
    ball.SetPos(WholeDefine::Point3(spot));
}

// Position counts from 1. A missing row is logged with the reader's purpose and returned as null,
// and the callers then skip what they wanted it for.
std::shared_ptr<AIConfig> AIRow(int position, const char* reader) {
    auto row = LocalData_AI::Instance().GetAILevelListConfig(position);
    if (!row) engine::Log::Errorf("AIFrame: the AI stage table has no row {} ({})", position, reader);
    return row;
}

// Doubles as the mark of a slot already dimmed: UpdateUIBalls compares the image's colour with it.
const engine::Color kGrey{0.45f, 0.45f, 0.45f, 1};

}  // namespace

void AIFrame::Awake() {
    // AIDuelGame finds the referee through this instance.
    instance = this;
}

void AIFrame::OnEnable() {
    // Added ahead of the duel check below, so that the AIStageLoadOK raised there reaches this
    // object's own InitGame.
    EventMgr::Add(GameEvent::AIStageLoadOK, this, &AIFrame::InitGame);
    EventMgr::Add(GameEvent::Power, this, &AIFrame::OnPower);
    EventMgr::Add(GameEvent::MainBallCrashFirstBall, this, &AIFrame::OnMainBallCrashFirstBall);
    EventMgr::Add(GameEvent::MainBallHitFirstBall, this, &AIFrame::OnMainBallHitFirstBall);
    EventMgr::Add(GameEvent::TargetBallIntoBag, this, &AIFrame::OnTargetBallIntoBag);
    EventMgr::Add(GameEvent::MainBallIntoBag, this, &AIFrame::OnMainBallIntoBag);
    EventMgr::Add(GameEvent::AIstageTargetBallIntoBag, this, &AIFrame::OnAIstageTargetBallIntoBag);
    EventMgr::Add(GameEvent::AllBallStop, this, &AIFrame::OnAllBallStop);
    EventMgr::Add(GameEvent::AIAimTargetBall, this, &AIFrame::OnAIAimTargetBall);
    EventMgr::Add(GameEvent::AITurnPlayerAimPpplayerOver, this, &AIFrame::OnAITurnPlayerAimPpplayerOver);
    // Remembered so that OnDisable removes exactly what was added here, even if the match or its
    // stage has changed by then.
    duelHandlers = IsDuel();
    if (duelHandlers) {
        // Enabled after the table was built: set up now.
        EventMgr::Tigger(GameEvent::AIStageLoadOK);
        EventMgr::Add(GameEvent::AIGameOver, this, &AIFrame::OnAIGameOver);
        EventMgr::Add(GameEvent::CueHitLineChange, this, &AIFrame::OnCueHitLineChange);
        EventMgr::Add(GameEvent::QuitStage, this, &AIFrame::OnQuitStage);
    }
    ChickStage();
}

void AIFrame::OnDisable() {
    EventMgr::Remove(GameEvent::AIStageLoadOK, this, &AIFrame::InitGame);
    EventMgr::Remove(GameEvent::Power, this, &AIFrame::OnPower);
    EventMgr::Remove(GameEvent::MainBallCrashFirstBall, this, &AIFrame::OnMainBallCrashFirstBall);
    EventMgr::Remove(GameEvent::MainBallHitFirstBall, this, &AIFrame::OnMainBallHitFirstBall);
    EventMgr::Remove(GameEvent::TargetBallIntoBag, this, &AIFrame::OnTargetBallIntoBag);
    EventMgr::Remove(GameEvent::MainBallIntoBag, this, &AIFrame::OnMainBallIntoBag);
    EventMgr::Remove(GameEvent::AIstageTargetBallIntoBag, this, &AIFrame::OnAIstageTargetBallIntoBag);
    EventMgr::Remove(GameEvent::AllBallStop, this, &AIFrame::OnAllBallStop);
    EventMgr::Remove(GameEvent::AIAimTargetBall, this, &AIFrame::OnAIAimTargetBall);
    EventMgr::Remove(GameEvent::AITurnPlayerAimPpplayerOver, this, &AIFrame::OnAITurnPlayerAimPpplayerOver);
    if (duelHandlers) {
        EventMgr::Remove(GameEvent::AIGameOver, this, &AIFrame::OnAIGameOver);
        EventMgr::Remove(GameEvent::CueHitLineChange, this, &AIFrame::OnCueHitLineChange);
        EventMgr::Remove(GameEvent::QuitStage, this, &AIFrame::OnQuitStage);
        duelHandlers = false;
    }
}

void AIFrame::OnDestroy() {
    for (auto* slots : {&playerUIBalls, &aiUIBalls}) {
        // The slots were instantiated by InitUI, so they are destroyed here, and the lists are
        // emptied so that no stale reference stays behind.
        for (const auto& slot : *slots)
            if (slot) engine::Destroy(slot.Get());
        slots->clear();
    }
    if (aiClickPanel) engine::Destroy(aiClickPanel.Get());
}

// ---- set-up ----

void AIFrame::InitGame(const std::any&) {
    // Can run more than once, since both OnEnable and the duel mode raise AIStageLoadOK. InitUI
    // reuses the slots it has made, and the other two steps start from cleared values.
    InitUI();
    InitGameData();
    InitStartCondition();
}

void AIFrame::InitUI() {
    ShowTurnTip(true);
    auto fill = [](const engine::Ref<engine::Transform>& parent,
                   std::vector<engine::Ref<GameObject>>& slots) {
        if (!parent) return;
        // Slots are made only under an empty parent; a later set-up just hides them. Hidden slots
        // are also what tells UpdateUI to fill the rows again. If the template is missing the list
        // stays empty, which UpdateUI allows for.
        if (parent->childCount() == 0) {
            slots.clear();
            auto source = engine::Resources::Load<GameObject>(kBallSlotTemplate);
            if (!source) return;
            for (int i = 0; i < kSlotCount; ++i) {
                GameObject* slot = engine::Instantiate(source.get(), parent.Get());
                slot->SetActive(false);
                slots.emplace_back(slot);
            }
            return;
        }
        for (const auto& slot : slots)
            if (slot) slot->SetActive(false);
    };
    fill(playerInfo, playerUIBalls);
    fill(AIInfo, aiUIBalls);
}

void AIFrame::InitGameData() {
    if (auto row = AIRow(1, "the AI level")) {
        if (AIOpponent* ai = AIOpponent::Current()) ai->SetCurrentAI(row->level);
    }
    // Everything a former duel may have left is reset before the balls are sorted, so a second
    // set-up does not list a ball twice.
    ballsIntoBagList.clear();
    firstCrashBall = nullptr;
    isPlayerRound = true;
    isFirstRound = true;
    playerSelect = AIPKStage::None;
    isPlayerFinish = isAIFinish = isGameOver = false;
    isMainBallInBag = false;
    GameCtl* game = Match();
    if (game) game->currentCombo = 0;
    EventMgr::Tigger(GameEvent::Combo, 0);
    pureBalls.clear();
    flowerBalls.clear();
    mainBall = nullptr;
    blackBall = nullptr;
    if (game) {
        for (const auto& ball : game->AllBallCtlList) {
            switch (TypeOf(ball.Get())) {
                case BallType::Main:
                    // TypeOf gives Main for an empty entry too, so the ball is checked before it
                    // is taken as the cue ball.
                    if (ball && ball->Ball()) {
                        mainBall = ball;
                        // The position at set-up is where ResetGame returns the cue ball after a
                        // break that touched nothing.
                        mainBallInitPos = ball->transform()->position();
                    }
                    break;
                case BallType::Black:
                    blackBall = ball;
                    break;
                case BallType::Pure:
                    pureBalls.push_back(ball);
                    break;
                case BallType::Flower:
                    flowerBalls.push_back(ball);
                    break;
            }
        }
    }
    isPlayerMainBallInBag = false;
    playerInNum = playerLinkNum = playerMaxLinkNum = 0;
    isPlayerVectory = false;
}

void AIFrame::InitStartCondition() {
    // Code 0 with number -1 stands for every task until a row is read, so a missing match or row
    // leaves no tasks from an earlier duel.
    conditions.fill(0);
    conditionnums.fill(-1);
    GameCtl* game = Match();
    if (!game || !game->Stage) return;
    // The stage's id is used here as the 1-based position in the table.
    auto row = AIRow(game->Stage->StageID, "the star tasks");
    if (!row) return;
    const std::array<const std::string*, 3> tasks = {&row->task1, &row->task2, &row->task3};
    for (size_t i = 0; i < tasks.size(); ++i) {
        const AIRules::StarTask task = AIRules::ParseTask(*tasks[i]);
        conditions[i] = task.code;
        conditionnums[i] = task.num;
    }
}

void AIFrame::ChickStage() {
    const auto& player = UserDataMgr::PlayerData();
    // AIStageLoadOK is set by the duel mode's OnLoad. Before that there is no loaded duel whose
    // first turn could be given to the player.
    if (!player || !player->AIStageLoadOK) return;
    UserDataMgr::SetISTurnPlayerHit(true);
    player->IsCanUsePowerProp = true;
}

// ---- the shot ----

void AIFrame::OnPower(const std::any&) {
    // The target marks go as the shot starts; OnAllBallStop shows them again if the next turn is
    // the player's.
    UpdateTargetBallEffect(false);
    CanHitBallList.clear();
}

void AIFrame::OnMainBallCrashFirstBall(const std::any& argument) {
    // Only the first contact of a shot is kept. It stays until ClearRoundData, because
    // AIDuelGame::OnPot reads it for pots that happen while the balls still roll.
    if (firstCrashBall) return;
    if (BallCtlBase* ball = BallOf(argument)) firstCrashBall = ball;
}

void AIFrame::OnMainBallHitFirstBall(const std::any& argument) {
    const auto& player = UserDataMgr::PlayerData();
    BallCtlBase* ball = BallOf(argument);
    // The effect is for shots played with the power prop only. The duel mode clears IsUsePowerProp
    // once the balls stop.
    if (!ball || !player || !player->IsUsePowerProp) return;
    if (auto source = engine::Resources::Load<GameObject>(kPowerEffectTemplate))
        engine::Instantiate(source.get(), ball->transform());
}

void AIFrame::OnTargetBallIntoBag(const std::any& argument) {
    if (BallCtlBase* ball = BallOf(argument)) ballsIntoBagList.emplace_back(ball);
}

void AIFrame::OnMainBallIntoBag(const std::any&) {
    isMainBallInBag = true;
    // Two flags with different lives: isMainBallInBag covers this shot and is cleared after
    // judging, while isPlayerMainBallInBag stays set for the rest of the duel because the star
    // tasks read it.
    if (isPlayerRound) isPlayerMainBallInBag = true;
}

void AIFrame::OnAIstageTargetBallIntoBag(const std::any& argument) {
    const auto* number = std::any_cast<int>(&argument);
    GameCtl* game = Match();
    if (!number || !game || !InToBagPosition) return;
    const engine::Vector3 spot = InToBagPosition->transform()->position();
    // A spot at the exact origin is taken as not set, and the ball is left where it is.
    if (spot == engine::Vector3::zero) return;
    for (const auto& ball : game->AllBallCtlList) {
        if (!ball || !ball->Ball() || ball->Ball()->Number != *number) continue;
        ball->transform()->SetPosition(spot);
        // The body is moved along with the transform, so that physics and picture agree on the new
        // place.
        if (ball->rgd) ball->rgd->SetPosition(spot);
        ball->gameObject()->SetLayer(TableLayers::Default);
        if (auto* collider = ball->GetComponent<engine::Collider>()) collider->SetSharedMaterial(nullptr);
    }
}

void AIFrame::OnAllBallStop(const std::any&) {
    // Counted before RoundFinished, which empties the list and may hand the turn over; afterwards
    // the pots could no longer be credited to the shooter.
    if (isPlayerRound) playerInNum += static_cast<int>(ballsIntoBagList.size());
    RoundFinished();
    // Runs after the verdict, so a shot is judged with the finish flags as they stood before it. A
    // player who pots the last ball of the group has isPlayerFinish false for that shot and true
    // from the next one on.
    CheckPlayerAndAIFinshed();
    // A black ball still pocketed with the duel undecided goes back to its spot. This comes before
    // the marking step, which passes over pocketed balls and would otherwise leave the black
    // unmarked for a player who has finished the group.
    if (!isGameOver && blackBall && blackBall->Ball() && blackBall->Ball()->IntoBag) ResetBlackBall();
    // isPlayerRound already names the side to shoot next, so the marks appear only when the player
    // is up.
    UpdateTargetBallEffect(isPlayerRound);
    UpdateUI();
    ClearRoundData();
    UpdateClickBallEffectFlag(false);
}

AIRules::ShotFacts AIFrame::Facts() const {
    AIRules::ShotFacts shot;
    // With no contact, firstContact keeps its initial value, which is how the rules can tell an
    // untouched rack.
    if (firstCrashBall) shot.firstContact = TypeOf(firstCrashBall.Get());
    for (const auto& ball : ballsIntoBagList)
        if (ball && ball->Ball()) shot.potted.push_back(ball->Ball()->Number);
    shot.cueBallPotted = isMainBallInBag;
    return shot;
}

void AIFrame::RoundFinished() {
    const AIRules::ShotFacts shot = Facts();
    if (isFirstRound) {
        // isFirstRound must still be true during this call: SwitchPlayer reads it to keep the
        // message kind that belongs to the break.
        JudgeBreak(shot);
        isFirstRound = false;
    } else {
        JudgeShot(shot);
    }
    ClearRoundData();
}

// Judges the opening shot, which the player takes, since set-up gives the player the first round.
// Every result except Potted ends in SwitchPlayer and passes the table to the AI without ball in
// hand.
void AIFrame::JudgeBreak(const AIRules::ShotFacts& shot) {
    const AIRules::BreakResult result = AIRules::JudgeBreak(shot);
    switch (result) {
        case AIRules::BreakResult::NoContact:
            // No ball was touched, so putting the cue ball back is enough; the two potting faults
            // below set out all balls again.
            ResetGame();
            break;
        case AIRules::BreakResult::CueBallPotted:
            InitBallsPos();
            break;
        case AIRules::BreakResult::BlackPotted:
            InitBallsPos();
            // Outside the operate state the panel's regret button only plays its click.
            if (GamePanel* panel = GamePanel::Current()) panel->OnBtn_RegretBall();
            break;
        case AIRules::BreakResult::Dry:
            break;
        case AIRules::BreakResult::Potted:
            // The player shoots on and the groups stay open, so the return skips the change of
            // turn.
            ++playerLinkNum;
            ShowOpenTableTip();
            return;
    }
    SwitchPlayer(false, AIRules::BreakTurnKind(result));
}

// Works from the state before the shot and takes one of three ways: the duel ends, the turn
// passes, or the shooter goes on. The groups can be fixed only on the last of these.
void AIFrame::JudgeShot(const AIRules::ShotFacts& shot) {
    AIRules::DuelState state;
    state.playerShoots = isPlayerRound;
    state.playerSelect = playerSelect;
    state.isPlayerFinish = isPlayerFinish;
    state.isAIFinish = isAIFinish;
    const AIRules::ShotVerdict verdict = AIRules::JudgeShot(shot, state);
    DebugTools::Log(DebugLogType::AIFrame, "AI对局判定 " + std::to_string(verdict.row));
    if (verdict.gameOver) {
        GameOver(verdict.playerWins);
        return;
    }
    if (!verdict.shooterContinues) {
        SwitchPlayer(verdict.freeBall, TurnAIHitStage::None);
        return;
    }
    // Row 7 is the verdict that fixes the groups. The chosen value names the player's group even
    // when the AI made the shot.
    if (verdict.row == 7) SelectedDecor(verdict.chosen);
    // A player who continues only adds to the run, as the turn is already set. The AI has to be
    // told to shoot again by a new message.
    if (isPlayerRound)
        ++playerLinkNum;
    else
        SendAIMesasge(TurnAIHitStage::None);
}

// playerSelect has to be set first, because the aim, the tip and the tap effects below all read
// it.
void AIFrame::SelectedDecor(AIPKStage chosen) {
    playerSelect = chosen;
    SelectTargetBall();
    ShowGroupTip();
    UpdateClickBallEffectFlag(true);
}

void AIFrame::SetTapBurst(BallCtlBase* ball, bool shown) {
    // The search includes inactive children, so a switched-off click target is found too.
    auto* target = ball ? ball->GetComponentInChildren<TargetClick>(true) : nullptr;
    if (!target) return;
    shown ? target->ShowClickEffect() : target->HideClickEffect();
}

// With true, given when the groups are fixed, the opponent's balls and the black lose their tap
// effect. With false, given after each shot, the black gets it back once the player's group is
// cleared.
void AIFrame::UpdateClickBallEffectFlag(bool groupsChosen) {
    if (groupsChosen) {
        const auto& aiBalls = playerSelect == AIPKStage::PlayerSelectPure ? flowerBalls : pureBalls;
        for (const auto& ball : aiBalls)
            SetTapBurst(ball.Get(), false);
        SetTapBurst(blackBall.Get(), false);
        return;
    }
    if (isPlayerFinish) SetTapBurst(blackBall.Get(), true);
}

// Runs after judging, never before, since it drops the facts the verdict needs. It also raises
// StartTouch, so calling it does more than empty the records.
void AIFrame::ClearRoundData() {
    firstCrashBall = nullptr;
    ballsIntoBagList.clear();
    isMainBallInBag = false;
    EventMgr::Tigger(GameEvent::StartTouch);
}

void AIFrame::CheckPlayerAndAIFinshed() {
    GameCtl* game = Match();
    if (!game) return;
    std::vector<AIRules::BallOnTable> balls;
    for (const auto& ball : game->AllBallCtlList)
        if (ball && ball->Ball()) balls.push_back({ball->Ball()->Number, ball->Ball()->IntoBag});
    // An empty answer leaves both finish flags as they were.
    if (auto cleared = AIRules::GroupsCleared(playerSelect, balls)) {
        isPlayerFinish = cleared->player;
        isAIFinish = cleared->ai;
    }
}

// The caller has checked that the black ball exists, as it is dereferenced here without a test.
void AIFrame::ResetBlackBall() {
    PlaceInPlay(*blackBall, LocalData_Ball::Instance().GetBlackBallResetPos());
}

void AIFrame::ResetGame() {
    if (mainBall && mainBall->Ball()) PlaceInPlay(*mainBall, mainBallInitPos);
}

void AIFrame::InitBallsPos() {
    GameCtl* game = Match();
    AIOpponent* ai = AIOpponent::Current();
    if (!game || !ai) {
        engine::Log::Error("AIFrame: no start spots to rack the table again from");
        return;
    }
    // Spots and balls are paired by index, so the list of start spots must follow the order of
    // AllBallCtlList. Balls beyond the last spot stay where they are.
    const std::vector<engine::Vector3>& spots = ai->BallInitPos();
    for (size_t i = 0; i < game->AllBallCtlList.size() && i < spots.size(); ++i) {
        const auto& ball = game->AllBallCtlList[i];
        if (ball && ball->Ball()) PlaceInPlay(*ball, spots[i]);
    }
}

// ---- turns ----

void AIFrame::SwitchPlayer(bool freeBall, TurnAIHitStage kind) {
    // The run is saved before it is zeroed. Two continued shots and then a miss give playerLinkNum
    // 2, so the best run becomes max(0, 2) = 2. It counts shots, not balls.
    playerMaxLinkNum = std::max(playerMaxLinkNum, playerLinkNum);
    playerLinkNum = 0;
    if (!isPlayerRound) {
        UserDataMgr::SetISTurnPlayerHit(true);
        EventMgr::Tigger(GameEvent::StartTouch);
        EventMgr::Tigger(GameEvent::AIStageTurnPlayer);
        // Set before SetFreeBall, which tells the free-ball link who holds the cue ball by reading
        // isPlayerRound. The other direction below keeps the same order.
        isPlayerRound = true;
        if (freeBall) SetFreeBall();
        ShowTurnTip(true);
        return;
    }
    UserDataMgr::SetISTurnPlayerHit(false);
    isPlayerRound = false;
    // After the break the kind passed in is replaced: AddFreeBall when the AI gets the ball in
    // hand, else None. On the break itself the caller's kind goes through unchanged.
    if (!isFirstRound) {
        kind = TurnAIHitStage::None;
        if (freeBall) {
            SetFreeBall();
            kind = TurnAIHitStage::AddFreeBall;
        }
    }
    SendAIMesasge(kind);
    EventMgr::Tigger(GameEvent::HitBallAnError);
    const auto& player = UserDataMgr::PlayerData();
    // Without player data the position is 0, which is outside the table, so the lookup is logged
    // and the cue stays unchanged.
    if (auto row = AIRow(player ? player->AIStageUID : 0, "the opponent's cue"))
        EventMgr::Tigger(GameEvent::AIBoosChangeCue, row->CueID);
    if (GameCtl* game = Match()) game->currentCombo = 0;
    ShowTurnTip(false);
}

void AIFrame::SendAIMesasge(TurnAIHitStage kind) {
    isPlayerRound = false;
    // The kind travels with the event and tells the computer player what sort of turn it gets;
    // StopTouch follows because the player is not to shoot.
    EventMgr::Tigger(GameEvent::IsTurnAIHit, kind);
    EventMgr::Tigger(GameEvent::StopTouch);
}

void AIFrame::SetFreeBall() {
    // Only the placing needs a cue ball. The event and the link are raised in any case, the event
    // first, as the link expects.
    if (mainBall && mainBall->Ball())
        PlaceInPlay(*mainBall, LocalData_Ball::Instance().GetMainBallResetPos());
    EventMgr::Tigger(GameEvent::PO_UseFreeBall);
    if (AIDuelLinks::ballInHand)
        AIDuelLinks::ballInHand(isPlayerRound);
    else
        engine::Log::Infof("AIFrame: the {} has the cue ball in hand (no free-ball drag is installed)",
                           isPlayerRound ? "player" : "AI");
}

void AIFrame::GameOver(bool won) {
    isGameOver = true;
    if (GameCtl* game = Match()) game->currentCombo = 0;
    // Stored before AIGameOver is raised, because the duel mode answers that event by calling
    // GetPlayerStar, which reads it.
    isPlayerVectory = won;
    EventMgr::Tigger(GameEvent::AIGameOver, won);
    EventMgr::Tigger(GameEvent::StopTouch);
}

std::array<bool, 3> AIFrame::GetPlayerStar() const {
    AIRules::DuelStats stats;
    stats.playerInNum = playerInNum;
    stats.playerMaxLinkNum = playerMaxLinkNum;
    stats.isPlayerMainBallInBag = isPlayerMainBallInBag;
    stats.playerWon = isPlayerVectory;
    std::array<bool, 3> stars{};
    // Star i belongs to task i + 1 of the stage row, so the order of the flags matches the order
    // of the tasks.
    for (size_t i = 0; i < stars.size(); ++i)
        stars[i] = AIRules::TaskMet({conditions[i], conditionnums[i]}, stats);
    return stars;
}

// ---- aim and markers ----

void AIFrame::SelectTargetBall() {
    GameCtl* game = Match();
    if (!game || !game->MainBallCtl || !game->cueCtl) return;
    BallCtlBase* pick = nullptr;
    // The direction of the search follows the player's group. With 3, 8 and 12 on the table a
    // PlayerSelectFlower player is aimed at 12, any other at 3. The black is a candidate too.
    const bool highest = playerSelect == AIPKStage::PlayerSelectFlower;
    for (const auto& ball : game->AllBallCtlList) {
        if (!OnTable(ball.Get()) || TypeOf(ball.Get()) == BallType::Main) continue;
        const int number = ball->Ball()->Number;
        if (!pick || (highest ? number > pick->Ball()->Number : number < pick->Ball()->Number))
            pick = ball.Get();
    }
    if (!pick) return;
    engine::Vector3 direction = pick->transform()->position() - game->MainBallCtl->transform()->position();
    // The aim stays level: a height difference between the two balls must not tilt the cue. What
    // is left may have no length, and then there is no direction to normalize.
    direction.y = 0;
    if (direction.sqrMagnitude() <= 0) return;
    game->cueCtl->SetPowDire(direction.normalized(), true);
}

void AIFrame::OnCueHitLineChange(const std::any& argument) {
    GameCtl* game = Match();
    if (!game) return;
    // During the AI's turn both guide lines are kept off, whatever the cue points at.
    if (!isPlayerRound) {
        if (game->aimLineCtl) game->aimLineCtl->HideLine();
        if (game->targetBallLineCtl) game->targetBallLineCtl->DisableLine();
        return;
    }
    BallCtlBase* ball = BallOf(argument);
    // The lines stay enabled when no ball is aimed at or the groups are open. Otherwise the ball
    // must be in the player's group, or be the black once that group is cleared: a Pure player
    // gets disabled lines on ball 11.
    bool enabled = true;
    if (ball && playerSelect != AIPKStage::None) {
        enabled =
            isPlayerFinish ? TypeOf(ball) == BallType::Black : AIRules::InGroup(playerSelect, TypeOf(ball));
    }
    SetLines(enabled);
}

void AIFrame::SetLines(bool enabled) {
    GameCtl* game = Match();
    if (!game) return;
    if (game->aimLineCtl) enabled ? game->aimLineCtl->EnableLine() : game->aimLineCtl->DisableLine();
    if (game->targetBallLineCtl)
        enabled ? game->targetBallLineCtl->EnableLine() : game->targetBallLineCtl->DisableLine();
}

// Lists every ball that can carry a mark, pocketed ones included; the cue ball is left out.
// Callers that care must test OnTable themselves.
std::vector<BallCtlBase*> AIFrame::MarkedBalls() const {
    std::vector<BallCtlBase*> balls;
    if (blackBall) balls.push_back(blackBall.Get());
    for (const auto* group : {&pureBalls, &flowerBalls})
        for (const auto& ball : *group)
            if (ball) balls.push_back(ball.Get());
    return balls;
}

void AIFrame::UpdateTargetBallEffect(bool show) {
    if (!show) {
        for (BallCtlBase* ball : MarkedBalls())
            if (auto* target = dynamic_cast<TargetBallCtl*>(ball); target && OnTable(ball))
                target->HideTargetEffect();
        return;
    }
    // While the groups are open no ball belongs to the player, so nothing is marked.
    if (playerSelect == AIPKStage::None) return;
    for (BallCtlBase* ball : MarkedBalls()) {
        auto* target = dynamic_cast<TargetBallCtl*>(ball);
        if (!target || !OnTable(ball)) continue;
        // The same test as for the aim lines, so the marked balls are the ones that keep the lines
        // enabled.
        const bool mine =
            isPlayerFinish ? TypeOf(ball) == BallType::Black : AIRules::InGroup(playerSelect, TypeOf(ball));
        if (mine) target->ShowTargetEffect();
    }
}

// Takes back what the duel changed on lines and balls. Unlike UpdateTargetBallEffect it does not
// skip pocketed balls, as their effects have to go too.
void AIFrame::ClearAILevelData() {
    SetLines(true);
    for (BallCtlBase* ball : MarkedBalls()) {
        SetTapBurst(ball, true);
        if (auto* target = dynamic_cast<TargetBallCtl*>(ball)) target->DestoryTargetEffect();
    }
}

// ---- the HUD rows and tips ----

void AIFrame::UpdateUI() {
    if (playerSelect == AIPKStage::None) return;
    // A hidden first slot means the rows have not been filled since set-up. Clearing a group keeps
    // that slot active, so a row reduced to the black is not filled again.
    if (!playerUIBalls.empty() && playerUIBalls.front() && !playerUIBalls.front()->activeSelf()) {
        // The rows start at 1 for Pure and 9 for Flower. For a Pure player, slot 2 shows ball 3 in
        // the player's row and ball 11 in the AI's.
        const int playerFirst = playerSelect == AIPKStage::PlayerSelectPure ? 1 : 9;
        const int aiFirst = playerFirst == 1 ? 9 : 1;
        for (int i = 0; i < kSlotCount; ++i) {
            if (i < static_cast<int>(playerUIBalls.size()))
                SetSlot(playerUIBalls[i], playerFirst + i, engine::Color::white, true);
            if (i < static_cast<int>(aiUIBalls.size()))
                SetSlot(aiUIBalls[i], aiFirst + i, engine::Color::white, true);
        }
    }
    UpdateUIBalls();
}

void AIFrame::UpdateUIBalls() {
    if (playerSelect == AIPKStage::None) return;
    auto cleared = [](std::vector<engine::Ref<GameObject>>& slots) {
        for (size_t i = 0; i < slots.size(); ++i) {
            // A side that has cleared its group has only the black left to pot, so its first slot
            // turns into ball 8 and the others are hidden.
            if (i == 0)
                SetSlot(slots[i], 8, engine::Color::white, true);
            else if (slots[i])
                slots[i]->SetActive(false);
        }
    };
    if (isPlayerFinish) cleared(playerUIBalls);
    if (isAIFinish) cleared(aiUIBalls);
    GameCtl* game = Match();
    if (!game) return;
    const bool playerSolids = playerSelect == AIPKStage::PlayerSelectPure;
    for (const auto& ball : game->AllBallCtlList) {
        if (!ball || !ball->Ball() || !ball->Ball()->IntoBag) continue;
        const int number = ball->Ball()->Number;
        const BallType type = ball->Ball()->GetBallType();
        if (type != BallType::Pure && type != BallType::Flower) continue;
        const bool playerOwns = (type == BallType::Pure) == playerSolids;
        // A finished row must be skipped: its first slot now shows the 8, and the pocketed 1 or 9
        // would grey it.
        if (playerOwns ? isPlayerFinish : isAIFinish) continue;
        auto& slots = playerOwns ? playerUIBalls : aiUIBalls;
        // Number to slot: Pure 3 gives 3 - 1 = 2, Flower 12 gives 12 - 9 = 3.
        const size_t index = static_cast<size_t>(type == BallType::Pure ? number - 1 : number - 9);
        // A slot is dimmed once only. This runs after each shot over all pocketed balls, and
        // dimming with number 0 multiplies the disc's colour each time.
        if (index < slots.size())
            if (engine::ui::Image* image = SlotImage(slots[index]); image && image->color() != kGrey)
                TintSlot(*image, 0, kGrey);
    }
}

void AIFrame::ShowTurnTip(bool player) {
    if (!Tips) return;
    auto source = engine::Resources::Load<GameObject>(kTurnTipTemplate);
    if (!source) return;
    GameObject* tip = engine::Instantiate(source.get(), Tips.Get());
    // The animator tells the two tips apart by this value: 1 for the player's turn, 2 for the
    // AI's.
    if (auto* animator = tip->GetComponent<engine::Animator>()) animator->SetInteger("turn", player ? 1 : 2);
}

namespace {

// A new group tip in place of the one still showing.
ColorShowWindow* MakeGroupTip(engine::Transform* tips) {
    if (!tips) return nullptr;
    // Hidden tips are removed as well. The old ones go before the template is loaded, so they
    // disappear even if no new tip can be made.
    for (ColorShowWindow* old : tips->gameObject()->GetComponentsInChildren<ColorShowWindow>(true))
        engine::Destroy(old->gameObject());
    auto source = engine::Resources::Load<GameObject>(AIFrame::kGroupTipTemplate);
    if (!source) return nullptr;
    return engine::Instantiate(source.get(), tips)->GetComponent<ColorShowWindow>();
}

void SetShown(const engine::Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

void AIFrame::ShowGroupTip() {
    ColorShowWindow* tip = MakeGroupTip(Tips.Get());
    if (!tip) return;
    SetShown(tip->_getColor, true);
    SetShown(tip->_noColor, false);
    if (tip->_backgroundColor) tip->_backgroundColor->SetColor({0, 0.3f, 0.5f, 1});
    const bool solids = playerSelect == AIPKStage::PlayerSelectPure;
    // The first image stands for the Pure group and the second for the other. The comparison shows
    // exactly one: for a Flower player solids is false, so index 0 is hidden and index 1 shown.
    for (size_t i = 0; i < tip->Name_ImageList.size() && i < 2; ++i)
        if (const auto& image = tip->Name_ImageList[i]) image->gameObject()->SetActive((i == 0) == solids);
}

// The counterpart of ShowGroupTip for a table whose groups are still open: it swaps which of the
// two texts is active and uses the red background.
void AIFrame::ShowOpenTableTip() {
    ColorShowWindow* tip = MakeGroupTip(Tips.Get());
    if (!tip) return;
    SetShown(tip->_getColor, false);
    SetShown(tip->_noColor, true);
    if (tip->_backgroundColor) tip->_backgroundColor->SetColor({0.3f, 0, 0, 1});
}

void AIFrame::OnAITurnPlayerAimPpplayerOver(const std::any&) {
    // Before the break is judged there is nothing to remind the player of, and once the groups are
    // fixed the tip would be untrue.
    if (playerSelect == AIPKStage::None && !isFirstRound) ShowOpenTableTip();
}

void AIFrame::ShowAIDrivePanel() {
    if (aiClickPanel) aiClickPanel->SetActive(true);
}

void AIFrame::HideAIDrivePanel() {
    if (aiClickPanel) aiClickPanel->SetActive(false);
}

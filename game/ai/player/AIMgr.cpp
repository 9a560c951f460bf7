/*
 * Connects the duel's events to the AI levels. When an AI table has loaded it fills and seeds the
 * shared shot search and initialises every level; each turn message then refreshes the candidate
 * balls and starts one coroutine, which waits and hands the turn to currentAILevel. turnRunning
 * covers the wait and the level's own flags cover the shot, so Busy can turn away messages that
 * arrive in between. SetCurrentAI must have chosen a level before a turn, or the coroutine ends
 * without playing.
 */
#include "ai/player/AIMgr.h"

#include <fmt/format.h>
#include <string>

#include "ai/duel/AIFrame.h"
#include "ai/player/AILevels.h"
#include "ai/player/AllAIBallCounter.h"
#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "core/TransFormExtension.h"
#include "engine/core/Log.h"
#include "match/GameCtl.h"
#include "table/cue/PowerSlotCtl.h"
#include "ui/UIMgr.h"

using engine::Vector3;

namespace {

constexpr int kAICueID = 6;

// Null unless the current stage is an AI one. Both event handlers use it to ignore other tables,
// and the turn coroutines ask again after their wait.
GameCtl* DuelMatch() {
    GameCtl* game = GameCtl::Instance();
    return game && game->Stage && game->Stage->Type == StageType::AI ? game : nullptr;
}

const char* KindName(TurnAIHitStage kind) {
    switch (kind) {
        case TurnAIHitStage::None:
            return "None";
        case TurnAIHitStage::MainBallNotCrashBall:
            return "MainBallNotCrashBall";
        case TurnAIHitStage::MainBallCrashBallLose:
            return "MainBallCrashBallLose";
        case TurnAIHitStage::AddFreeBall:
            return "AddFreeBall";
    }
    return "?";
}

std::string PointText(const Vector3& v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

// The cue ball's recorded and current positions, for the free-ball log lines.
std::string CueBallText(const char* between) {
    GameCtl* game = GameCtl::Instance();
    BallCtlBase* cue = game ? game->MainBallCtl.Get() : nullptr;
    if (!cue || !cue->Ball()) return between;
    return PointText(cue->Ball()->Point.ToVector()) + between + PointText(cue->transform()->position());
}

// Searches from the match panel down to the frame and the slot, and falls back to a component
// search under the frame when the slot isn't found by name. The control's own slider is preferred
// to one on the slot object. The result may be null, and the levels test for that before each use.
engine::ui::Slider* PowerSlider() {
    UIMgr* ui = UIMgr::Instance();
    engine::Transform* panel = ui && ui->GamePanel ? ui->GamePanel->transform() : nullptr;
    engine::Transform* frame = panel ? TransFormExtension::FindDescendent(panel, "CommonFrame") : nullptr;
    engine::Transform* slot = frame ? TransFormExtension::FindDescendent(frame, "PowerSlotCtl") : nullptr;
    // The slider's template is instantiated under the frame, so its object may carry a clone's name.
    PowerSlotCtl* control = slot    ? slot->gameObject()->GetComponent<PowerSlotCtl>()
                            : frame ? frame->gameObject()->GetComponentInChildren<PowerSlotCtl>(true)
                                    : nullptr;
    engine::ui::Slider* slider = control && control->slider ? control->slider.Get()
                                 : slot ? slot->gameObject()->GetComponent<engine::ui::Slider>()
                                        : nullptr;
    if (!slider) engine::Log::Error("AIMgr: the match panel has no power slider; the AI strikes without it");
    return slider;
}

}  // namespace

void AIMgr::Awake() {
    instance = this;
    aiWait = kWait;
    Register();
}

void AIMgr::Start() {
    // SetCurrentAI or a stage load may have built the levels already; building them again would
    // drop the chosen level.
    if (aILevelBases.empty()) InitAILevel();
}

void AIMgr::OnEnable() {
    EventMgr::Add(GameEvent::IsTurnAIHit, this, &AIMgr::Event_IsTurnAIHit_AIDrive);
    EventMgr::Add(GameEvent::StageLoadComplete, this, &AIMgr::Event_AIStageLoadOK_InitAI);
}

void AIMgr::OnDisable() {
    EventMgr::Remove(GameEvent::IsTurnAIHit, this, &AIMgr::Event_IsTurnAIHit_AIDrive);
    EventMgr::Remove(GameEvent::StageLoadComplete, this, &AIMgr::Event_AIStageLoadOK_InitAI);
}

void AIMgr::OnDestroy() {
    // Cleared only if it still points here, so destroying an older manager leaves a newer one
    // registered.
    if (instance == this) instance = nullptr;
}

// The order is part of the contract, because SetCurrentAI picks by position. currentAILevel is a
// bare pointer into this list and has to be reset whenever the list is rebuilt.
void AIMgr::InitAILevel() {
    aILevelBases.clear();
    aILevelBases.push_back(std::make_shared<AILevel0>());
    aILevelBases.push_back(std::make_shared<AILevel1>());
    currentAILevel = nullptr;
}

// Levels count from 1: index 1 gives AILevel0 and index 2 gives AILevel1. Anything else, such as 0
// or 3, is logged and played as 1.
void AIMgr::SetCurrentAI(int index) {
    DebugTools::Log(DebugLogType::AI, "初始化AI等级" + std::to_string(index));
    if (aILevelBases.empty()) InitAILevel();
    if (index < 1 || index > static_cast<int>(aILevelBases.size())) {
        engine::Log::Errorf("AIMgr: no AI level {}; the duel plays at level 1", index);
        index = 1;
    }
    currentAILevel = aILevelBases[index - 1].get();
    currentAILevel->InitRange();
}

const std::vector<Vector3>& AIMgr::BallInitPos() const {
    // Static, so the returned reference stays valid when the search has no start spots yet.
    static const std::vector<Vector3> none;
    const auto& spots = AllAIBallCounter::Instance().ballInitPos;
    return spots ? *spots : none;
}

// Covers the three stretches of a turn: the wait in the coroutine, the cue ball's glide to its
// free-ball spot, and the aiming and power tweens.
bool AIMgr::Busy() const {
    return turnRunning || (currentAILevel && (currentAILevel->isDrive || currentAILevel->isPlacing));
}

void AIMgr::Event_AIStageLoadOK_InitAI(const std::any&) {
    GameCtl* game = DuelMatch();
    if (!game) return;
    if (aILevelBases.empty()) InitAILevel();
    std::vector<engine::Ref<BallCtlBase>> candidates;
    for (const auto& ball : game->AllBallCtlList) {
        if (!ball || !ball->Ball() || ball->Ball()->IntoBag) continue;
        // Before the groups are decided, both colours are candidates; the cue ball and the 8 are
        // not.
        if (ball->Ball()->GetBallType() == BallType::Main || ball->Ball()->Number == 8) continue;
        candidates.push_back(ball);
    }
    AllAIBallCounter& search = AllAIBallCounter::Instance();
    // Using the stage id as the default makes the random source start from the same state each
    // time that stage is loaded.
    search.Seed(seed ? *seed : static_cast<uint64_t>(game->Stage->StageID));
    engine::ui::Slider* slider = PowerSlider();
    // Every level is prepared, not just the current one, so SetCurrentAI can switch between them
    // without another stage load.
    for (const auto& level : aILevelBases) {
        search.SetAllBallCtls(candidates);
        search.SetInitBallPos(game->AllBallCtlList);
        level->Init(kAICueID, slider);
    }
}

void AIMgr::Event_IsTurnAIHit_AIDrive(const std::any& obj) {
    // The pointer form of any_cast gives null for a message of another type instead of throwing.
    const auto* kind = std::any_cast<TurnAIHitStage>(&obj);
    if (!kind) {
        engine::Log::Error("AIMgr: a turn message without its kind is ignored");
        return;
    }
    DebugTools::Log(DebugLogType::AI, std::string("AI开始了自由球") + KindName(*kind));
    GameCtl* game = DuelMatch();
    if (!game) return;
    // Checked before the candidates are replaced, so a message that is turned away leaves the
    // search as the running turn needs it.
    if (Busy()) {
        DebugTools::Log(DebugLogType::AI, DebugLogLevel::Warning, "AI: a turn is still being played");
        return;
    }
    AIFrame* frame = AIFrame::Instance();
    const AIPKStage group = frame ? frame->playerSelect : AIPKStage::None;
    // While no group has been chosen, the candidate list already in the search stays in use.
    if (group != AIPKStage::None) {
        // The AI takes the group the player did not: if the player has Flower, the AI plays Pure,
        // otherwise Flower.
        const BallType mine = group == AIPKStage::PlayerSelectFlower ? BallType::Pure : BallType::Flower;
        std::vector<engine::Ref<BallCtlBase>> candidates;
        BallCtlBase* black = nullptr;
        for (const auto& ball : game->AllBallCtlList) {
            if (!ball || !ball->Ball()) continue;
            // Set aside before the group test, so the 8 can't slip in as an ordinary candidate; it
            // becomes the only one once the AI's own group is cleared.
            if (ball->Ball()->Number == 8) {
                black = ball.Get();
                continue;
            }
            if (!ball->Ball()->IntoBag && ball->Ball()->GetBallType() == mine) candidates.push_back(ball);
        }
        if (candidates.empty() && black) {
            DebugTools::Log(DebugLogType::AI, "AI加入了黑8");
            candidates.emplace_back(black);
        }
        DebugTools::Log(DebugLogType::AI, mine == BallType::Pure ? "更新了纯色" : "更新了花色");
        AllAIBallCounter::Instance().SetAllBallCtls(std::move(candidates));
    }
    switch (*kind) {
        case TurnAIHitStage::None:
            StartCoroutine(AIDrive());
            break;
        case TurnAIHitStage::MainBallNotCrashBall:
            StartCoroutine(KickOff());
            break;
        case TurnAIHitStage::MainBallCrashBallLose:
            StartCoroutine(BreakShot());
            break;
        case TurnAIHitStage::AddFreeBall:
            StartCoroutine(FreeBall());
            break;
        default:
            break;
    }
}

engine::Routine AIMgr::AIDrive() {
    turnRunning = true;
    DebugTools::Log(DebugLogType::AI, "AI普通击球");
    co_await engine::WaitForSeconds(aiWait);
    // Nothing suspends between here and the level's call, so when that call starts a shot its
    // isDrive takes over from turnRunning without a gap in Busy.
    turnRunning = false;
    // The match may have ended or changed during the wait, so both conditions are tested
    // afterwards and not at the start.
    if (!currentAILevel || !DuelMatch()) co_return;
    // The break comes first in the level's cascade, so a normal turn has to disarm it or it could
    // be played as a break.
    currentAILevel->SetBreakShot(false);
    currentAILevel->AIDrive();
}

engine::Routine AIMgr::KickOff() {
    turnRunning = true;
    DebugTools::Log(DebugLogType::AI, "AI开球");
    co_await engine::WaitForSeconds(aiWait);
    turnRunning = false;
    if (!currentAILevel || !DuelMatch()) co_return;
    currentAILevel->KickOff();
}

engine::Routine AIMgr::BreakShot() {
    turnRunning = true;
    DebugTools::Log(DebugLogType::AI, "AI冲球");
    co_await engine::WaitForSeconds(aiWait);
    turnRunning = false;
    if (!currentAILevel || !DuelMatch()) co_return;
    // Runs the same cascade as a normal turn but leaves the break flag alone: if it is still
    // armed, the break is tried first, and the other kinds follow when it finds nothing.
    currentAILevel->AIDrive();
}

engine::Routine AIMgr::FreeBall() {
    turnRunning = true;
    EventMgr::Tigger(GameEvent::AIFreeBall, true);
    DebugTools::Log(DebugLogType::AI, "AI自由球");
    DebugTools::Log(DebugLogType::AIFrame, CueBallText("之前设置 is "));
    co_await engine::WaitForSeconds(aiWait);
    turnRunning = false;
    // Sent before the early exit below, so whoever received the true message also gets the
    // matching false when the match has gone.
    EventMgr::Tigger(GameEvent::AIFreeBall, false);
    DebugTools::Log(DebugLogType::AIFrame, CueBallText("等待之后 is "));
    if (!currentAILevel || !DuelMatch()) co_return;
    currentAILevel->AIFreeBall();
}

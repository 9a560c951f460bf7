/*
 * Turns the shot search's answers into strikes. AIDrive walks the shot kinds in order; each kind
 * queries the shared AllAIBallCounter and passes the result to Take, which sets the force and
 * refuses a shot that memory reports as exhausted. Accepted shots go to Drive, which chains two
 * tweens, cue direction and then slider, and ends in RealDrive. AIFreeBall first moves the cue
 * ball with a tween of its own, then joins the same path at Drive. isPlacing and isDrive mark
 * those phases until their callbacks clear them.
 */
#include "ai/player/AILevelBase.h"

#include <fmt/format.h>

#include "ai/player/AIStrikeReach.h"
#include "ai/player/AllAIBallCounter.h"
#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "match/GameCtl.h"
#include "table/cue/CueCtl.h"
#include "table/lines/LineCtl.h"

using engine::Vector3;

namespace {

// Replaces the force the query returns in FinalDirectDrive, before Take adapts it to the distance.
constexpr float kFinalDirectForce = 45;
// Cushion shots ask for half as much again as the search suggests: 40 becomes 60 before Take
// adapts it.
constexpr float kCushionFactor = 1.5f;

GameCtl* Match() {
    return GameCtl::Instance();
}

std::string PointText(const Vector3& v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

}  // namespace

// The tweens' completion callbacks capture this, so they must be killed here or they would run on
// a destroyed level. Every tween started in this class carries this pointer as its id, and a new
// one has to do the same.
AILevelBase::~AILevelBase() {
    engine::Tweens::Kill(engine::TweenId(static_cast<const void*>(this)));
}

void AILevelBase::Init(int cueID, engine::ui::Slider* slider) {
    aiCueID = cueID;
    powerSlotCtl = slider;
    // A new table: nothing has been played on it yet.
    memory.Clear();
}

// The search is one object shared by all levels, so a level's ranges have to be copied into it
// when that level is chosen; otherwise the search would keep working with those of the level
// chosen before.
void AILevelBase::InitRange() {
    AllAIBallCounter& search = AllAIBallCounter::Instance();
    search.SetDirectHoleRange(directHoleRange);
    search.SetDirectPreciseDistance(directPreciseDistance);
}

void AILevelBase::AIDrive() {
    struct Kind {
        const char* word;
        bool (AILevelBase::*play)();
    };
    // The order is the priority. The entries point to virtual methods, so the call lands in the
    // level's override: one that just returns false, as AILevel0 has for the cushion kinds, drops
    // that kind without changing the table.
    static const Kind kinds[] = {
        {"冲球", &AILevelBase::BreakShot},
        {"直击球", &AILevelBase::DirectDrive},
        {"最终直击球", &AILevelBase::FinalDirectDrive},
        {"翻袋", &AILevelBase::TurnTheBag},
        {"勾球", &AILevelBase::HookBall},
        {"最终勾球", &AILevelBase::FinalHookBall},
        {"最终击球", &AILevelBase::FinalDrive},
    };
    for (const Kind& kind : kinds) {
        if ((this->*kind.play)()) {
            // Take calls Drive without a name, so the entry Drive has just logged is still unnamed
            // and gets its word here. Entries that already have a name keep it.
            if (!shots.empty() && shots.back().kind.empty()) shots.back().kind = kind.word;
            DebugTools::Log(DebugLogType::AI, std::string(kind.word) + std::to_string(engine::Time::time()));
            return;
        }
    }
    DebugTools::Log(DebugLogType::AI, "没有可选球" + std::to_string(engine::Time::time()));
    // Nothing to play at: the kick-off shot still ends the turn.
    KickOff();
}

// Has to run straight after the query whose shot it receives, because it reads the search's
// lastCost. Returning false, for no shot or an exhausted one, sends AIDrive on to the next kind.
bool AILevelBase::Take(bool found, const Vector3& dir, float shotForce) {
    if (!found) return false;
    const float force = AIStrikeReach::ForShot(shotForce, AllAIBallCounter::Instance().lastCost);
    // Tested with the same adapted force that Drive records, since the memory matches forces
    // exactly.
    if (memory.Exhausted(AIShotMemory::TableNow(), dir, force)) {
        DebugTools::Log(DebugLogType::AI,
                        "AI: this shot was played at full power from this very table; the next kind");
        return false;
    }
    Drive(dir, force);
    return true;
}

// Goes straight to Drive and so is never refused as exhausted, which lets AIDrive use it as the
// last resort.
void AILevelBase::KickOff() {
    Drive(kickOffDir, aiMaxPower, "开球");
}

bool AILevelBase::BreakShot() {
    if (!isBreakShot) return false;
    // Disarmed before the search, so the break gets one attempt: if nothing is found, the cascade
    // goes on and later turns skip this kind until SetBreakShot arms it again.
    isBreakShot = false;
    bool found;
    Vector3 dir;
    float force;
    AllAIBallCounter::Instance().BreakShot(found, dir, force);
    return Take(found, dir, 100);
}

bool AILevelBase::DirectDrive() {
    bool found;
    Vector3 dir;
    float force;
    AllAIBallCounter::Instance().GetMinDirectDir(found, dir, force);
    return Take(found, dir, force);
}

bool AILevelBase::FinalDirectDrive() {
    bool found;
    Vector3 dir;
    float force;
    AllAIBallCounter::Instance().GetMinFinalDirectDir(found, dir, force);
    return Take(found, dir, kFinalDirectForce);
}

bool AILevelBase::TurnTheBag() {
    bool found;
    Vector3 dir;
    float force;
    AllAIBallCounter::Instance().GetMinTurnTheBag(found, dir, force);
    return Take(found, dir, force * kCushionFactor);
}

bool AILevelBase::HookBall() {
    bool found;
    Vector3 dir, point;
    float force;
    AllAIBallCounter::Instance().GetMinHookBall(found, dir, force, point);
    return Take(found, dir, force * kCushionFactor);
}

bool AILevelBase::FinalHookBall() {
    bool found;
    Vector3 dir;
    float force;
    AllAIBallCounter::Instance().GetMinGetFinalHookBall(found, dir, force);
    return Take(found, dir, force * kCushionFactor);
}

bool AILevelBase::FinalDrive() {
    bool found;
    Vector3 dir;
    float force;
    AllAIBallCounter::Instance().GetMinFinalDrive(found, dir, force);
    return Take(found, dir, force);
}

// Asks the search for a spot and a shot together, glides the cue ball there in a second, then
// plays the shot. Without a cue ball it does nothing; without a spot it plays a normal turn from
// where the cue ball lies.
void AILevelBase::AIFreeBall() {
    GameCtl* game = Match();
    BallCtlBase* cue = game ? game->MainBallCtl.Get() : nullptr;
    if (!cue || !cue->Ball()) return;
    bool found;
    Vector3 spot, dir;
    float force;
    AllAIBallCounter& search = AllAIBallCounter::Instance();
    search.GetMinFreeBall(found, spot, dir, force);
    // The cue ball's way to the ball, then the ball's to the pocket.
    force = AIStrikeReach::ForShot(force, search.lastCost + 1.0f);
    const Vector3 now = cue->transform()->position();
    if (!found) {
        DebugTools::Log(DebugLogType::AIFrame, "position is no" + PointText(now));
        AIDrive();
        return;
    }
    DebugTools::Log(DebugLogType::AIFrame,
                    PointText(cue->Ball()->Point.ToVector()) + "position is " + PointText(now));
    // The tween outlives this call, so its callbacks hold a Ref and test it at each step in case
    // the ball goes away meanwhile.
    engine::Ref<BallCtlBase> ball(cue);
    isPlacing = true;
    engine::Tweens::To<Vector3>([ball] { return ball ? ball->transform()->position() : Vector3::zero; },
                                [ball](Vector3 v) {
                                    EventMgr::Tigger(GameEvent::DragFreeBall);
                                    GameCtl* match = Match();
                                    if (ball) ball->transform()->SetPosition(v);
                                    if (match && match->aimLineCtl) match->aimLineCtl->Clear();
                                    if (match && match->cueCtl) match->cueCtl->Hide();
                                },
                                spot, 1.0f)
        ->SetId(engine::TweenId(static_cast<const void*>(this)))
        ->OnComplete([this, ball, spot, dir, force] {
            isPlacing = false;
            GameCtl* match = Match();
            // Must come before Drive, which reads the table for the shot memory: the try has to be
            // recorded with the cue ball on its final spot.
            if (ball) ball->SetPos(WholeDefine::Point3(spot));
            if (match && match->cueCtl) {
                match->cueCtl->Show();
                match->cueCtl->UpdateLine(-1);
            }
            // Skips Take, so a repeated free ball is struck harder but never given up.
            Drive(dir, force, "自由球");
        });
}

void AILevelBase::Drive(const Vector3& dir, float requested, const std::string& kind) {
    if (isDrive) return;
    isDrive = true;
    // Records the try before the cue moves. A shot requested at 45 for the second time from an
    // unchanged table comes back as 65, and that raised force is what gets logged and struck.
    const float force = memory.Play(AIShotMemory::TableNow(), dir, requested);
    if (force != requested)
        DebugTools::Log(DebugLogType::AI,
                        fmt::format("AI: the same shot from the same table again, force {} raised to {}",
                                    requested, force));
    shots.push_back({kind, dir, force});
    SetCuePosition(dir, changeDirTime, [this, force] {
        SetCueForce(force, setForceTime, [this, force] {
            RealDrive(force);
            isDrive = false;
        });
    });
}

void AILevelBase::SetCuePosition(const Vector3& dir, float time, std::function<void()> callback) {
    GameCtl* game = Match();
    if (!game || !game->cueCtl) {
        // With no cue to turn, the chain still goes on at once; otherwise isDrive would stay set
        // and block every later shot.
        if (callback) callback();
        return;
    }
    engine::Ref<CueCtl> cue = game->cueCtl;
    engine::Tweens::To<Vector3>([cue] { return cue ? cue->PowDire : Vector3::zero; },
                                [cue](Vector3 v) {
                                    // Turning to the opposite direction can pass through the zero
                                    // vector, for instance halfway from (1, 0, 0) to (-1, 0, 0),
                                    // which has no direction to normalise.
                                    if (cue && v.sqrMagnitude() > 0) cue->SetPowDire(v.normalized(), true);
                                },
                                dir, time)
        ->SetId(engine::TweenId(static_cast<const void*>(this)))
        ->OnComplete([cue, dir, callback] {
            if (cue) cue->SetPowDire(dir.normalized(), true);
            if (callback) callback();
        });
}

void AILevelBase::SetCueForce(float force, float time, std::function<void()> callback) {
    // Shared by the tween's getter and setter, which both run after this method has returned.
    auto value = std::make_shared<float>(0.0f);
    engine::Ref<engine::ui::Slider> slider = powerSlotCtl;
    engine::Tweens::To<float>([value] { return *value; },
                              [value, slider](float v) {
                                  *value = v;
                                  // The slider moves in whole steps, so 64.7 shows as 64. The
                                  // strike itself uses the unrounded force handed to RealDrive.
                                  const float whole = static_cast<float>(static_cast<int>(v));
                                  if (slider) slider->SetValue(whole);
                                  EventMgr::Tigger(GameEvent::DragPowSlot, slider ? slider->value() : whole);
                              },
                              force, time)
        ->SetId(engine::TweenId(static_cast<const void*>(this)))
        ->OnComplete([callback] {
            EventMgr::Tigger(GameEvent::DragPowSlotEnd);
            if (callback) callback();
        });
}

// The force comes as an argument, so resetting the slider first does not weaken the strike.
void AILevelBase::RealDrive(float force) {
    if (powerSlotCtl) powerSlotCtl->SetValue(0);
    EventMgr::Tigger(GameEvent::DragPowSlotEnd);
    GameCtl* game = Match();
    if (game && game->cueCtl && game->MainBallCtl)
        game->cueCtl->Power(game->MainBallCtl->rgd.Get(), force, false);
    ++strikes;
    EventMgr::Tigger(GameEvent::Power);
}

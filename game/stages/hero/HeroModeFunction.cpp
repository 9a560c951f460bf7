/*
 * Judges a stage's conditions as match events arrive. Init copies the stage's condition list and
 * subscribes the handlers; each pot or contact handler unpacks its event into a ball and a pocket
 * and passes them to the three-argument UpdateCond, which moves matching open conditions to
 * Complete or Fail and announces the outcome. NowCondList is the working list, and boutCondList
 * stacks a copy of it at each Start event so that a regret can go back one turn. ClearStage
 * unsubscribes and drops the copies, after which nothing is judged until Init runs again.
 */
#include "stages/hero/HeroModeFunction.h"

#include <algorithm>
#include <string>

#include "core/EventMgr.h"
#include "core/WholeDefine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/json/JsonSerialize.h"
#include "match/GameCtl.h"
#include "match/MatchHooks.h"
#include "stages/config/LocalData_Stage.h"
#include "table/BagCtl.h"
#include "table/balls/BallCtlBase.h"

namespace {

using CondType = HeroStageCondType;
using SubType = HeroStageCondSubType;

// The ball the event carries: the pot and trick events carry the ball and its pocket, the contact
// events the ball alone.
WholeDefine::BallIntoBagParameter PotOf(const std::any& argument) {
    // The pointer form of any_cast returns null on a mismatch instead of throwing. It matches the
    // exact stored type, so a sender must store a BallCtlBase*, not a pointer to a derived class,
    // or the event falls through to the empty result.
    if (const auto* pot = std::any_cast<WholeDefine::BallIntoBagParameter>(&argument)) return *pot;
    if (const auto* ball = std::any_cast<BallCtlBase*>(&argument)) return {*ball, nullptr};
    return {};
}

// The result is borrowed: the record stays owned by the smart pointer in the ball controller, so
// it must not be kept beyond the call.
const Ball* RecordOf(const BallCtlBase* ballCtl) {
    return ballCtl && ballCtl->Ball() ? ballCtl->Ball().get() : nullptr;
}

bool IsOfType(const Ball* ball, BallType type) {
    return ball && ball->GetBallType() == type;
}

// The ball matches the condition's subject; AllBall only where the caller counts it.
bool Concerns(const HeroStageSingleCond& cond, const Ball* ball, bool allBall) {
    // None lands in the default and matches nothing here; the pot branch of UpdateCond tests for
    // it separately.
    switch (cond.SubType) {
        case SubType::OneBall:
            return ball && ball->Number == cond.BallNumber;
        case SubType::AnyPure:
            return IsOfType(ball, BallType::Pure);
        case SubType::AnyFlower:
            return IsOfType(ball, BallType::Flower);
        // The ball is not looked at, so with allBall set even an event without a ball matches.
        case SubType::AllBall:
            return allBall;
        default:
            return false;
    }
}

// An empty list accepts a pot anywhere, even one reported without a pocket. Once pockets are
// listed, a null pocket never counts.
bool PocketCounts(const HeroStageSingleCond& cond, const BagCtl* bagCtl) {
    if (cond.BagTypeList.empty()) return true;
    return bagCtl && std::find(cond.BagTypeList.begin(), cond.BagTypeList.end(), bagCtl->bagType) !=
                         cond.BagTypeList.end();
}

// Text that is not a decimal number counts as 0.
int TargetCount(const std::string& value) {
    try {
        // stoi stops at the first character that is not a digit, so the consumed length is
        // compared with the whole text: "3" gives 3, but "3x" consumes 1 of 2 characters and gives
        // 0. Empty and out-of-range text throws and also ends as 0. A target of 0 is met by the
        // first matching report.
        size_t used = 0;
        const int n = std::stoi(value, &used);
        return used == value.size() ? n : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// The kinds that share the pocket check and the counting in UpdateCond. A new pot kind must be
// added here as well as in Subscribe, or its reports are ignored.
bool IsPotKind(CondType type) {
    switch (type) {
        case CondType::FirstIntoBag:
        case CondType::HollowBall:
        case CondType::IntoBag:
        case CondType::BarbBall:
        case CondType::TurnOverBall:
        case CondType::RelayBall:
        case CondType::ManyBall:
            return true;
        default:
            return false;
    }
}

}  // namespace

HeroModeFunction* HeroModeFunction::Instance() {
    GameCtl* game = GameCtl::Instance();
    return game ? game->GetComponent<HeroModeFunction>() : nullptr;
}

// ClearStage is registered apart from the table in Subscribe, so it stays connected from Awake to
// OnDestroy, across any number of Init and clear cycles.
void HeroModeFunction::Awake() {
    EventMgr::Add(GameEvent::ClearStage, this, &HeroModeFunction::OnClearStage);
}

void HeroModeFunction::OnDestroy() {
    EventMgr::Remove(GameEvent::ClearStage, this, &HeroModeFunction::OnClearStage);
    // The bus is given this object's pointer, so the handlers must be taken off before the
    // component goes away. isInit tells whether they are on.
    if (isInit) Subscribe(false);
    isInit = false;
}

void HeroModeFunction::Update() {
    if (isInit && engine::Input::GetKeyDown(engine::KeyCode::I))
        engine::Log::Info(engine::ToJson(boutCondList));
}

void HeroModeFunction::Init() {
    // A restart builds the stage again without a clear in between only in the editor; never subscribe twice.
    if (isInit) Subscribe(false);
    // isInit mirrors the subscription and is set before the stage is looked up, so the handlers
    // are removed later even when there is no stage.
    isInit = true;
    Subscribe(true);
    GameCtl* game = GameCtl::Instance();
    const Stage* stage = game ? game->Stage.get() : nullptr;
    if (!stage) return;
    if (stage->Type == StageType::Hero) {
        // No condition file (only the editor builds such a stage): nothing to judge.
        auto config = LocalData_Stage::GetHeroStageCondConfig(stage->StageID);
        // The list is copied, so the progress and states written during play do not alter the
        // configuration.
        NowCondList = config ? config->CondList : std::vector<HeroStageSingleCond>{};
    } else if (stage->Type == StageType::NormalThreeStar) {
        // Drops conditions left from an earlier hero stage, so GetStarCount gives 0 here.
        NowCondList.clear();
    }
}

void HeroModeFunction::Subscribe(bool add) {
    using Handler = void (HeroModeFunction::*)(const std::any&);
    // One table drives both adding and removing, so the two cannot drift apart; a new handler
    // needs just one row here.
    static const std::pair<GameEvent, Handler> kEvents[] = {
        {GameEvent::Start, &HeroModeFunction::OnStart},
        {GameEvent::TargetBallIntoBag, &HeroModeFunction::OnTargetBallIntoBag},
        {GameEvent::RegretBallEnd, &HeroModeFunction::OnRegretBallEnd},
        {GameEvent::HollowBall, &HeroModeFunction::OnHollowBall},
        {GameEvent::BarbBall, &HeroModeFunction::OnBarbBall},
        {GameEvent::TurnOverBall, &HeroModeFunction::OnTurnOverBall},
        {GameEvent::RelayBall, &HeroModeFunction::OnRelayBall},
        {GameEvent::ManyBall, &HeroModeFunction::OnManyBall},
        {GameEvent::BallCollisionEdge, &HeroModeFunction::OnBallCollisionEdge},
        {GameEvent::BallCollisionObstacle, &HeroModeFunction::OnBallCollisionObstacle},
    };
    for (const auto& [event, handler] : kEvents) {
        if (add)
            EventMgr::Add(event, this, handler);
        else
            EventMgr::Remove(event, this, handler);
    }
}

void HeroModeFunction::UpdateCond(HeroStageCondType type, BallCtlBase* ballCtl, BagCtl* bagCtl) {
    const Ball* ball = RecordOf(ballCtl);
    // Handlers of the events raised below may read the list; index rather than hold iterators.
    for (size_t i = 0; i < NowCondList.size(); ++i) {
        HeroStageSingleCond& cond = NowCondList[i];
        // A condition is decided once: after Complete or Fail it is skipped until a regret
        // restores an earlier copy of the list.
        if (cond.CondType != type || cond.State != HeroCondState::Normal) continue;
        switch (type) {
            case CondType::Win:
                Complete(cond, bagCtl);
                break;
            case CondType::NotMoveBall:
                // With false, an AllBall condition is not failed by this report; the ball must
                // match by number or by type.
                if (Concerns(cond, ball, false)) Fail(cond);
                break;
            case CondType::NoCollisionEdge:
            case CondType::NoCollisionObstacle:
                // With true, an AllBall condition fails at the first contact, whichever ball made
                // it.
                if (Concerns(cond, ball, true)) Fail(cond);
                break;
            default:
                if (!IsPotKind(type)) break;
                // A numbered ball completes its condition with a single pot; Finish and Value play
                // no part.
                if (cond.SubType == SubType::OneBall) {
                    if (ball && ball->Number == cond.BallNumber && PocketCounts(cond, bagCtl))
                        Complete(cond, bagCtl);
                } else if (cond.SubType == SubType::None || Concerns(cond, ball, true)) {
                    // Finish counts matching pots across turns. With Value "2" the first pot gives
                    // 1 and leaves the condition open, the second gives 2 and completes it.
                    if (PocketCounts(cond, bagCtl)) ++cond.Finish;
                    if (cond.Finish >= TargetCount(cond.Value)) Complete(cond, bagCtl);
                }
                break;
        }
    }
}

// Must run before the stars are read, since these kinds stay open during play and earn their star
// only here. Conditions that already failed are skipped, and unfinished pot conditions stay open
// without a star.
void HeroModeFunction::UpdateCond() {
    for (size_t i = 0; i < NowCondList.size(); ++i) {
        HeroStageSingleCond& cond = NowCondList[i];
        if (cond.State != HeroCondState::Normal) continue;
        if (cond.CondType == CondType::NotMoveBall || cond.CondType == CondType::NoCollisionEdge ||
            cond.CondType == CondType::NoCollisionObstacle)
            Complete(cond, nullptr);
    }
}

int HeroModeFunction::GetStarCount() const {
    // Counted afresh from the states, so a regret that reopens a condition takes its star back
    // with no counter to correct.
    return static_cast<int>(std::count_if(NowCondList.begin(), NowCondList.end(), [](const auto& cond) {
        return cond.State == HeroCondState::Complete;
    }));
}

void HeroModeFunction::AddBout(const std::vector<HeroStageSingleCond>& list) {
    boutCondList.push_back(list);
}

void HeroModeFunction::RemoveBout() {
    if (!boutCondList.empty()) boutCondList.pop_back();
}

void HeroModeFunction::Complete(HeroStageSingleCond& cond, BagCtl* bagCtl) {
    // The state changes before the event goes out, so a handler that reads the list or the star
    // count already sees this condition as complete.
    cond.State = HeroCondState::Complete;
    // The event carries a pointer into NowCondList, which is valid only until the list is replaced
    // or resized; handlers must not keep it.
    EventMgr::Tigger(GameEvent::HeroCondComplete, CondCompleteParameter{&cond, bagCtl});
}

void HeroModeFunction::Fail(HeroStageSingleCond& cond) {
    cond.State = HeroCondState::Fail;
    EventMgr::Tigger(GameEvent::HeroCondFail, cond);
}

void HeroModeFunction::OnStart(const std::any&) {
    AddBout(NowCondList);
}

void HeroModeFunction::OnTargetBallIntoBag(const std::any& argument) {
    const auto pot = PotOf(argument);
    UpdateCond(CondType::IntoBag, pot.ballCtl, pot.bagCtl);
    GameCtl* game = GameCtl::Instance();
    // One pot can serve both kinds: it is judged as IntoBag first and, while Round is 0, as
    // FirstIntoBag too.
    if (game && game->Round == 0) UpdateCond(CondType::FirstIntoBag, pot.ballCtl, pot.bagCtl);
}

void HeroModeFunction::OnRegretBallEnd(const std::any&) {
    // The newest copy belongs to the current turn and the one below it to the turn to return to,
    // so two are needed. With copies A and B, B is dropped and A becomes the working list; A stays
    // on the stack for the replayed turn.
    if (boutCondList.size() < 2) {
        engine::Log::Error("不能再悔球了 list.count=" + std::to_string(boutCondList.size()));
        return;
    }
    RemoveBout();
    NowCondList = boutCondList.back();
}

// The contact handlers come through here too; their events carry no pocket, and the contact kinds
// do not check one.
void HeroModeFunction::Pot(HeroStageCondType type, const std::any& argument) {
    const auto pot = PotOf(argument);
    UpdateCond(type, pot.ballCtl, pot.bagCtl);
}

void HeroModeFunction::OnHollowBall(const std::any& argument) {
    Pot(CondType::HollowBall, argument);
}
void HeroModeFunction::OnBarbBall(const std::any& argument) {
    Pot(CondType::BarbBall, argument);
}
void HeroModeFunction::OnTurnOverBall(const std::any& argument) {
    Pot(CondType::TurnOverBall, argument);
}
void HeroModeFunction::OnRelayBall(const std::any& argument) {
    Pot(CondType::RelayBall, argument);
}
void HeroModeFunction::OnManyBall(const std::any& argument) {
    Pot(CondType::ManyBall, argument);
}
// A contact can only fail a condition; its success is settled by UpdateCond() without arguments.
void HeroModeFunction::OnBallCollisionEdge(const std::any& argument) {
    Pot(CondType::NoCollisionEdge, argument);
}
void HeroModeFunction::OnBallCollisionObstacle(const std::any& argument) {
    Pot(CondType::NoCollisionObstacle, argument);
}

void HeroModeFunction::OnClearStage(const std::any&) {
    GameCtl* game = GameCtl::Instance();
    // A clear during video playback leaves the subscription and the copies in place.
    if ((game && game->VideoPlaying) || !isInit) return;
    isInit = false;
    Subscribe(false);
    // NowCondList is kept, so the conditions and stars can still be read after the clear.
    boutCondList.clear();
}

void InstallHeroModeHooks() {
    MatchHooks::Instance().SetAid(MatchAid::HeroModeFunction,
                                  [](engine::GameObject& game) { game.AddComponent<HeroModeFunction>(); });
}

// The shot cycle of the match controller: the strike opens a turn record, the stage's mode counts the
// pots and judges the rest, the rest test ends the shot, and after PowerEndDelay the shot is judged
// and the next turn opens.
#include <algorithm>

#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/Tools.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_Ball.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "match/GameCtl.h"
#include "match/GameLogic.h"
#include "match/TurnRules.h"
#include "match/aids/LockingBallFunction.h"
#include "match/aids/RegretBallFunction.h"
#include "table/TableLayers.h"
#include "table/TubeDestoryCtl.h"
#include "table/balls/MainBallCtl.h"
#include "table/cue/PowerSlotCtl.h"
#include "table/lines/LineCtl.h"
#include "ui/UIMgr.h"

namespace {

// The slider's value, the aim direction and the hit point at the strike.
void RecordStrike(const PowerSlotCtl* slider, const CueCtl* cue, BoutOperate& operate) {
    operate.PowValue = slider && slider->slider ? static_cast<int>(slider->slider->value()) : 0;
    if (cue) {
        operate.PowDire = WholeDefine::Point3(cue->PowDire);
        operate.Point = WholeDefine::Point2(cue->HitPoint);
    }
}

}  // namespace

// ---- queries ----

bool GameCtl::IsPlayerRound() const {
    return !_gameLogic || _gameLogic->IsPlayerRound();
}

int GameCtl::GetFaultCount() const {
    auto bout = GetBout();
    return bout ? bout->FaultCount : 0;
}

int GameCtl::GetCurrentBoutID() const {
    auto bout = GetBout();
    return bout ? bout->boutID : 0;
}

bool GameCtl::IsWin() const {
    return std::none_of(AllBallCtlList.begin(), AllBallCtlList.end(),
                        [](const engine::Ref<BallCtlBase>& ball) {
                            return ball && ball->Ball() && ball->Ball()->GetBallType() != BallType::Main &&
                                   !ball->Ball()->IntoBag;
                        });
}

bool GameCtl::IsAllCombo() const {
    if (isAllComboSpecial) return true;
    auto bout = GetBout();
    if (!bout || !Stage || !Stage->BallList) return false;
    return TurnRules::IsAllCombo(false, bout->Combo, static_cast<int>(Stage->BallList->size()),
                                 static_cast<int>(BoutList.size()));
}

bool GameCtl::isLastBall() const {
    return GetTableAllTargetBall().size() == 1;
}

bool GameCtl::CheckHitBall() const {
    if (!MainBallCtl) return false;
    const engine::Vector3 from = MainBallCtl->transform()->position();
    for (BallCtlBase* ball : GetTableAllTargetBall()) {
        const engine::Vector3 to = ball->transform()->position() - from;
        engine::RaycastHit hit;
        if (Tools::SphereCast(from, to.normalized(), hit, to.magnitude()) && hit.gameObject() &&
            !hit.gameObject()->CompareTag(TableTags::Edge))
            return true;
    }
    return false;
}

// ---- the strike ----

void GameCtl::OnPower(const std::any&) {
    if (!Stage) return;
    HideCue();
    isStop = false;
    GameState = ::GameState::Active;
    ballStopCheckTime = 0;
    ClearAimLine();
    CanHitBallList.clear();
    // The aim point the locking aid stored when the cue last turned.
    EventMgr::Tigger(GameEvent::LastBallPower, LineCtl::GetPoints());
    CteateBout();
}

PowerSlotCtl* GameCtl::PanelPowerSlider() {
    UIMgr* ui = UIMgr::Instance();
    PanelBase* panel = ui ? ui->GamePanel.Get() : nullptr;
    if (!panel) return nullptr;
    // The panel's hierarchy is large: its slider is searched for again only once the one found last
    // is gone or no longer stands under the panel.
    PowerSlotCtl* slider = panelSlider_.Get();
    if (!slider || !slider->transform()->IsChildOf(panel->transform())) {
        slider = panel->GetComponentInChildren<PowerSlotCtl>(true);
        panelSlider_ = slider;
    }
    return slider;
}

void GameCtl::CteateBout() {
    auto bout = std::make_shared<Bout>();
    BoutOperate& operate = *bout->BoutOperate;
    RecordStrike(PanelPowerSlider(), cueCtl.Get(), operate);
    // Copies, so that the table before the shot survives the shot.
    for (const auto& ball : AllBallCtlList)
        if (ball && ball->Ball()) operate.BallList.push_back(std::make_shared<::Ball>(*ball->Ball()));
    if (auto previous = GetBout()) {
        bout->Combo = previous->Combo;
        bout->FaultCount = previous->FaultCount;
        bout->boutID = previous->boutID + 1;
    }
    bout->boutType = _gameLogic ? _gameLogic->ShotBoutType() : BoutType::Normal;
    BoutList.push_back(std::move(bout));
    EventMgr::Tigger(GameEvent::CreateBout);
}

// ---- pots ----

void GameCtl::OnTargetBallIntoBag(const std::any& argument) {
    const auto* pot = std::any_cast<WholeDefine::BallIntoBagParameter>(&argument);
    if (!pot || !pot->ballCtl || !Stage) return;
    DebugTools::Log(DebugLogType::GameCtl, StageTypeName(Stage->Type) + "当前的回合信息");
    if (_gameLogic) _gameLogic->OnPot(*pot);
}

// ---- rest ----

void GameCtl::FixedUpdate() {
    if (GameState == ::GameState::Active && !isStop) TestRest();
}

void GameCtl::TestRest() {
    ballStopCheckTime += engine::Time::deltaTime();
    if (ballStopCheckTime < kBallStopCheckInterval) return;
    isStop = true;
    ballStopCheckTime = 0;
    for (const auto& ball : AllBallCtlList)
        if (ball) ReturnEscapedBall(*ball);
    for (const auto& ball : AllBallCtlList) {
        if (ball && !ball->IsSleep()) {
            isStop = false;
            return;
        }
    }
    EventMgr::Tigger(GameEvent::AllBallStop);
    // The delay is read after every handler of AllBallStop has had its say.
    if (Stage)
        InvokeForThisStart(
            "PowerEnd", [this] { EndOfShot(); }, PowerEndDelay);
}

// A ball that left the table unpotted, at rest off the playing area or falling for ever, would hold
// the shot open: one a pocket took finishes its pot as the collector would, the cue ball counts as
// potted (the rest puts it back), an object ball goes back to where it stood before the shot.
void GameCtl::ReturnEscapedBall(BallCtlBase& ball) {
    if (!ball.Ball() || ball.Ball()->IntoBag || !ball.gameObject()->activeInHierarchy()) return;
    const engine::Vector3 pos = ball.transform()->localPosition();
    if (!(pos.y < kFallenBallY) && !(ball.IsSleep() && Tools::OutTable(pos))) return;
    engine::Log::Warningf("{}: left the table at ({}, {}, {}); taken back", ball.gameObject()->name(), pos.x,
                          pos.y, pos.z);
    if (ball.gameObject()->layer() == TableLayers::IntoBag) {
        TubeDestoryCtl::Land(ball);
        return;
    }
    if (ball.Ball()->GetBallType() == BallType::Main) {
        ball.Sleep();
        ball.Ball()->IntoBag = true;
        return;
    }
    std::shared_ptr<::Ball> record;
    if (auto bout = GetBout())
        for (const auto& before : bout->BoutOperate->BallList)
            if (before && before->ID == ball.Ball()->ID) record = before;
    if (!record) {
        // Made during the shot: it has no place to go back to.
        ball.HideOutsideShot();
        return;
    }
    RegretBallFunction::Restore(ball, *record);
    ball.gameObject()->SetLayer(RegretBallFunction::LayerFor(*record));
}

void GameCtl::OnAllBallStop(const std::any&) {
    if (!Stage) return;
    if (_gameLogic) _gameLogic->OnAllBallStop();
    TargetAim();
}

void GameCtl::PutBackPottedCueBall() {
    mainBallIntoBag = true;
    MainBallCtl->Ball()->IntoBag = false;
    if (MainBallCtl->rgd) {
        MainBallCtl->rgd->SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
        MainBallCtl->rgd->SetVelocity(engine::Vector3::zero);
        MainBallCtl->rgd->SetAngularVelocity(engine::Vector3::zero);
    }
    MainBallCtl->SetPos(WholeDefine::Point3(LocalData_Ball::Instance().GetMainBallResetPos()));
}

void GameCtl::OnHitBallAnError(const std::any&) {
    if (auto bout = GetBout()) bout->Combo = 0;
    isHitErrorState = true;
}

// ---- the end of the shot ----

void GameCtl::EndOfShot() {
    EventMgr::Tigger(GameEvent::PowerEnd);
    PowerEndDelay = 0;
    if (Stage && !IsWin()) EventMgr::Tigger(GameEvent::Start, false);
}

void GameCtl::OnStart(const std::any& argument) {
    const auto* regret = std::any_cast<bool>(&argument);
    if (regret && !*regret) ++Round;
}

// ---- the regret ball ----

void GameCtl::OnRegretBall(const std::any& argument) {
    if (BoutList.empty()) {
        if (UIMgr* ui = UIMgr::Instance()) ui->Tips(LocalText("Can't regret the ball"));
        return;
    }
    const auto* given = std::any_cast<WholeDefine::RegretBallParameter>(&argument);
    const WholeDefine::RegretBallParameter par =
        given ? *given : WholeDefine::RegretBallParameter{static_cast<int>(BoutList.size()) - 1, false};
    isHitErrorState = false;
    GameState = ::GameState::Operate;
    auto* regret = GetComponent<RegretBallFunction>();
    if (!par.Auto) {
        const auto bout = BoutList.back();
        // Balls made during the shot (a pocket event's ball) were not on the table before it.
        std::vector<engine::Ref<BallCtlBase>> strangers;
        for (const auto& ball : AllBallCtlList) {
            if (!ball || !ball->Ball()) continue;
            const int id = ball->Ball()->ID;
            if (std::none_of(
                    bout->BoutOperate->BallList.begin(), bout->BoutOperate->BallList.end(),
                    [id](const std::shared_ptr<::Ball>& record) { return record && record->ID == id; }))
                strangers.push_back(ball);
        }
        if (regret) regret->ResetBallPos(par);
        for (const auto& ball : strangers) {
            if (!ball) continue;
            std::erase(AllBallCtlList, ball);
            engine::DestroyImmediate(ball->gameObject());
        }
        BoutList.pop_back();
    } else if (regret) {
        regret->ResetBallPos(par);
    }
    --Round;
}

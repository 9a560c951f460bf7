// A normal stage's play, the default of every stage mode's logic.
#include "match/GameLogic.h"

#include <algorithm>

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_User.h"
#include "engine/core/GameObject.h"
#include "match/GameCtl.h"
#include "match/MatchHooks.h"
#include "match/TurnRules.h"
#include "services/AnalyticsTools.h"
#include "stages/config/LocalData_Stage.h"
#include "table/BagCtl.h"
#include "table/EdgeCtl.h"
#include "table/TableLayers.h"
#include "table/balls/MainBallCtl.h"
#include "ui/UIMgr.h"

// The component lookup is dereferenced without a test, so this logic must sit on an object that
// also holds a GameCtl.
GameCtl& GameLogic::Game() const {
    return *GetComponent<GameCtl>();
}

// Without player data the count is 0, which OnAllBallStop reads as the last life being gone.
int GameLogic::PlayerHP() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->HP : 0;
}

int GameLogic::Lives() const {
    const ::Stage& stage = *Game().Stage;
    return LocalData_Stage::GetStageHP(stage.Type, stage.StageID);
}

void GameLogic::OnLoad() {
    if (const auto& open = MatchHooks::Instance().SpecialEffectsDisplayer.Open) open();
}

// Updates the turn's counters, then gathers what the contact lists say of the potted ball and lets
// TurnRules::ClassifyPot name the trick. A pot with no current bout is ignored.
// IntoTargetBallCount, raised here, is what OnAllBallStop later reads to tell a scoring shot from
// a miss.
void GameLogic::OnPot(const WholeDefine::BallIntoBagParameter& pot) {
    GameCtl& game = Game();
    auto current = game.GetBout();
    if (!current) return;
    Bout& bout = *current;
    ++bout.IntoTargetBallCount;
    bout.FaultCount = 0;
    ++bout.Combo;
    game.MaxCombo = std::max(game.MaxCombo, bout.Combo);
    // A replay still moves the counters above, but raises neither the Combo event nor a trick
    // event.
    if (game.VideoPlaying) return;
    EventMgr::Tigger(GameEvent::Combo, bout.Combo);

    BallCtlBase& ball = *pot.ballCtl;
    BallCtlBase* cueBall = game.MainBallCtl.Get();
    TurnRules::PotFacts facts;
    if (cueBall) {
        const auto& contacts = game.MainBallCtl->CollisionBallAndEdgeList;
        // The first entry for the potted ball decides, hence the break. With contacts of cushion
        // then ball, the index is 1 and the entry before it is a cushion, which ClassifyPot names
        // BarbBall; with the ball first, the index is 0 and no cushion is looked up.
        for (size_t i = 0; i < contacts.size(); ++i) {
            if (contacts[i].Get() != ball.gameObject()) continue;
            facts.indexInCueBallContacts = i;
            facts.cushionBeforeInCueBallContacts =
                i > 0 && contacts[i - 1] && contacts[i - 1]->CompareTag(TableTags::Edge);
            break;
        }
    }
    if (pot.bagCtl) {
        for (const auto& edge : ball.CollisionEdgeList) {
            auto* edgeCtl = edge ? edge->GetComponent<EdgeCtl>() : nullptr;
            if (edgeCtl && TurnRules::IsBankCushion(pot.bagCtl->bagType, static_cast<int>(edgeCtl->edgeType)))
                ++facts.bankCushionContacts;
        }
    }
    facts.cushionContacts = static_cast<int>(ball.CollisionEdgeList.size());
    // The empty test matters because none_of is true for an empty list: a ball that no ball
    // touched would otherwise pass as a relay.
    facts.touchedByBallsButNotTheCueBall =
        !ball.CollisionBallList.empty() &&
        std::none_of(ball.CollisionBallList.begin(), ball.CollisionBallList.end(),
                     [cueBall](const engine::Ref<BallCtlBase>& other) { return other.Get() == cueBall; });
    // The count was raised at the top of this method, so the second pot of a shot arrives here as
    // 2.
    facts.potsThisShot = bout.IntoTargetBallCount;
    const GameEvent trick = TurnRules::ClassifyPot(facts);
    if (trick != GameEvent::None) EventMgr::Tigger(trick, pot);
}

// Settles the shot once the balls rest: first the cue ball, then the fault, then the life, then
// the error event. A shot is at fault when the cue ball dropped, when no target ball dropped, or
// when an obstacle ball dropped. These share one flag, so a shot with several faults still costs a
// single life.
void GameLogic::OnAllBallStop() {
    GameCtl& game = Game();
    // This stands before the replay test below, so a potted cue ball is put back in a replay too.
    if (game.MainBallCtl && game.MainBallCtl->Ball() && game.MainBallCtl->Ball()->IntoBag) {
        game.PutBackPottedCueBall();
        if (GivesFreeBall() && !game.IsWin()) UserDataMgr::UseFreeBall(true);
    }
    if (game.VideoPlaying) return;
    auto bout = game.GetBout();
    bool fault = game.mainBallIntoBag;
    if (bout && bout->IntoTargetBallCount == 0) {
        // FaultCount rises for a shot without a target pot, not for the other faults, and OnPot
        // sets it back to 0.
        ++bout->FaultCount;
        fault = true;
    } else if (bout && bout->IntoObstacleBallCount >= 1) {
        fault = true;
    }
    if (bout && (bout->IntoTargetBallCount == 0 || bout->IntoObstacleBallCount >= 1)) {
        if (UIMgr* ui = UIMgr::Instance()) ui->TipsUseTelescope();
    }
    if (!fault) return;
    if (FaultCostsALife() && !game.isEditor) {
        UserDataMgr::AddHP(-1);
        AnalyticsTools::Instance().OnEvent("n_levelconsume", std::to_string(game.Stage->StageID));
    }
    // The count is read after AddHP has taken the life, so a player who was on 1 life reaches
    // OnLastLifeLost in this same rest. The test also runs where no life was charged, as when
    // FaultCostsALife is false.
    if (PlayerHP() < 1) OnLastLifeLost();
    EventMgr::Tigger(GameEvent::HitBallAnError);
}

void GameLogic::OnLastLifeLost() {
    if (!Game().isEditor) OpenOutOfLives();
}

// The three counts are sent even when the window is not shown, be it for a won table or for a
// missing UI.
void GameLogic::OpenOutOfLives() const {
    GameCtl& game = Game();
    UIMgr* ui = UIMgr::Instance();
    if (!game.IsWin() && ui && ui->HPNotEnoughWindow)
        ui->HPNotEnoughWindow->Show(true, WindowBase::kFadeTime);
    const std::string stageID = std::to_string(game.Stage->StageID);
    AnalyticsTools& analytics = AnalyticsTools::Instance();
    analytics.OnEventWithDistinct("n_levelfirststar0", stageID);
    analytics.OnEvent("n_levelstar0", stageID);
    analytics.OnEvent("n_leveldeath", stageID);
}

void GameLogic::Evaluate(bool won) {
    if (!won) return;
    GameCtl& game = Game();
    // The cast gives null for a result of another kind; the all-combo decision then travels in the
    // StageWin event alone.
    auto* result = dynamic_cast<NormalGameResult*>(game.GameResult.get());
    const bool allCombo = DecideAllCombo(result ? &result->AllCombo : nullptr);
    // Complete is set before StageWin is raised, so listeners that read the result find it
    // finished.
    if (game.GameResult) game.GameResult->Complete = true;
    EventMgr::Tigger(GameEvent::StageWin, allCombo);
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->ReportWindow) ui->ReportWindow->Show(true, WindowBase::kFadeTime);
}

// The shot's life has already been taken at rest, hence Default_HP - 1: were the default 5, a
// winning shot that also potted the cue ball would leave 4 and still count as all-combo. Both
// branches write isAllComboSpecial, so no value from an earlier decision lingers.
bool GameLogic::DecideAllCombo(bool* resultAllCombo) const {
    GameCtl& game = Game();
    bool allCombo;
    if (game.mainBallIntoBag && PlayerHP() == LocalData_User::Default_HP - 1) {
        // The only life lost was the one this shot's cue ball cost.
        game.isAllComboSpecial = true;
        allCombo = true;
    } else {
        game.isAllComboSpecial = false;
        allCombo = game.IsAllCombo();
    }
    if (resultAllCombo) *resultAllCombo = allCombo;
    return allCombo;
}

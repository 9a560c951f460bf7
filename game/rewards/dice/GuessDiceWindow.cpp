/*
 * Runs one gamble from opening to outcome. OpenNew makes the window and copies the report's
 * rewards in as the stake, the toggles set the bet, and the begin button starts Handler, which
 * throws, judges and pays. Handler leaves the faces and the result in NewList and NewType for the
 * frame shown later, and Continue readies the window for another throw with the same stake list.
 * _isWin tells of the last throw and isWin of the whole gamble; Report hands isWin to the caller
 * once, when the window is disabled or destroyed.
 */
#include "rewards/dice/GuessDiceWindow.h"

#include <algorithm>

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/Tools.h"
#include "data/UserDataMgr.h"
#include "data/config/GameItemConfig.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "map/MapTools.h"
#include "match/GameCtl.h"
#include "script/Knapsack.h"
#include "services/AnalyticsTools.h"
#include "stages/report/NormalStarReportWindow.h"
#include "ui/WindowMgr.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

template <typename T>
void SetShown(const engine::Ref<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

// Without player data the step counts as not done, so the scripted throws apply.
bool TutorialDone() {
    const auto& player = UserDataMgr::PlayerData();
    return player && std::find(player->GuideStepSet.begin(), player->GuideStepSet.end(),
                               GuideStep::Challenge) != player->GuideStepSet.end();
}

std::string NodeID() {
    GameCtl* game = GameCtl::Instance();
    return game ? game->_nodeID : std::string();
}

}  // namespace

// Awake fills instance_, which keeps a second gamble from starting beside the first. The report
// and the stake are set before Open, so both are in place when the window comes up. On a null
// return onEvent is dropped without a call.
GuessDiceWindow* GuessDiceWindow::OpenNew(int buildingID, std::function<void(bool)> onEvent,
                                          NormalStarReportWindow* report) {
    if (instance_) {
        engine::Log::Warning("GuessDiceWindow: a gamble is up already");
        return nullptr;
    }
    WindowMgr* windows = WindowMgr::Instance();
    GuessDiceWindow* window = windows ? windows->CreateWindow<GuessDiceWindow>() : nullptr;
    if (!window) return nullptr;
    window->report_ = report;
    if (report) window->list = report->getKvList;
    window->Open(buildingID, std::move(onEvent));
    return window;
}

void GuessDiceWindow::Awake() {
    instance_ = this;
    if (btnBegin) btnBegin->onClick.AddListener(this, &GuessDiceWindow::OnBtn_Begin);
    if (btnClose) btnClose->onClick.AddListener(this, &GuessDiceWindow::Btn_Close);
    if (btnRules)
        btnRules->onClick.AddListener(
            engine::HandlerKey{this, "GuessDiceWindow.Rules"},
            [this] {
                MapTools::ClickSound();
                if (introduceModal) introduceModal->Show(true, WindowBase::kFadeTime);
            },
            Life());
    // The position in the list decides the bet. With any other number of toggles none is wired,
    // and no bet can be picked through them.
    if (toggles.size() == 3) {
        toggles[0]->onValueChanged.AddListener(this, &GuessDiceWindow::OnToggle_Min);
        toggles[1]->onValueChanged.AddListener(this, &GuessDiceWindow::OnToggle_Max);
        toggles[2]->onValueChanged.AddListener(this, &GuessDiceWindow::OnToggle_Leopard);
    }
}

void GuessDiceWindow::Open(int buildingID, std::function<void(bool)> event) {
    BuildingID = buildingID;
    onEvent = std::move(event);
    UserDataMgr::AddBuildingChallengeCount(BuildingID);
    MakeDice();
    if (GameCtl* game = GameCtl::Instance(); game && game->TableCtl) game->TableCtl->Show();
    GameWindowBase::Open();
}

// Ends the opening tween first, since a running one could overwrite the alpha set here; the window
// is then fully visible and takes input.
void GuessDiceWindow::Start() {
    if (openTw) openTw->Kill();
    openTw.reset();
    if (cg) {
        cg->SetAlpha(1);
        cg->interactable = true;
    }
}

void GuessDiceWindow::OnDisable() {
    Report();
}

void GuessDiceWindow::OnDestroy() {
    Report();
}

// OnDisable and OnDestroy both come here, and reported_ lets only the first through, so the caller
// hears one outcome. isWin must be final before the window is disabled. A won gamble also records
// the tutorial step, after which NextTotal leaves the script.
void GuessDiceWindow::Report() {
    if (reported_) return;
    reported_ = true;
    DestroyDice();
    if (isWin && !TutorialDone()) UserDataMgr::AddGuideStep(GuideStep::Challenge);
    if (onEvent) onEvent(isWin);
}

// Replaces the dice, so at most one set exists. If the template can't be loaded, diceAnimatorCtl
// stays null and a throw goes on without the animation.
void GuessDiceWindow::MakeDice() {
    DestroyDice();
    auto found = engine::Resources::Load<engine::GameObject>(DiceAnimatorCtl::kTemplate);
    if (!found) return;
    engine::GameObject* dice = engine::Instantiate(found.get(), diceParent ? diceParent.Get() : transform());
    diceAnimatorCtl = dice->GetComponent<DiceAnimatorCtl>();
}

void GuessDiceWindow::DestroyDice() {
    if (diceAnimatorCtl) engine::Destroy(diceAnimatorCtl->gameObject());
    diceAnimatorCtl = nullptr;
}

void GuessDiceWindow::OnToggle(::StakeType type, bool isOn) {
    // Picking another toggle also reports the old one going off; only the one going on sets the
    // bet. From the first choice on, the group no longer allows all toggles to be off, so a bet
    // stays chosen.
    if (!isOn) return;
    StakeType = type;
    if (toggleGroup) toggleGroup->allowSwitchOff = false;
    EventMgr::Tigger(GameEvent::SelectGuess);
}

void GuessDiceWindow::OnToggle_Min(bool isOn) {
    OnToggle(::StakeType::Min, isOn);
}
void GuessDiceWindow::OnToggle_Max(bool isOn) {
    OnToggle(::StakeType::Max, isOn);
}
void GuessDiceWindow::OnToggle_Leopard(bool isOn) {
    OnToggle(::StakeType::Leopard, isOn);
}

std::optional<int> GuessDiceWindow::NextTotal() const {
    if (TutorialDone()) return DiceRules::RandomTotal();
    // The scripted throws by the chances left: small, big and triple bets.
    static const int kScript[3][3] = {{4, 14, 18}, {15, 7, 11}, {8, 17, 18}};
    const int left = countFrame ? countFrame->surplusCount : 0;
    if (left == 0) {
        const int total = DiceRules::RandomTotal();
        engine::Log::Info("当前随机的数为：" + std::to_string(total));
        return total;
    }
    if (left < 1 || left > 3 || StakeType == ::StakeType::None) return std::nullopt;
    // With 3 chances left a small bet gets 8, a big one 17 and a triple 18 (three sixes), all
    // wins. With 2 left they get 15, 7 and 11, all losses, as 11 can't be a triple. With 1 left,
    // 4, 14 and 18 win again.
    return kScript[left - 1][static_cast<int>(StakeType)];
}

void GuessDiceWindow::OnBtn_Begin() {
    MapTools::ClickSound();
    if (StakeType == ::StakeType::None) {
        MapTools::Tip("bet on");
        return;
    }
    if (auto total = NextTotal()) StartCoroutine(Handler(*total));
}

engine::Routine GuessDiceWindow::Handler(int totalPoint) {
    SetShown(go_record, false);
    SetShown(go_operateFrame, false);
    SetShown(countFrame, false);
    const std::vector<int> faces = Tools::RandomPoint(totalPoint).value_or(std::vector<int>{});
    if (diceAnimatorCtl) diceAnimatorCtl->Throw();
    co_await engine::WaitForSeconds(kThrowTime);
    if (diceAnimatorCtl) diceAnimatorCtl->ShowResult(faces);
    co_await engine::WaitForSeconds(kShowTime);
    const ::StakeType result = DiceRules::ResultOf(faces);
    _isWin = result == StakeType;
    UserDataMgr::AddChallengeDiceRecord(faces);
    if (resultFrame) resultFrame->Show(result);
    // Kept in members because the delayed ShowWinFrame or ShowFailFrame reads them after this
    // coroutine has ended.
    NewList = faces;
    NewType = result;
    if (!_isWin) {
        Invoke(
            "GuessDiceWindow.ShowFailFrame", [this] { ShowFailFrame(); }, kFrameDelay);
        co_return;
    }
    Invoke(
        "GuessDiceWindow.ShowWinFrame", [this] { ShowWinFrame(); }, kFrameDelay);
    // The multiplied list stays for later throws: an amount of 5 becomes 20 with the first won
    // triple bet and 80 with a second.
    if (StakeType == ::StakeType::Leopard)
        for (auto& line : list)
            line.Value *= kLeopardRate;
    // Item 200 stays in the list but is not added to the bag here.
    for (const auto& line : list)
        if (line.Key != kDiamondItem)
            Knapsack::Instance().AddPropToBag(GameItemType::Other, line.Key, line.Value);
    if (report_) report_->getKvList = list;
}

void GuessDiceWindow::ShowWinFrame() {
    if (winFrame) winFrame->GDW_ResultBase::Show(NewList, NewType);
}

void GuessDiceWindow::ShowFailFrame() {
    if (failFrame) failFrame->GDW_ResultBase::Show(NewList, NewType);
}

// The new dice must exist before Reset is called on them. The stake list and the bet are left as
// they are, so the next throw plays for the amounts reached so far.
void GuessDiceWindow::Continue() {
    MakeDice();
    SetShown(go_operateFrame, true);
    SetShown(go_record, true);
    SetShown(countFrame, true);
    if (diceAnimatorCtl) diceAnimatorCtl->Reset();
    SetShown(winFrame, false);
    SetShown(failFrame, false);
    SetShown(resultFrame, false);
    SetShown(diceWinFrame, false);
    SetShown(diceFailWindow, false);
}

// Settles by the last throw alone: a win followed by a loss still empties the list. The report
// gets the final list before GuessOver is sent, so listeners that look at the report find the same
// amounts as in the event.
void GuessDiceWindow::Btn_Close() {
    if (!_isWin) {
        list.clear();
        AnalyticsTools::Instance().LevelGamble(NodeID(), false);
    } else if (StakeType == ::StakeType::Leopard) {
        AnalyticsTools::Instance().LevelGamble(NodeID(), true);
    }
    if (report_) report_->getKvList = list;
    EventMgr::Tigger(GameEvent::GuessOver, list);
    if (report_ && report_->cg) {
        report_->cg->SetAlpha(1);
        report_->cg->interactable = true;
        report_->cg->blocksRaycasts = true;
    }
    if (cg) {
        cg->interactable = false;
        cg->SetAlpha(0);
    }
    // Tearing the object down leads to Report through OnDisable or OnDestroy, which is how onEvent
    // gets called after a close.
    engine::Destroy(gameObject());
}

/*
 * Runs the panels of the guess-dice window and the step from one throw to the next. A decided
 * throw enables the win or loss frame, whose OnEnable adds the result to the shared GDW_CountFrame
 * and then reads it back to choose the buttons. Continue returns to the window; the close buttons
 * open a final panel, which fixes isWin and closes the window. GDW_RecordFrame stands apart and
 * rebuilds its rows from the saved throws.
 */
#include "rewards/dice/GuessDiceFrames.h"

#include "core/LocalizationManager.h"
#include "core/TransFormExtension.h"
#include "data/UserDataMgr.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "map/MapTools.h"
#include "rewards/dice/GuessDiceWindow.h"
#include "ui/UITheme.h"

namespace {

void SetShown(engine::ui::Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

// ---- GDW_CountFrame ----

void GDW_CountFrame::Awake() {
    surplusCount = 1;
    engine::Log::Info(std::to_string(surplusCount));
}

// Called once per decided throw by the frame that announces it. It uses up one chance, appends the
// outcome and repaints, so the count, the list and the dots stay in step.
void GDW_CountFrame::AddResult(bool won) {
    surplusCount -= 1;
    resultList.push_back(won);
    Redraw();
}

int GDW_CountFrame::GetCorrectCount() const {
    return static_cast<int>(std::count(resultList.begin(), resultList.end(), true));
}

void GDW_CountFrame::Redraw() {
    for (size_t i = 0; i < toggleList.size(); ++i) {
        if (!toggleList[i]) continue;
        // Dots past the recorded results are still open and stay grey; results past the last dot
        // are not drawn.
        if (i < resultList.size()) {
            toggleList[i]->SetColor(resultList[i] ? UITheme::Green : UITheme::Red);
        } else {
            toggleList[i]->SetColor(UITheme::Grey);
        }
    }
    if (text_surplusCount)
        text_surplusCount->SetText(engine::text::Format(LocalText("remaining times"), surplusCount));
}

// ---- GDW_ResultBase ----

void GDW_ResultBase::Show(const std::vector<int>& faces, StakeType result) {
    // Dice and caption are filled before the base Show, so the panel comes up with this throw and
    // not the previous one.
    for (size_t i = 0; i < imgList.size() && i < faces.size(); ++i)
        if (imgList[i]) imgList[i]->SetFace(faces[i]);
    if (imgDesc) imgDesc->SetText(LocalText("dice " + DiceRules::Name(result)));
    FrameBase::Show();
}

// ---- GDW_WinFrame ----

void GDW_WinFrame::Awake() {
    if (go_Continue)
        go_Continue->onClick.AddListener(
            engine::HandlerKey{this, "GDW_WinFrame.Continue"},
            [this] {
                if (guessDiceWindow) guessDiceWindow->Continue();
            },
            Life());
    if (go_Close)
        go_Close->onClick.AddListener(
            engine::HandlerKey{this, "GDW_WinFrame.Close"},
            [this] {
                // Leads to the final win panel; the window closes only from there.
                if (guessDiceWindow && guessDiceWindow->diceWinFrame) guessDiceWindow->diceWinFrame->Show();
            },
            Life());
}

void GDW_WinFrame::OnEnable() {
    // The result has to be added before the wins are counted, or the second win would not count
    // until a further throw.
    if (countFrame) countFrame->AddResult(true);
    const bool twoWins = countFrame && countFrame->GetCorrectCount() >= 2;
    if (twoWins) {
        // Two wins decide the challenge: the outcome is set and the saved throws are cleared, so
        // the next challenge starts with an empty record.
        if (guessDiceWindow) guessDiceWindow->isWin = true;
        UserDataMgr::ClearChallengeDiceRecord();
    }
    SetShown(go_Close.Get(), twoWins);
    SetShown(go_Continue.Get(), true);
}

// ---- GDW_FailFrame ----

void GDW_FailFrame::Awake() {
    if (go_countinue)
        go_countinue->onClick.AddListener(
            engine::HandlerKey{this, "GDW_FailFrame.Continue"},
            [this] {
                if (guessDiceWindow) guessDiceWindow->Continue();
            },
            Life());
    if (go_close)
        go_close->onClick.AddListener(
            engine::HandlerKey{this, "GDW_FailFrame.Close"},
            [this] {
                if (guessDiceWindow && guessDiceWindow->diceFailWindow)
                    guessDiceWindow->diceFailWindow->Show();
            },
            Life());
}

void GDW_FailFrame::OnEnable() {
    if (countFrame) countFrame->AddResult(false);
    // Without a counter both numbers are 0, which fails the test below and leaves only the quit
    // button.
    const int wins = countFrame ? countFrame->GetCorrectCount() : 0;
    const int left = countFrame ? countFrame->surplusCount : 0;
    engine::Log::Info(engine::text::Format("{0}<{1}", 1 - wins, left));
    // Two wins are needed, so going on takes 2 - wins <= left, written here as 1 - wins < left.
    // With no win and 2 throws left, 1 < 2 goes on; with 1 left, 1 < 1 ends it. One win and 1 left
    // gives 0 < 1, still open.
    const bool goOn = 1 - wins < left;
    engine::Log::Info(goOn ? "继续" : "失败");
    // A loss that can still be made up leaves isWin as it was.
    if (!goOn && guessDiceWindow) guessDiceWindow->isWin = false;
    SetShown(go_countinue.Get(), goOn);
    SetShown(go_close.Get(), !goOn);
}

// ---- GDW_Result ----

void GDW_Result::Awake() {
    if (btnClose)
        btnClose->onClick.AddListener(
            engine::HandlerKey{this, "GDW_Result.Close"},
            [this] {
                if (guessDiceWindow) guessDiceWindow->Continue();
            },
            Life());
}

void GDW_Result::Show(StakeType result) {
    FrameBase::Show();
    // The index is compared with the StakeType value, so one caption stays on; None is -1, matches
    // no index and turns them all off.
    for (size_t i = 0; i < descSpriteList.size(); ++i)
        if (descSpriteList[i]) descSpriteList[i]->SetActive(static_cast<int>(i) == static_cast<int>(result));
}

// ---- the final panels ----

void GDW_DiceWinFrame::Awake() {
    if (btnClose)
        btnClose->onClick.AddListener(
            engine::HandlerKey{this, "GDW_DiceWinFrame.Close"},
            [this] {
                if (guessDiceWindow) guessDiceWindow->Btn_Close();
            },
            Life());
}

void GDW_DiceWinFrame::OnEnable() {
    // Set as the panel appears, so the flag is in place before its button can call Btn_Close.
    if (guessDiceWindow) guessDiceWindow->isWin = true;
}

void GDW_DiceFailWindow::Awake() {
    if (btnClose)
        btnClose->onClick.AddListener(
            engine::HandlerKey{this, "GDW_DiceFailWindow.Close"},
            [this] {
                if (guessDiceWindow) guessDiceWindow->Btn_Close();
            },
            Life());
}

void GDW_DiceFailWindow::OnEnable() {
    // The counterpart of the win panel: the loss is recorded on showing, before the window can be
    // closed from here.
    if (guessDiceWindow) guessDiceWindow->isWin = false;
}

// ---- GDW_IntroduceModal ----

void GDW_IntroduceModal::Awake() {
    if (btnClose) btnClose->onClick.AddListener(this, &GDW_IntroduceModal::OnBtn_Close);
}

void GDW_IntroduceModal::OnBtn_Close() {
    MapTools::ClickSound();
    Hide(true, kFadeTime);
}

// ---- GDW_RecordFrame ----

void GDW_RecordFrame::Rebuild() {
    const auto& player = UserDataMgr::PlayerData();
    // Without player data an empty list is passed on, which still clears the old rows.
    Rebuild(player ? player->ChallengeDiceRecordList : std::vector<std::vector<int>>{});
}

void GDW_RecordFrame::Rebuild(const std::vector<std::vector<int>>& records) {
    TransFormExtension::DestroyChildren(container.Get());
    // The old entries refer to the rows just destroyed.
    slotList.clear();
    if (!slotPrefab || !container) return;
    for (size_t i = 0; i < records.size(); ++i) {
        engine::GameObject* go = engine::Instantiate(slotPrefab.Get(), container.Get());
        // The copied row is kept inactive as a template, so each copy has to be switched on.
        go->SetActive(true);
        auto* slot = go->GetComponent<DiceRecordSlot>();
        if (slot) slot->Init(static_cast<int>(i) + 1, records[i]);
        // Added even when the slot is null, so slotList keeps the same indices as the records.
        slotList.emplace_back(slot);
    }
}

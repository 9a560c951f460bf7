/*
 * Chooses which stage of the city is on view and keeps the preview panel, the step buttons and the
 * start button in line with it. The Show overloads store the city and mode, then OnEnable turns
 * them into an index, wakes the replay camera and fills the panel. Stepping changes the index and
 * refreshes the panel behind the curtain. In Next mode CupRoutine also runs, and ends with a step,
 * a special stage offer or the world map.
 */
#include "towns/video/VideoWindow.h"

#include <algorithm>

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "map/config/LocalData_Map.h"
#include "stages/config/LocalData_Stage.h"
#include "stages/config/StageLoader.h"
#include "ui/AudioMgr.h"
#include "ui/PanelBase.h"
#include "ui/UIMgr.h"

namespace {

void ClickSound(SE se = SE::click_button) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(se);
}

// Without player data the progress is 0, which makes stage 1 the next one to clear.
int NormalStageProgress() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->NormalStageProgress : 0;
}

bool Contains(const std::vector<int>& set, int id) {
    return std::find(set.begin(), set.end(), id) != set.end();
}

}  // namespace

// Null when there is no UIMgr, or when its slot is empty or holds another kind of window.
VideoWindow* VideoWindow::Current() {
    UIMgr* ui = UIMgr::Instance();
    return ui ? dynamic_cast<VideoWindow*>(ui->VideoWindow.Get()) : nullptr;
}

void VideoWindow::Awake() {
    auto wire = [this](engine::ui::Button* button, void (VideoWindow::*click)()) {
        if (button) button->onClick.AddListener(this, click);
    };
    wire(btn_return.Get(), &VideoWindow::OnBtn_Return);
    wire(btn_cultivate.Get(), &VideoWindow::OnBtn_Cultivate);
    // These three fields hold plain objects, so their Button is looked up first; missing objects
    // or buttons are skipped.
    for (auto [go, click] :
         {std::pair{go_previous, &VideoWindow::OnBtn_Previous}, std::pair{go_next, &VideoWindow::OnBtn_Next},
          std::pair{go_btn_start, &VideoWindow::OnBtn_Start}})
        if (go) wire(go->GetComponent<engine::ui::Button>(), click);
}

void VideoWindow::Show(std::shared_ptr<City> city, VideoWindowOperate operate) {
    // OnEnable reads city and operate, so both must be set before the window is shown.
    this->city = std::move(city);
    this->operate = operate;
    Show(false);
}

void VideoWindow::Show(VideoWindowOperate operate) {
    this->operate = operate;
    Show(false);
}

void VideoWindow::ShowAfterStage(bool won) {
    // The result arrives before the controller clears the stage; the replay needs the table free.
    engine::Ref<VideoWindow> self(this);
    const engine::HandlerKey key{this, "ShowAfterStage"};
    // The handler removes itself first, so a later clear does not reopen the window. The self
    // reference is tested because the window may be gone by the time the stage ends.
    EventMgr::Add(GameEvent::ClearStage, key, [self, key, won](const std::any&) {
        EventMgr::Remove(GameEvent::ClearStage, key);
        if (self) self->Show(won ? VideoWindowOperate::Next : VideoWindowOperate::Quit);
    });
}

void VideoWindow::OnEnable() {
    if (!city || city->StageList.empty()) {
        engine::Log::Error("VideoWindow: no city with stages to show");
        return;
    }
    // The camera object carries the replay player, so it has to be awake before PlayShownStage
    // starts a replay.
    if (videoCamera) videoCamera->SetActive(true);
    const int last = static_cast<int>(city->StageList.size()) - 1;
    if (operate == VideoWindowOperate::Init) {
        // With progress 12 and stages 11 to 15 the search is for 13, giving index 2. With progress
        // 20 nothing matches and the last index, 4, is used.
        auto next = std::find(city->StageList.begin(), city->StageList.end(), NormalStageProgress() + 1);
        index = next == city->StageList.end() ? last : static_cast<int>(next - city->StageList.begin());
    }
    // A position kept from a larger city shows this city's last stage.
    index = std::clamp(index, 0, last);
    if (operate == VideoWindowOperate::Next) StartCoroutine(CupRoutine());
    PlayShownStage();
    UpdateButtons();
    if (auto country = LocalData_Map::Instance().GetStageFromCountry(ShownStage()))
        EventMgr::Tigger(GameEvent::Guide_OpenVideoWindow, country->ID);
}

void VideoWindow::OnDisable() {
    if (videoCamera) videoCamera->SetActive(false);
    StopVideo();
}

void VideoWindow::StopVideo() {
    if (minVideoSlot) minVideoSlot->StopVideo();
}

// Returns 0 when there is no city or the index lies outside its list.
int VideoWindow::ShownStage() const {
    if (!city || index < 0 || index >= static_cast<int>(city->StageList.size())) return 0;
    return city->StageList[static_cast<size_t>(index)];
}

void VideoWindow::PlayShownStage() {
    if (!minVideoSlot) return;
    minVideoSlot->Init(ShownStage());
    minVideoSlot->PlayVideo();
}

void VideoWindow::UpdateButtons() {
    const int count = city ? static_cast<int>(city->StageList.size()) : 0;
    if (go_previous) go_previous->SetActive(index > 0);
    if (go_next) go_next->SetActive(index < count - 1);
    const int stage = ShownStage();
    // The stage right after the progress is open as well: with progress 12, stage 13 can start,
    // while stage 15 is locked and the notice names 14.
    const bool open = NormalStageProgress() + 1 >= stage;
    if (go_btn_start) go_btn_start->SetActive(open);
    if (text_lock) {
        text_lock->gameObject()->SetActive(!open);
        if (!open) text_lock->SetText(engine::text::Format(LocalText("Need to pass level {0}"), stage - 1));
    }
}

// A step beyond either end is ignored. The index moves at once, but the panel and buttons follow
// only when the curtain has closed.
void VideoWindow::Step(int by) {
    const int count = city ? static_cast<int>(city->StageList.size()) : 0;
    if (index + by < 0 || index + by >= count) return;
    index += by;
    StartCoroutine(CurtainRoutine([this] {
        StopVideo();
        PlayShownStage();
        UpdateButtons();
    }));
}

// Runs the action at full cover, after 0.25 s, and takes 0.5 s in all. Without a curtain the waits
// and the action still run, so stepping keeps working.
engine::Routine VideoWindow::CurtainRoutine(std::function<void()> action) {
    engine::Ref<engine::ui::CanvasGroup> group = curtain;
    if (group) {
        group->gameObject()->SetActive(true);
        group->SetAlpha(0);
        engine::TweenFade(group.Get(), 1, kCurtainTime);
    }
    co_await engine::WaitForSeconds(kCurtainTime);
    action();
    if (group) engine::TweenFade(group.Get(), 0, kCurtainTime);
    co_await engine::WaitForSeconds(kCurtainTime);
    if (group) group->gameObject()->SetActive(false);
}

engine::Routine VideoWindow::CupRoutine() {
    UIMgr* ui = UIMgr::Instance();
    // Blocks input for the whole routine; it is removed at the end, whichever way the routine goes
    // on.
    engine::Ref<engine::GameObject> mask = ui ? ui->CreateMask() : nullptr;
    if (go_btn_start) go_btn_start->SetActive(false);
    const int stage = ShownStage();
    const auto& player = UserDataMgr::PlayerData();
    // Only a stage in the player's CupSet gets the flight; otherwise the routine goes straight on
    // to what comes next.
    if (player && Contains(player->CupSet, stage) && cupPrefab) {
        engine::Ref<engine::GameObject> flying = engine::Instantiate(cupPrefab.Get(), transform());
        flying->SetActive(true);
        flying->transform()->SetLocalPosition({0, -250, -400});
        flying->transform()->SetLocalScale(engine::Vector3::zero);
        // Picks the look by stage: stage 7 gives (7 - 1) % 5 + 1 = 2.
        if (auto* animator = flying->GetComponent<engine::Animator>())
            animator->SetInteger("combo", MinVideoSlot::CupLook(stage));
        engine::TweenScale(flying->transform(), 0.8f, 0)->SetEase(engine::Ease::OutBack);
        co_await engine::WaitForSeconds(0.6f);
        // The cup may be destroyed during a wait, so it is tested again after each one. The flight
        // takes 0.3 s and the next wait 0.5 s, which leaves the cup 0.2 s at its goal before it is
        // removed.
        if (flying && flyPos) engine::TweenMove(flying->transform(), flyPos->position(), 0.3f);
        if (flying) engine::TweenScale(flying->transform(), 0.4f, 0.3f);
        co_await engine::WaitForSeconds(0.5f);
        if (flying) engine::Destroy(flying.Get());
    }
    if (go_btn_start) go_btn_start->SetActive(true);

    auto row = LocalData_Stage::Instance().GetSpecialStageOpenConfig(stage);
    // An offer needs a config row for this stage, a special stage that loads, no earlier entry in
    // IntoSpecialStageSet and an installed prompt hook.
    const bool valid = row &&
                       StageLoader(StageType::Special, StageLoader::LoadMode::DEVELOPMENT)
                           .GetStage(row->OpenSpecialStageID) &&
                       !(player && Contains(player->IntoSpecialStageSet, row->OpenSpecialStageID)) &&
                       showSpecialStagePrompt;
    if (!valid) {
        const bool last = city && index >= static_cast<int>(city->StageList.size()) - 1;
        if (!last) {
            // Goes the same way as a press on the next button, with its click sound and curtain.
            OnBtn_Next();
        } else {
            StopVideo();
            Hide(true, kFadeTime);
            if (showWorldMap)
                showWorldMap(stage);
            else if (ui && ui->MapPanel)
                ui->MapPanel->Show(true, kReturnFadeTime);
        }
    } else {
        // Recorded as soon as it is offered, not when it is accepted, so the same special stage is
        // not offered again.
        UserDataMgr::AddIntoSpecialStage(row->OpenSpecialStageID);
        showSpecialStagePrompt(row->OpenSpecialStageID);
    }
    if (mask) engine::Destroy(mask.Get());
}

void VideoWindow::OnBtn_Return() {
    ClickSound();
    Hide(true, kFadeTime);
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->MapPanel) ui->MapPanel->Show(true, kReturnFadeTime);
}

void VideoWindow::OnBtn_Start() {
    ClickSound(SE::startGame);
    if (minVideoSlot) minVideoSlot->OnBtn_Start();
}

void VideoWindow::OnBtn_Previous() {
    ClickSound();
    Step(-1);
}

void VideoWindow::OnBtn_Next() {
    ClickSound();
    Step(1);
}

void VideoWindow::OnBtn_Cultivate() {
    ClickSound();
    UIMgr* ui = UIMgr::Instance();
    // This window is not hidden here; the growth window opens while it stays in place.
    if (ui && ui->CultivateWindow) ui->CultivateWindow->Show(true, kFadeTime);
}

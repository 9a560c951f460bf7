/*
 * Runs the constellation window: it fills the wheel, shows progress, pays the award and starts or
 * continues matches. Open loads the configs and gives each node a callback, then Refresh derives
 * the visible state from UserDataMgr and the saved tables. A challenge comes back through that
 * callback, while selections, added challenges and wins arrive as events held between OnEnable and
 * OnDisable. config_list has to be filled before Refresh, whose progress loop runs over it.
 */
#include "map/special/SpecialStageWindow.h"

#include <algorithm>

#include "core/EventMgr.h"
#include "core/framework/GameMessages.h"
#include "core/framework/GameModule.h"
#include "data/UserDataMgr.h"
#include "data/io/SaveHelper.h"
#include "economy/windows/BuyGoldWindow.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "map/MapTools.h"
#include "map/popups/BoxItemBonus.h"
#include "map/popups/MapUIMgr.h"
#include "map/screen/MapContainerCtrl.h"
#include "map/special/SpecialStageSlotNew.h"
#include "map/special/SpecialWindowTools.h"
#include "map/templates/MapTemplatePaths.h"
#include "match/GameCtl.h"
#include "stages/config/StageLoader.h"
#include "ui/AudioMgr.h"
#include "ui/UIMgr.h"
#include "ui/WindowMgr.h"

namespace {

// Names the wheel's tween so that a new selection can stop the one still running.
const engine::TweenId kTurn("turn");

}  // namespace

SpecialStageWindow* SpecialStageWindow::OpenNew() {
    SpecialStageWindow* window = SpecialWindowTools::Make<SpecialStageWindow>();
    if (window) window->Open();
    return window;
}

void SpecialStageWindow::OnEnable() {
    EventMgr::Add(GameEvent::PO_AdsAddTime, this, &SpecialStageWindow::OnAdsAddTime);
    EventMgr::Add(GameEvent::SpecialStageReturnMap, this, &SpecialStageWindow::OnSpecialStageReturnMap);
    EventMgr::Add(GameEvent::SelectSpecialStage, this, &SpecialStageWindow::OnSelectSpecialStage);
}

void SpecialStageWindow::OnDisable() {
    EventMgr::Remove(GameEvent::PO_AdsAddTime, this, &SpecialStageWindow::OnAdsAddTime);
    EventMgr::Remove(GameEvent::SpecialStageReturnMap, this, &SpecialStageWindow::OnSpecialStageReturnMap);
    EventMgr::Remove(GameEvent::SelectSpecialStage, this, &SpecialStageWindow::OnSelectSpecialStage);
}

void SpecialStageWindow::Open() {
    config_list = LocalData_Constellation::Instance().GetAllConstellationListConfig();
    engine::Ref<SpecialStageWindow> self(this);
    // Configs and nodes are paired by position, and the shorter list sets the end. A node object
    // lacking the slot component gets one here.
    for (size_t i = 0; i < config_list.size() && i < specialStageNodes.size(); ++i) {
        if (!specialStageNodes[i]) continue;
        auto* node = specialStageNodes[i]->GetComponent<SpecialStageSlotNew>();
        if (!node) node = specialStageNodes[i]->AddComponent<SpecialStageSlotNew>();
        node->Init(config_list[i], [self](std::shared_ptr<ConstellationConfig> config) {
            if (self) self->OnChallengeEvent(std::move(config));
        });
    }
    Refresh();
    // The base Open comes last, so the nodes and progress are filled in before it runs.
    GameWindowBase::Open();
}

// The one source of the file name for both progress and continuing: id 3 gives
// "Constellation3Stage.json". Changing it would cut players off from tables already saved.
std::string SpecialStageWindow::SavedTableFile(int configId) {
    return "Constellation" + std::to_string(configId) + "Stage.json";
}

int SpecialStageWindow::GetNowBallsCountformConfig(int configId) {
    // A started constellation whose table was never saved has potted nothing.
    auto stage = SaveHelper<::Stage>().LoadFromJsonFile2(SavedTableFile(configId));
    if (!stage || !stage->BallList) return 0;
    // Null entries and ball number 0 are left out, just as in TargetBallCount, so both sides of
    // the progress share count the same kind of ball.
    return static_cast<int>(
        std::count_if(stage->BallList->begin(), stage->BallList->end(),
                      [](const auto& ball) { return ball && ball->Number != 0 && ball->IntoBag; }));
}

// Counts from the loaded stage config and not from the save, so the total does not depend on what
// the player has potted. A stage that cannot be loaded gives 0, which Refresh has to guard
// against.
int SpecialStageWindow::TargetBallCount(int configId) {
    auto stage = StageLoader(StageType::Constellation, StageLoader::LoadMode::DEVELOPMENT).GetStage(configId);
    if (!stage || !stage->BallList) return 0;
    return static_cast<int>(std::count_if(stage->BallList->begin(), stage->BallList->end(),
                                          [](const auto& ball) { return ball && ball->Number != 0; }));
}

void SpecialStageWindow::Refresh() {
    // Started from zero because Refresh runs more than once in a window's life, and adding to the
    // old total would count wins twice.
    count = 0;
    for (int id = 1; id <= UserDataMgr::ConstellationCount; ++id) {
        const bool won = UserDataMgr::GetRewardConstellList(id);
        count += won;
        // Ids start at 1 and the list at 0, so id 1 switches entry 0. A list that is too short or
        // has empty entries is tolerated.
        if (static_cast<size_t>(id - 1) < effect_list.size() && effect_list[id - 1])
            effect_list[id - 1]->SetActive(won);
    }
    // The cast keeps the fraction: with twelve constellations, 3 wins give 0.25, where integer
    // division would give 0.
    if (Award_slider) Award_slider->SetValue(static_cast<float>(count) / UserDataMgr::ConstellationCount);
    const auto& player = UserDataMgr::PlayerData();
    // AllStageOK is what makes the award one-time, since Refresh comes here again on later
    // openings with the count still full. Without player data nothing is paid.
    if (count >= UserDataMgr::ConstellationCount && player && !player->AllStageOK) {
        if (MapUIMgr* popups = MapUIMgr::Instance()) {
            // The close callback needs the popup, which does not exist until the call below
            // returns. Both share this holder: the callback captures it empty, and the assignment
            // then fills it in.
            auto popup = std::make_shared<engine::Ref<PopupWindow>>();
            *popup = popups->PopupWindowGlobal2(MapTemplatePaths::RewardsWindow,
                                                BoxItemBonusList{{200, kAllStagesDiamonds}}, {[popup] {
                                                    if (*popup) (*popup)->CloseWindow();
                                                }});
        }
        // The diamonds and their taken mark in one write.
        engine::PlayerPrefs::Batch batch;
        // Runs whether or not there was a MapUIMgr to show the popup.
        UserDataMgr::AddDiamonds(kAllStagesDiamonds);
        UserDataMgr::SetAllStageOK();
    }
    // The fill is looked up by the config's own id, not by its position. A won constellation is
    // full without reading its table, one not yet started is empty, and one under way with 6 of 15
    // target balls potted shows 0.4.
    for (size_t i = 0; i < config_list.size() && i < slider_list.size(); ++i) {
        if (!slider_list[i] || !config_list[i]) continue;
        const int id = config_list[i]->id;
        float fill = 0;
        if (UserDataMgr::GetRewardConstellList(id)) {
            fill = 1;
        } else if (UserDataMgr::GetConstellList(id)) {
            // A started constellation shows the share of its target balls potted so far.
            const int targets = TargetBallCount(id);
            // With no targets, as when the stage cannot be loaded, the fill stays 0 instead of
            // dividing by zero.
            fill = targets > 0 ? static_cast<float>(GetNowBallsCountformConfig(id)) / targets : 0;
        }
        slider_list[i]->SetFillAmount(fill);
    }
    if (time_text)
        time_text->SetText(
            engine::text::Format("{0}/{1}", UserDataMgr::GetNowChallengeCount(), kMaxChallenges));
}

// Starts the chosen constellation at the price of one challenge. With none left it gives a tip and
// keeps the window open, before anything is recorded.
void SpecialStageWindow::OnChallengeEvent(std::shared_ptr<ConstellationConfig> config) {
    MapTools::ClickSound();
    if (!config) return;
    if (UserDataMgr::GetNowChallengeCount() <= 0) {
        MapTools::Tip("time not enough");
        return;
    }
    UserDataMgr::SetLastChallengeConstellationTime();
    UserDataMgr::SetAlreadyChallengeConstellation();
    GameCtl* game = GameCtl::Instance();
    if (!game) return;
    const int id = config->id;
    std::optional<::Stage> saved;
    // The table is read just for a constellation already marked as started. If that file is
    // missing, saved stays empty and the stage begins afresh through the branch below.
    if (UserDataMgr::GetConstellList(id)) saved = SaveHelper<::Stage>().LoadFromJsonFile2(SavedTableFile(id));
    if (saved) {
        UserDataMgr::AddChallengeTime(-1);
        // The loaded table itself becomes the match's stage, so play goes on from the saved balls.
        // The other branch passes just the type and id for GameCtl to start from.
        game->StartGame(std::make_shared<::Stage>(std::move(*saved)), nullptr, nullptr, {}, 0, "");
        UserDataMgr::UpdateAdsRefreshCount(ConAdsRefreshType::refresh_restart);
    } else {
        UserDataMgr::UpdateAdsRefreshCount(ConAdsRefreshType::refresh_restart);
        UserDataMgr::AddChallengeTime(-1);
        game->StartGame(StageType::Constellation, id, nullptr, nullptr, {}, 0, "");
    }
    // Marked after the choice above, which asks whether the constellation had been started before
    // this tap. Set earlier, even a first start would go looking for a saved table.
    UserDataMgr::SetConstellList(id, true);
    // The map and the scene container stay off during the match until
    // SpecialStageResult::BackToConstellations turns them on again.
    if (MapContainerCtrl* map = MapContainerCtrl::Instance()) map->SetActive(false);
    if (UIMgr* ui = UIMgr::Instance(); ui && ui->SceneContainer) ui->SceneContainer->SetActive(false);
    Close();
    Velmora::GameModule::GameManager::GetInstance()->SendNotification(GameMessages::XINGZUOSTAGESTART);
}

// Adds three challenges unless the ad refreshes are used up, in which case it gives a tip. The
// label is then read back from UserDataMgr, so it shows the count actually stored, and the rest of
// the window needs no refresh.
void SpecialStageWindow::OnAdsAddTime(const std::any&) {
    if (UserDataMgr::GetAvailableAdsRefreshCount(ConAdsRefreshType::refresh_challenge) <= 0) {
        MapTools::Tip("surplus time not enough");
        return;
    }
    UserDataMgr::AddChallengeTime(3);
    if (time_text)
        time_text->SetText(
            engine::text::Format("{0}/{1}", UserDataMgr::GetNowChallengeCount(), kMaxChallenges));
}

void SpecialStageWindow::OnSpecialStageReturnMap(const std::any& arg) {
    // A payload of another type leaves the last won id as it was, but the music and the refresh
    // below still follow.
    if (const int* id = std::any_cast<int>(&arg)) nowWinStageId = *id;
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayBGM(BGM::bgm_lobby);
    Refresh();
}

void SpecialStageWindow::OnSelectSpecialStage(const std::any& arg) {
    const int* selected = std::any_cast<int>(&arg);
    if (!selected) return;
    // Moves the selection mark, the first child of each node. Positions start at 0 and ids at 1,
    // so id 4 lights the node at position 3 and turns the others off. Nodes without children are
    // skipped.
    for (size_t i = 0; i < specialStageNodes.size(); ++i) {
        engine::GameObject* node = specialStageNodes[i].Get();
        if (node && node->transform()->childCount() > 0)
            node->transform()->GetChild(0)->gameObject()->SetActive(static_cast<int>(i) + 1 == *selected);
    }
    // Stopped first, or two tweens would write the wheel's angle at the same time after quick
    // taps.
    engine::Tweens::Kill(kTurn);
    engine::Ref<SpecialStageWindow> self(this);
    // Turns the wheel over one second to 15 degrees per step from the first constellation: id 1
    // gives 0 and id 4 gives 45. StarsRotationZ is stored at each step, so a turn cut short by a
    // new selection goes on from the angle it had reached. Both lambdas test the window, since the
    // tween may outlast it.
    engine::Tweens::To<float>([self] { return self ? self->StarsRotationZ : 0.0f; },
                              [self](float angle) {
                                  if (!self) return;
                                  self->StarsRotationZ = angle;
                                  if (self->starTransform)
                                      self->starTransform->SetLocalEulerAngles({0, 0, angle});
                              },
                              15.0f * static_cast<float>(*selected) - 15.0f, kTurnTime)
        ->SetId(kTurn)
        ->SetTarget(this);
}

void SpecialStageWindow::OnBtn_Close() {
    MapTools::ClickSound();
    EventMgr::Tigger(GameEvent::CloseSpecialStagePanel);
    Close();
}

void SpecialStageWindow::OnBtn_Award() {
    if (_anim) _anim->SetTrigger("click");
}

void SpecialStageWindow::OnBtn_addTime() {
    // The event is sent just when the top-up window could be made. It is the same event
    // SpecialStageFail listens for while it is enabled.
    if (BuyGoldWindow::OpenNew()) EventMgr::Tigger(GameEvent::BuyConTime);
}

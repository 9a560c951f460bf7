/*
 * Rebuilds the panel for one stage and switches between watching its replays and playing the
 * stage. Init clears the old rows and page dots, makes a row for each replay, marks the first as
 * current, then sets the lock and the cup. PlayVideo hands the panel itself to VideoCtl, and
 * isPlaying, shared by the play and stop paths, keeps a second replay from starting over the
 * first. OnBtn_Start closes the replay before GameCtl takes over, and the callbacks it passes hide
 * the owning window and bring it back.
 */
#include "towns/video/MinVideoSlot.h"

#include <algorithm>

#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/text/Format.h"
#include "hud/config/LocalData_Video.h"
#include "map/config/LocalData_Map.h"
#include "match/GameCtl.h"
#include "match/config/GameResult.h"
#include "stages/config/StageLoader.h"
#include "stages/replay/VideoCtl.h"
#include "towns/video/VideoWindow.h"
#include "ui/AudioMgr.h"
#include "ui/UIMgr.h"

namespace {

void Tip(const std::string& text) {
    if (UIMgr* ui = UIMgr::Instance()) ui->Tips(text);
}

// Missing player data counts as progress 0, which leaves only stage 1 open.
int NormalStageProgress() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->NormalStageProgress : 0;
}

bool HasCup(int stage) {
    const auto& player = UserDataMgr::PlayerData();
    return player && std::find(player->CupSet.begin(), player->CupSet.end(), stage) != player->CupSet.end();
}

void ClickSound(SE se = SE::click_button) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(se);
}

}  // namespace

// The pointer leads into the current row, so don't keep it across Init, which destroys the rows.
const VideoData* MinVideoSlot::SelectedVideoData() const {
    return currentVideoTableSlot ? &currentVideoTableSlot->videoData : nullptr;
}

void MinVideoSlot::OnEnable() {
    const auto& player = UserDataMgr::PlayerData();
    if (!img_cue || !player) return;
    img_cue->SetSprite(
        engine::Resources::Load<engine::Sprite>("Textures/Cue/" + std::to_string(player->NowCueID())));
    img_cue->SetNativeSize();
    // At its own size, shrunk to fit its holder.
    const engine::Rect own = img_cue->rectTransform()->rect();
    const auto* holder = dynamic_cast<const engine::ui::RectTransform*>(img_cue->transform()->parent());
    // An empty sprite rect would divide by zero below, so its scale is left alone.
    if (holder && own.width > 0 && own.height > 0) {
        const engine::Rect box = holder->rect();
        // The 1 stops small sprites from being enlarged. A 200 by 400 sprite in a 100 by 100
        // holder gets min(1, 0.5, 0.25) = 0.25.
        const float scale = std::min({1.0f, box.width / own.width, box.height / own.height});
        img_cue->transform()->SetLocalScale({scale, scale, 1});
    }
}

void MinVideoSlot::Init(int stage) {
    for (auto& row : videoTableSlotList)
        if (row) engine::DestroyImmediate(row->gameObject());
    videoTableSlotList.clear();
    currentVideoTableSlot = nullptr;
    // This loop ends only because DestroyImmediate removes the child at once; a deferred destroy
    // would leave childCount unchanged.
    if (pageContainer)
        while (pageContainer->childCount() > 0)
            engine::DestroyImmediate(pageContainer->GetChild(0)->gameObject());

    stage_ = stage;
    if (text_stage) text_stage->SetText("Stage - " + std::to_string(stage));

    const std::vector<VideoData> videos =
        LocalData_Video::GetVideoDataList(StageType::Normal, stage).value_or(std::vector<VideoData>{});
    for (size_t i = 0; i < videos.size() && videoTableSlotPrefab && container; ++i) {
        engine::GameObject* go = engine::Instantiate(videoTableSlotPrefab.Get(), container.Get());
        go->SetActive(true);
        auto* row = go->GetComponent<VideoTableSlot>();
        if (!row) continue;
        row->Init(static_cast<int>(i), videos[i],
                  [this](VideoTableSlot* slot) { SlectVideoTableCall(slot); });
        videoTableSlotList.emplace_back(row);
    }
    // Marked directly rather than through SlectVideoTableCall, which would also start the replay.
    if (!videoTableSlotList.empty()) {
        videoTableSlotList.front()->OnSelect();
        currentVideoTableSlot = videoTableSlotList.front();
    }
    if (container) container->SetSizeDelta({0, kRowHeight * static_cast<float>(videoTableSlotList.size())});

    if (auto city = LocalData_Map::Instance().GetStageFromCity(stage); city && pageContainer) {
        for (int id : city->StageList) {
            engine::GameObject* dot = id == stage ? pagePrefab_max.Get() : pagePrefab_min.Get();
            if (dot) engine::Instantiate(dot, pageContainer.Get())->SetActive(true);
        }
    }

    // With progress 4, stage 5 is open (5 < 5 is false) and stage 6 is locked, its text naming
    // stage 5.
    const bool locked = NormalStageProgress() + 1 < stage;
    if (go_start) go_start->SetActive(!locked);
    if (text_unLock) {
        text_unLock->gameObject()->SetActive(locked);
        if (locked) text_unLock->SetText("需通过第" + std::to_string(stage - 1) + "关");
    }

    if (cup) cup->SetActive(false);
    if (cup_ball) cup_ball->SetActive(false);
    // A won stage without a cup object still falls through to the ball.
    if (HasCup(stage) && cup) {
        cup->SetActive(true);
        if (auto* animator = cup->GetComponent<engine::Animator>())
            animator->SetInteger("combo", CupLook(stage));
    } else if (cup_ball) {
        cup_ball->SetActive(true);
    }
}

void MinVideoSlot::PlayVideo() {
    if (isPlaying) {
        engine::Log::Error("视频已经在播放了");
        return;
    }
    if (!currentVideoTableSlot) {
        Tip(LocalText("No video data"));
        return;
    }
    VideoCtl* player = VideoCtl::Instance();
    if (!player) {
        engine::Log::Error("MinVideoSlot: there is no replay player");
        return;
    }
    // A refused start leaves isPlaying false, so a later try isn't blocked.
    isPlaying = player->Play(this, VideoPlayMode::StagePanel);
}

void MinVideoSlot::StopVideo() {
    if (!isPlaying) return;
    if (hand) hand->SetActive(false);
    if (slider_powerSlot) slider_powerSlot->SetValue(0);
    if (go_PointFrame) go_PointFrame->SetActive(false);
    if (VideoCtl* player = VideoCtl::Instance()) player->Close();
    isPlaying = false;
}

// Picking the current row again does nothing. Otherwise StopVideo must run before PlayVideo, which
// refuses while isPlaying is set.
void MinVideoSlot::SlectVideoTableCall(VideoTableSlot* slot) {
    if (!slot || slot == currentVideoTableSlot.Get()) return;
    for (auto& row : videoTableSlotList)
        if (row) row->OnCancel();
    slot->OnSelect();
    StopVideo();
    currentVideoTableSlot = slot;
    PlayVideo();
}

void MinVideoSlot::OnBtn_Start() {
    ClickSound();
    if (NormalStageProgress() < stage_ - 1) {
        Tip(engine::text::Format(LocalText("Need to pass the level {0} first"), stage_ - 1));
        return;
    }
    // Checked before the replay is stopped, so a stage without data leaves it running.
    if (!StageLoader(StageType::Normal, StageLoader::LoadMode::DEVELOPMENT).GetStage(stage_)) {
        Tip(LocalText("No level data"));
        return;
    }
    GameCtl* game = GameCtl::Instance();
    if (!game) return;
    // The replay's table goes before the controller builds the stage in its place.
    const bool wasPlaying = isPlaying;
    StopVideo();
    // The callbacks hold the window rather than this panel, and test it because it may be gone
    // when they run.
    engine::Ref<VideoWindow> owner = window;
    const bool started = game->StartGame(
        StageType::Normal, stage_,
        [owner] {
            if (owner) owner->Hide(false);
        },
        [owner](const std::shared_ptr<::GameResult>& result) {
            // A null result counts as not completed.
            if (owner) owner->ShowAfterStage(result && result->Complete);
        });
    // StopVideo has cleared isPlaying by now, so the value saved earlier decides whether to resume
    // the replay.
    if (!started && wasPlaying) PlayVideo();
}

/*
 * Plays recorded shots back one after another, driven by events. Play checks the panel's record,
 * takes a private copy, listens for PowerEnd and starts a routine that acts out one shot and ends
 * with the strike. OnPowerEnd then moves index on and starts the routine again, so the loop runs
 * on that event and not on a timer. videoPlayMode tells whether a record is loaded, and Close
 * undoes what Play set up before another record can start.
 */
#include "stages/replay/VideoCtl.h"

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "match/GameCtl.h"
#include "stages/config/StageLoader.h"
#include "stages/replay/VideoDataCheck.h"
#include "table/balls/MainBallCtl.h"
#include "table/lines/LineCtl.h"
#include "table/lines/TargetBallineCtl.h"
#include "ui/UIMgr.h"

using engine::Vector2;
using engine::Vector3;

namespace {

void Tip(const std::string& text) {
    if (UIMgr* ui = UIMgr::Instance()) ui->Tips(text);
}

// The anchored place of a dot inside its frame for a hit point (x, y), each in -1..1 of half the size.
Vector2 DotPlace(const engine::ui::RectTransform* frame, const Vector2& point) {
    if (!frame) return point;
    const engine::Rect r = frame->rect();
    return {r.width * point.x, r.height * point.y};
}

}  // namespace

// The instance is stored before the object turns itself off, so Instance() can already find the
// player while it is inactive.
void VideoCtl::Awake() {
    instance = this;
    gameObject()->SetActive(false);
}

void VideoCtl::OnDestroy() {
    EventMgr::Remove(GameEvent::PowerEnd, this, &VideoCtl::OnPowerEnd);
    for (auto& tween : twList)
        if (tween) tween->Kill();
    twList.clear();
}

// Copying the record copies only the shared pointers in BallList, so both records would still
// share their balls; the loop gives the copy balls of its own. Empty entries stay empty.
VideoData VideoCtl::DeepCopy(const VideoData& video) {
    VideoData copy = video;
    for (BoutOperate& shot : copy.BoutOperateList)
        for (auto& ball : shot.BallList)
            if (ball) ball = std::make_shared<Ball>(*ball);
    return copy;
}

bool VideoCtl::Play(VideoPreviewPanel* slot, VideoPlayMode mode) {
    const VideoData* selected = slot ? slot->SelectedVideoData() : nullptr;
    if (!selected) {
        engine::Log::Error("VideoCtl: there is no replay to play");
        Tip(LocalText("No video data"));
        return false;
    }
    std::string why;
    // The checks come before Close, so a refused record leaves a playback already under way
    // untouched.
    if (!VideoDataCheck::IsPlayable(*selected, why)) {
        engine::Log::Errorf("VideoCtl: the replay of stage {} is refused: {}", selected->StageID, why);
        Tip(LocalText("Replay damaged"));
        return false;
    }
    if (videoPlayMode != VideoPlayMode::None) Close();

    EventMgr::Add(GameEvent::PowerEnd, this, &VideoCtl::OnPowerEnd);
    videoPlayMode = mode;
    EventMgr::Tigger(GameEvent::PlayVideo, mode);
    minVideoSlot = slot;
    videoData = DeepCopy(*selected);
    index = 0;
    // GamePanel mode stops here, with the record loaded and the listener set but no table laid and
    // no shot started.
    if (mode != VideoPlayMode::StagePanel) return true;

    GameCtl* game = GameCtl::Instance();
    auto stage =
        StageLoader(StageType::Normal, StageLoader::LoadMode::DEVELOPMENT).GetStage(videoData->StageID);
    // From here on a failure still returns true: the mode stays set, so Close is what ends it.
    if (!stage) {
        engine::Log::Errorf("VideoCtl: there is no normal stage {}; the replay stages nothing",
                            videoData->StageID);
        return true;
    }
    if (!game || !game->StandReplayTable(stage)) return true;
    if (stage->ObstacleList)
        for (const auto& obstacle : *stage->ObstacleList)
            if (obstacle) game->CreateObstacle(std::make_shared<Obstacle>(*obstacle));
    StartShot();
    return true;
}

void VideoCtl::StartShot() {
    if (!gameObject()->activeInHierarchy()) {
        engine::Log::Error("VideoCtl: the replay object is inactive; no shot is played");
        return;
    }
    // A routine still waiting is stopped, so two of them never move the same cue and hand.
    if (routine.IsValid() && !routine.IsDone()) StopCoroutine(routine);
    routine = StartCoroutine(ShotRoutine());
}

engine::Routine VideoCtl::ShotRoutine() {
    // The wait keeps the ball removal below out of the PowerEnd dispatch that may have started
    // this shot. Without a hit point the strike comes after about 1.2 + 0.5 + 0.5 + 1.2 = 3.4
    // seconds; with one, 0.5 + 0.8 + 1.0 + 0.5 = 2.8 more are added, 6.2 together.
    co_await engine::NextFrame();
    GameCtl* game = GameCtl::Instance();
    if (!game || !videoData || index >= static_cast<int>(videoData->BoutOperateList.size())) co_return;
    const BoutOperate shot = videoData->BoutOperateList[index];
    const Vector3 aim = shot.PowDire.ToVector();
    const Vector2 point = shot.Point.ToVector();

    game->DeleteBall();
    game->CreateBall(shot.BallList);
    engine::Ref<CueCtl> cue = game->cueCtl;
    if (cue) {
        cue->Show();
        Track(engine::Tweens::To<Vector3>([cue] { return cue ? cue->PowDire : Vector3::zero; },
                                          [cue](Vector3 v) {
                                              // A blend between opposite aims can pass through
                                              // zero, such as halfway from (1, 0, 0) to (-1, 0,
                                              // 0), and a zero vector has no direction, so that
                                              // step is left out.
                                              if (cue && v.sqrMagnitude() > 0) cue->SetPowDire(v, true);
                                          },
                                          aim, kCueTurnTime)
                  // The last step is the recorded aim itself, not a blend that rounds near it.
                  ->OnComplete([cue, aim] {
                      if (cue) cue->SetPowDire(aim, true);
                  }));
        cue->SetPoint(point.x, point.y);
    }
    co_await engine::WaitForSeconds(kCueTurnTime);

    ShowHand(false);
    co_await engine::WaitForSeconds(kHandAwayTime);

    // A zero point is a hit at the centre, so there is nothing to show and the hand goes straight
    // to the slider.
    if (!(shot.Point == WholeDefine::Point2::Zero())) {
        co_await engine::WaitForSeconds(kBeforePointTime);
        engine::Ref<VideoPreviewPanel> panel = minVideoSlot;
        if (panel) PlaceHandAt(panel->minRedPoint.Get());
        ShowHand(true);
        co_await engine::WaitForSeconds(kHandOnDotTime);

        if (panel && panel->go_PointFrame) panel->go_PointFrame->SetActive(true);
        if (panel && panel->redPoint) panel->redPoint->SetAnchoredPosition(Vector2::zero);
        // The tween's current value sits in shared storage that its two callbacks keep alive,
        // since they run while this routine is suspended. The move takes 0.15 of the 1.0 second
        // wait, which leaves the dots still for about 0.85.
        auto dots = std::make_shared<Vector2>(Vector2::zero);
        Track(engine::Tweens::To<Vector2>(
            [dots] { return *dots; },
            [this, panel, dots](Vector2 v) {
                *dots = v;
                if (!panel) return;
                if (panel->redPoint)
                    panel->redPoint->SetAnchoredPosition(DotPlace(panel->redPointBG.Get(), v));
                if (panel->minRedPoint)
                    panel->minRedPoint->SetAnchoredPosition(DotPlace(panel->minRedPointBG.Get(), v));
                PlaceHandAt(panel->minRedPoint.Get());
            },
            point, kPointMoveTime));
        co_await engine::WaitForSeconds(kPointShownTime);

        if (panel && panel->go_PointFrame) panel->go_PointFrame->SetActive(false);
        ShowHand(false);
        co_await engine::WaitForSeconds(kAfterPointTime);
    }

    if (minVideoSlot) PlaceHandAt(minVideoSlot->powerSlotBlock.Get());
    ShowHand(true);
    co_await engine::WaitForSeconds(kHandOnSliderTime);

    auto power = std::make_shared<float>(0.0f);
    Track(engine::Tweens::To<float>([power] { return *power; },
                                    [this, power](float v) {
                                        *power = v;
                                        WritePower(v);
                                        if (minVideoSlot) PlaceHandAt(minVideoSlot->powerSlotBlock.Get());
                                    },
                                    static_cast<float>(shot.PowValue), kPowerRiseTime)
              ->SetEase(engine::Ease::Linear));
    co_await engine::WaitForSeconds(kPowerRiseTime);

    ShowHand(false);
    EventMgr::Tigger(GameEvent::Power);
    // The match controller is looked up again because the earlier pointer was taken seconds ago,
    // before the waits.
    game = GameCtl::Instance();
    if (!game) co_return;
    game->GameState = ::GameState::Active;
    if (game->cueCtl && game->MainBallCtl)
        game->cueCtl->Power(game->MainBallCtl->rgd.Get(), static_cast<float>(shot.PowValue), false);
}

void VideoCtl::OnPowerEnd(const std::any&) {
    if (videoPlayMode == VideoPlayMode::None || !videoData) return;
    ++index;
    ResetPanel();
    // With three shots, index runs 0, 1, 2 and the end of the third wraps it to 0. The copy is
    // renewed then because the balls wrote into the one just played.
    if (index >= static_cast<int>(videoData->BoutOperateList.size())) {
        index = 0;
        if (GameCtl* game = GameCtl::Instance()) game->BoutList.clear();
        if (const VideoData* selected = minVideoSlot ? minVideoSlot->SelectedVideoData() : nullptr)
            videoData = DeepCopy(*selected);
    }
    if (videoPlayMode == VideoPlayMode::StagePanel) StartShot();
}

void VideoCtl::Close() {
    if (videoPlayMode == VideoPlayMode::None) return;
    EventMgr::Remove(GameEvent::PowerEnd, this, &VideoCtl::OnPowerEnd);
    // Tweens stop before ResetPanel, or a late step could write the slider and the small dot again
    // after they were cleared.
    for (auto& tween : twList)
        if (tween) tween->Kill();
    twList.clear();
    videoData.reset();
    index = 0;
    if (routine.IsValid() && !routine.IsDone()) StopCoroutine(routine);
    routine = {};

    ResetPanel();
    const VideoPlayMode mode = videoPlayMode;
    if (mode == VideoPlayMode::StagePanel) {
        // Balls, obstacles, table, cue and turn records: everything the preview stood.
        if (GameCtl* game = GameCtl::Instance()) {
            if (game->aimLineCtl) game->aimLineCtl->Clear();
            if (game->targetBallLineCtl) game->targetBallLineCtl->Clear();
            game->RemoveReplayTable();
        }
    }
    // The mode is cleared after the event, so CloseVideo handlers still find the closing mode in
    // videoPlayMode.
    EventMgr::Tigger(GameEvent::CloseVideo, mode);
    videoPlayMode = VideoPlayMode::None;
}

void VideoCtl::ResetPanel() {
    if (minVideoSlot && minVideoSlot->minRedPoint)
        minVideoSlot->minRedPoint->SetAnchoredPosition(Vector2::zero);
    WritePower(0);
}

void VideoCtl::WritePower(float value) {
    if (!minVideoSlot) return;
    if (minVideoSlot->slider_powerSlot) minVideoSlot->slider_powerSlot->SetValue(value);
    // The cast drops the fraction: 37.8 is shown as 37.
    if (minVideoSlot->text_powerValue)
        minVideoSlot->text_powerValue->SetText(std::to_string(static_cast<int>(value)) + kPercent);
}

void VideoCtl::PlaceHandAt(engine::Transform* target) {
    if (minVideoSlot && minVideoSlot->hand && target)
        minVideoSlot->hand->transform()->SetPosition(target->position());
}

void VideoCtl::ShowHand(bool shown) {
    if (minVideoSlot && minVideoSlot->hand) minVideoSlot->hand->SetActive(shown);
}

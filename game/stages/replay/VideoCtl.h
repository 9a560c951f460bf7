#pragma once
// The replay player. A replay is the list of shot inputs of a won normal stage; for each shot it
// lays the balls out as recorded, turns the cue to the recorded aim while the panel's hand shows the
// hit point and the power, raises Power and strikes through the cue's own strike, and when the balls
// rest (PowerEnd) plays the next shot from its own recorded layout; after the last shot it starts
// again from the first. The match controller judges nothing while PlayVideo..CloseVideo.
//
// The component sits on the replay camera object, which the city window activates while it shows;
// the object is inactive otherwise, so no shot routine runs without a preview.
#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "hud/config/VideoData.h"
#include "stages/replay/VideoPlayMode.h"
#include "stages/replay/VideoPreviewPanel.h"

class VideoCtl : public engine::Behaviour {
  public:
    // The seconds of one replayed shot: the cue turns, the hand leaves, the hit point is shown (only
    // when the shot has one: a pause, the hand on the small dot, the dots moving within the wait,
    // the hand leaving), the hand goes to the slider, the power rises, the strike.
    static constexpr float kCueTurnTime = 1.2f;
    static constexpr float kHandAwayTime = 0.5f;
    static constexpr float kBeforePointTime = 0.5f;
    static constexpr float kHandOnDotTime = 0.8f;
    static constexpr float kPointMoveTime = 0.15f;
    static constexpr float kPointShownTime = 1.0f;
    static constexpr float kAfterPointTime = 0.5f;
    static constexpr float kHandOnSliderTime = 0.5f;
    static constexpr float kPowerRiseTime = 1.2f;
    static inline const std::string kPercent = "<size=30>%</size>";

    VideoPlayMode videoPlayMode = VideoPlayMode::None;
    engine::Ref<VideoPreviewPanel> minVideoSlot;
    // A copy of the record being played; the panel's own record is never changed.
    std::optional<VideoData> videoData;
    int index = 0;
    std::vector<engine::TweenPtr> twList;

    static VideoCtl* Instance() { return instance.Get(); }

    void Awake() override;
    void OnDestroy() override;

    // Plays the panel's selected record. False (logged, with a tip) when there is no record or it
    // cannot be played; nothing is armed then.
    bool Play(VideoPreviewPanel* slot, VideoPlayMode mode);
    // Stops playback and removes what it staged; nothing happens while idle.
    void Close();

    // A copy whose ball records are copies too: the balls of a shot write their state into them.
    static VideoData DeepCopy(const VideoData& video);

  private:
    void OnPowerEnd(const std::any&);
    void StartShot();
    engine::Routine ShotRoutine();
    void Track(engine::TweenPtr tween) { twList.push_back(std::move(tween)); }
    void ResetPanel();
    void PlaceHandAt(engine::Transform* target);
    void ShowHand(bool shown);
    void WritePower(float value);

    static inline engine::Ref<VideoCtl> instance;
    engine::Coroutine routine;
};

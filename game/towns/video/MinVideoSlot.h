#pragma once
// The preview panel of the city window: the shown stage's number, its page dots among the city's
// stages, its golden cup, the list of its built-in replays with the selected one playing on the
// table behind the window, and the start button. The replay player animates its hand, hit-point
// dots and power slider.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "stages/replay/VideoPreviewPanel.h"
#include "towns/video/VideoTableSlot.h"

class VideoWindow;

class MinVideoSlot : public VideoPreviewPanel {
  public:
    // Rows are this tall, page by page.
    static constexpr float kRowHeight = 85;

    engine::Ref<engine::ui::Text> text_stage;
    engine::Ref<engine::GameObject> videoTableSlotPrefab;
    engine::Ref<engine::ui::RectTransform> container;
    std::vector<engine::Ref<VideoTableSlot>> videoTableSlotList;
    engine::Ref<VideoTableSlot> currentVideoTableSlot;
    bool isPlaying = false;
    engine::Ref<engine::Transform> pageContainer;
    engine::Ref<engine::GameObject> pagePrefab_max;
    engine::Ref<engine::GameObject> pagePrefab_min;
    engine::Ref<engine::GameObject> go_start;
    engine::Ref<engine::ui::Text> text_unLock;
    engine::Ref<engine::GameObject> cup;
    engine::Ref<engine::GameObject> cup_ball;
    engine::Ref<engine::ui::Image> img_cue;
    // The window the panel belongs to: hidden when a stage starts from it, shown again after.
    engine::Ref<VideoWindow> window;

    int Stage() const { return stage_; }
    const VideoData* SelectedVideoData() const override;

    void OnEnable() override;

    void Init(int stage);
    void PlayVideo();
    void StopVideo();
    void OnBtn_Start();
    void SlectVideoTableCall(VideoTableSlot* slot);

    // The five looks of the golden cup take turns along the stages.
    static int CupLook(int stage) { return (stage - 1) % 5 + 1; }

  private:
    int stage_ = 0;
};

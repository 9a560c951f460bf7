#pragma once
// The panel a replay plays for: it names the record to play and carries what playback animates (the
// hand that shows each input, the small and large hit-point dots, the power slider and its text).
// The city window's preview panel is one.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Text.h"

class VideoData;

class VideoPreviewPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::RectTransform> powerSlotBlock;
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::ui::Slider> slider_powerSlot;
    engine::Ref<engine::ui::Text> text_powerValue;
    engine::Ref<engine::ui::RectTransform> minRedPoint;
    engine::Ref<engine::ui::RectTransform> minRedPointBG;
    engine::Ref<engine::GameObject> go_PointFrame;
    engine::Ref<engine::ui::RectTransform> redPoint;
    engine::Ref<engine::ui::RectTransform> redPointBG;

    // The record of the selected row, or null when nothing is selected.
    virtual const VideoData* SelectedVideoData() const = 0;
};

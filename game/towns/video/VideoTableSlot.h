#pragma once
// One row of the city window's replay list: a built-in replay of the shown stage. Pressing it asks
// the panel to play it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/graphics/Text.h"
#include "hud/config/VideoData.h"

class VideoTableSlot : public engine::Behaviour {
  public:
    using SelectCall = std::function<void(VideoTableSlot*)>;

    int index = 0;
    VideoData videoData;
    engine::Ref<engine::ui::Text> text_name;
    engine::Ref<engine::GameObject> go_select;
    SelectCall selectCall;

    void Awake() override;
    void Init(int index, VideoData videoData, SelectCall selectCall);
    void OnBtn();
    void OnSelect();
    void OnCancel();
};

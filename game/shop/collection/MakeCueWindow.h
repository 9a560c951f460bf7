#pragma once
// The new-cue window: a cue the player completed from fragments (the daily chests hand it over with
// SetCueInfo), to equip at once or to leave. Either way it raises TryCreateCue, after which the
// chests show the next completed cue, and closes.
#include <memory>
#include <vector>

#include "data/config/CueInfo.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "ui/CueAndTableArt.h"
#include "ui/GameWindowBase.h"

class MakeCueWindow : public GameWindowBase {
  public:
    std::vector<engine::Ref<engine::ui::Image>> parts;
    engine::Ref<engine::ui::Text> cueName;
    engine::Ref<engine::ui::Button> equipButton;
    engine::Ref<engine::ui::Button> quitButton;
    engine::Ref<engine::Transform> cueContainer;
    std::shared_ptr<CueInfo> currentCueInfo;
    // The cue's picture.
    engine::Ref<CueArt> cueArt;

    void Start() override;

    // No info closes the window.
    void SetCueInfo(std::shared_ptr<CueInfo> info);
    void EquipCue();
    void QuitWindow();
};

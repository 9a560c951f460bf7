#pragma once
// The quest window, placed once under the UI root (UIMgr.questWindow) and only shown and hidden: a
// tab per page (the day's quests, the titles), the title text, the points caption and the close
// button, which raises ClearTaskSlot.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Text.h"

class QuestWindow : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::ui::Toggle>> _arrToggles;
    std::vector<engine::Ref<engine::GameObject>> _arrPages;
    engine::Ref<engine::ui::Button> _btnClose;
    engine::Ref<engine::ui::Text> _txtTitle;
    engine::Ref<engine::ui::Text> liveness_text;

    void Awake() override;
    void Start() override;

    void Close();
};

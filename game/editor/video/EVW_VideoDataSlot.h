/*
 * Carries a stage id and a position instead of the record, so it shows data only through window.
 */
#pragma once
// The row of one record of a stage.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"

class EditVideoWindow;

class EVW_VideoDataSlot : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> text_name;
    engine::Ref<engine::ui::Button> btn_seeData;
    engine::Ref<engine::ui::Button> btn_delete;
    engine::Ref<EditVideoWindow> window;
    int stageID = 0;
    // Counts from 0 in the stage's list; deleting an earlier record would make it stale.
    int index = 0;

    void Awake() override;
    void Init(int stageID, int index);
    void OnBtn_SeeData();
    void OnBtn_Delete();
};

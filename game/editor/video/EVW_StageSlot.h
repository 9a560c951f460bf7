/*
 * Init stores the stage id and the readable state, and a click hands the id to the modal reached
 * through window.
 */
#pragma once
// The row of one stage with exported records.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/graphics/Text.h"

class EditVideoWindow;

class EVW_StageSlot : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> text_stage;
    // Set from outside; while it is empty a click only plays the sound.
    engine::Ref<EditVideoWindow> window;
    bool unreadable = false;

    int StageID() const { return stageID_; }
    void Awake() override;
    void Init(int stageID, bool unreadable = false);
    void OnBtn();

  private:
    int stageID_ = 0;
};

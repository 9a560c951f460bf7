/*
 * Labels a stage's row and opens that stage's records on a click. The button is looked up on the
 * row's own object, so the component must sit beside it.
 */
#include "editor/video/EVW_StageSlot.h"

#include "editor/video/EVW_Common.h"
#include "editor/video/EVW_VideoDataModal.h"
#include "editor/video/EditVideoWindow.h"

void EVW_StageSlot::Awake() {
    EVW::Wire(GetComponent<engine::ui::Button>(), this, &EVW_StageSlot::OnBtn);
}

// An unreadable stage keeps its row but gets a mark after its number, and OnBtn then stops after
// the sound.
void EVW_StageSlot::Init(int stageID, bool unreadable) {
    stageID_ = stageID;
    this->unreadable = unreadable;
    if (text_stage)
        text_stage->SetText("关卡" + std::to_string(stageID) +
                            (unreadable ? " " + EditVideoWindow::kUnreadable : ""));
}

void EVW_StageSlot::OnBtn() {
    EVW::ClickSound();
    // What does not read as records has nothing to list.
    if (unreadable || !window || !window->videoDataModal) return;
    window->videoDataModal->Show(stageID_);
}

/*
 * Fills a parent with numbered level slots cloned from one template. CreateRow loads the template
 * once, and for each level number it clones a slot, stores the number through InitStageID and sets
 * the markers through InitInfo, using the state that StateOf derives from the current level.
 */
#include "stages/windows/ContinuitySlot.h"

#include "engine/core/Log.h"
#include "engine/res/Resources.h"

void ContinuitySlot::InitStageID(int stageID) {
    if (NodeID_Text) NodeID_Text->SetText(std::to_string(stageID));
    NodeID = stageID;
}

// Every case sets both markers, so a slot can go from one state to another without keeping a
// marker of the old one.
void ContinuitySlot::InitInfo(StageBoxSlotState state) {
    switch (state) {
        case StageBoxSlotState::Now:
            if (Stay) Stay->SetActive(true);
            if (Finish) Finish->SetActive(false);
            break;
        case StageBoxSlotState::Finish:
            if (Stay) Stay->SetActive(false);
            if (Finish) Finish->SetActive(true);
            break;
        case StageBoxSlotState::NotFinish:
            if (Stay) Stay->SetActive(false);
            if (Finish) Finish->SetActive(false);
            break;
    }
}

void ContinuitySlot::Close() {
    engine::Destroy(gameObject());
}

// With current 6, a row starting at 5 gives Finish for 5, Now for 6 and NotFinish for 7 and 8.
StageBoxSlotState ContinuitySlot::StateOf(int id, int current) {
    if (id < current) return StageBoxSlotState::Finish;
    return id == current ? StageBoxSlotState::Now : StageBoxSlotState::NotFinish;
}

std::vector<ContinuitySlot*> ContinuitySlot::CreateRow(engine::Transform* parent, int first, int current) {
    std::vector<ContinuitySlot*> row;
    auto found = engine::Resources::Load<engine::GameObject>(kTemplate);
    if (!found) {
        engine::Log::Errorf("ContinuitySlot: no template {}; the row of levels {}..{} is not shown",
                            kTemplate, first, first + kRowLength - 1);
        return row;
    }
    for (int id = first; id < first + kRowLength; ++id) {
        auto* slot = engine::Instantiate(found.get(), parent)->GetComponent<ContinuitySlot>();
        // A clone without the component adds no entry, so the result can be shorter than
        // kRowLength and an index need not equal id - first.
        if (!slot) continue;
        slot->InitStageID(id);
        slot->InitInfo(StateOf(id, current));
        row.push_back(slot);
    }
    return row;
}

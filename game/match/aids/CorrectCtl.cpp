/*
 * Shows at most one of two objects, chosen by comparing an event's code with the two codes of this
 * indicator's pocket.
 */
#include "match/aids/CorrectCtl.h"

#include "core/EventMgr.h"
#include "match/aids/LockingBallFunction.h"

void CorrectCtl::OnEnable() {
    EventMgr::Add(GameEvent::ShowIntoBagPosition, this, &CorrectCtl::OnShowIntoBagPosition);
    EventMgr::Add(GameEvent::AllBallStop, this, &CorrectCtl::OnAllBallStop);
}

void CorrectCtl::OnDisable() {
    EventMgr::Remove(GameEvent::ShowIntoBagPosition, this, &CorrectCtl::OnShowIntoBagPosition);
    EventMgr::Remove(GameEvent::AllBallStop, this, &CorrectCtl::OnAllBallStop);
}

std::optional<int> CorrectCtl::Shown(CrrectType type, int code) {
    // The codes of the first and of the second object, per pocket.
    struct Codes {
        int first;
        int second;
    };
    static constexpr Codes kCodes[] = {{2, 1}, {12, 11}, {9, 10}, {3, 4}, {5, 6}, {8, 7}};
    // The enum starts at 1, hence the minus one: Top is 2 and reads {12, 11}, so code 12 gives
    // object 0 and code 11 object 1.
    const Codes& codes = kCodes[static_cast<int>(type) - 1];
    if (code == codes.first) return 0;
    if (code == codes.second) return 1;
    return std::nullopt;
}

// A code of another pocket changes nothing, so a shown object stays until a code of its own
// pocket, the hide code or AllBallStop.
void CorrectCtl::Apply(int code) {
    if (code == LockingBallFunction::kHideIndicators) {
        Show(std::nullopt);
    } else if (auto which = Shown(type, code)) {
        Show(which);
    }
}

void CorrectCtl::OnShowIntoBagPosition(const std::any& payload) {
    if (const int* code = std::any_cast<int>(&payload)) Apply(*code);
}

void CorrectCtl::Show(std::optional<int> which) {
    for (int i = 0; i < 2; ++i)
        if (list[i]) list[i]->SetActive(which && *which == i);
}

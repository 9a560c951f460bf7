/*
 * Reads the control side from the saved settings rather than from the event, whose argument is
 * ignored, and sets the element's anchored position to match.
 */
#include "ui/widgets/UIOperateSwitch.h"

#include "core/EventMgr.h"
#include "data/UserData.h"
#include "data/UserDataMgr.h"

void UIOperateSwitch::Awake() {
    rect = dynamic_cast<engine::ui::RectTransform*>(transform());
    // Taken before Place, which may already mirror the element; the Right side restores this
    // value.
    if (rect) oldPos = rect->anchoredPosition();
    Place();
}

void UIOperateSwitch::OnEnable() {
    EventMgr::Add(GameEvent::UIOperateSwitch, this, &UIOperateSwitch::OnSwitch);
}

void UIOperateSwitch::OnDisable() {
    EventMgr::Remove(GameEvent::UIOperateSwitch, this, &UIOperateSwitch::OnSwitch);
}

void UIOperateSwitch::Place() {
    const auto& settings = UserDataMgr::UserData();
    if (!rect || !settings) return;
    if (settings->OperateType == OperateType::Left) {
        engine::Vector2 position = rect->anchoredPosition();
        // Anchored x counts from the anchor, so the sides swap around it: 300 becomes -300.
        position.x = -position.x;
        rect->SetAnchoredPosition(position);
    } else {
        rect->SetAnchoredPosition(oldPos);
    }
}

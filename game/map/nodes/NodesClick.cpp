/*
 * Logs and counts button taps while enabled; the count is logged before it is raised, so the first
 * tap writes 0.
 */
#include "map/nodes/NodesClick.h"

#include <string>

#include "engine/core/Log.h"

void NodesClick::Awake() {
    oldScale_ = transform()->localScale();
    if (!button) button = GetComponent<engine::ui::Button>();
}

void NodesClick::OnEnable() {
    if (button) button->onClick.AddListener(this, &NodesClick::OnClick);
}

void NodesClick::OnDisable() {
    if (button) button->onClick.RemoveListener(this, &NodesClick::OnClick);
    // Undoes any scaling done since Awake saved the size.
    transform()->SetLocalScale(oldScale_);
}

void NodesClick::OnClick() {
    engine::Log::Error("****   " + std::to_string(count) + "   ****");
    ++count;
}

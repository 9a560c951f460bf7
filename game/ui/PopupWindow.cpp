/*
 * Ties a popup's template buttons to actions given by the caller and lets the buttons' look be
 * changed by index. Awake attaches listeners that keep only an index, so Init may run before or
 * after it and may replace the actions later.
 */
#include "ui/PopupWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/graphics/Image.h"

void PopupWindow::Awake() {
    for (size_t i = 0; i < _btnList.size(); ++i) {
        engine::ui::Button* button = _btnList[i].Get();
        // An empty slot is skipped but still counts, so the buttons after it keep their action
        // numbers.
        if (!button) continue;
        // The key includes the index to tell this popup's handlers apart.
        button->onClick.AddListener(
            engine::HandlerKey{this, "PopupWindow#" + std::to_string(i)}, [this, i] { OnButton(i); }, Life());
    }
    OnAwake();
}

void PopupWindow::OnButton(size_t index) {
    // A popup given fewer actions than buttons leaves the rest without one.
    if (index < _callBacks.size() && _callBacks[index]) _callBacks[index]();
}

void PopupWindow::Init(std::any arg, std::vector<CallBack> callBacks) {
    _args = std::move(arg);
    _callBacks = std::move(callBacks);
}

void PopupWindow::CloseWindow() {
    engine::Destroy(gameObject());
}

engine::ui::Button* PopupWindow::GetButton(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _btnList.size()) {
        engine::Log::Warningf("Popup '{}' has no button {}", gameObject()->name(), index);
        return nullptr;
    }
    return _btnList[static_cast<size_t>(index)].Get();
}

void PopupWindow::SetButtonSprite(int index, std::shared_ptr<engine::Sprite> sprite) {
    engine::ui::Button* button = GetButton(index);
    if (!button) return;
    if (auto* image = button->GetComponent<engine::ui::Image>()) image->SetSprite(std::move(sprite));
}

void PopupWindow::SetButtonText(int index, std::shared_ptr<engine::Sprite> content) {
    engine::ui::Button* button = GetButton(index);
    // A button without children has no label to change, and GetChild(0) needs at least one.
    if (!button || button->transform()->childCount() == 0) return;
    engine::GameObject* label = button->transform()->GetChild(0)->gameObject();
    if (auto* image = label->GetComponent<engine::ui::Image>()) image->SetSprite(std::move(content));
}

void PopupWindow::SetButtonActive(int index, bool active) {
    if (engine::ui::Button* button = GetButton(index)) button->gameObject()->SetActive(active);
}

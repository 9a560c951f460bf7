/*
 * Links each tab to the page at the same index. Awake adds the listeners before Start switches the
 * first tab on, so the opening page is shown the same way as after a tap. Closing hides the window
 * without destroying it.
 */
#include "rewards/quests/QuestWindow.h"

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"

void QuestWindow::Awake() {
    for (size_t i = 0; i < _arrToggles.size() && i < _arrPages.size(); ++i) {
        if (!_arrToggles[i]) continue;
        engine::Ref<engine::GameObject> page = _arrPages[i];
        _arrToggles[i]->onValueChanged.AddListener([page](bool on) {
            if (page) page->SetActive(on);
        });
    }
    if (_btnClose) _btnClose->onClick.AddListener(this, &QuestWindow::Close);
}

void QuestWindow::Start() {
    if (!_arrToggles.empty() && _arrToggles[0]) _arrToggles[0]->SetIsOn(true);
    if (_txtTitle) _txtTitle->SetText(LocalText("task_title"));
    if (liveness_text) liveness_text->SetText(LocalText("liveness"));
}

void QuestWindow::Close() {
    // Raised first, while the window is still active.
    EventMgr::Tigger(GameEvent::ClearTaskSlot);
    gameObject()->SetActive(false);
}

/*
 * Forwards pointer presses on the table as an event, reusing an event trigger already there. Only
 * a trigger added here is remembered, so OnDestroy leaves a reused one in place.
 */
#include "editor/markers/EditorTable.h"

#include "engine/core/GameObject.h"

void EditorTable::Start() {
    auto* trigger = GetComponent<engine::ui::EventTrigger>();
    if (!trigger) {
        trigger = gameObject()->AddComponent<engine::ui::EventTrigger>();
        eventTrigger = trigger;
    }
    engine::Ref<EditorTable> self(this);
    trigger->AddListener(engine::ui::EventTriggerType::PointerDown, [self](engine::ui::BaseEventData&) {
        if (self) self->onMouseButtonDown(self.Get());
    });
}

void EditorTable::OnDestroy() {
    if (eventTrigger) engine::Destroy(eventTrigger.Get());
}

/*
 * Keeps a trigger's bus registration in step with MessageName: None means there is nothing to
 * remove, so removal can be repeated.
 */
#include "match/events/BaseEventTrigger.h"

#include "core/EventMgr.h"

BaseEventTrigger::~BaseEventTrigger() {
    RemoveMessageListener();
}

void BaseEventTrigger::AddMessagerListener(GameEvent message) {
    if (MessageName != GameEvent::None) RemoveMessageListener();
    EventMgr::Add(message, this, &BaseEventTrigger::OnMessage);
    MessageName = message;
}

void BaseEventTrigger::RemoveMessageListener() {
    if (MessageName == GameEvent::None) return;
    // The bus has to be given the message the trigger was added under, so MessageName is reset
    // only afterwards.
    EventMgr::Remove(MessageName, this, &BaseEventTrigger::OnMessage);
    MessageName = GameEvent::None;
}

bool BaseEventTrigger::IsTriggerEnter(const std::any&) {
    return true;
}

void BaseEventTrigger::OnMessage(const std::any& payload) {
    if (IsTriggerEnter(payload) && onTriggerEnter && Enable) onTriggerEnter(*this, payload);
}

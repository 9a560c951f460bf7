/*
 * Counts hits and deadline steps for one record and passes both on to its listener. A trigger's
 * callback raises the hit count at once, while the limits are tested only in UpdateDeadLine.
 */
#include "match/events/BaseEvent.h"

#include <algorithm>

#include "engine/core/Guid.h"

BaseEvent::BaseEvent() : UniqueID(engine::Guid::NewGuid().ToString()) {}

BaseEvent::~BaseEvent() {
    RemoveTriggers();
}

void BaseEvent::AddTrigger(std::unique_ptr<BaseEventTrigger> trigger) {
    if (!trigger) return;
    trigger->onTriggerEnter = [this](BaseEventTrigger& from, const std::any& payload) {
        OnTriggerEnter(from, payload);
    };
    triggers.push_back(std::move(trigger));
}

void BaseEvent::RemoveTrigger(BaseEventTrigger* trigger) {
    if (!trigger) return;
    auto it =
        std::find_if(triggers.begin(), triggers.end(), [&](const auto& t) { return t.get() == trigger; });
    if (it == triggers.end()) return;
    (*it)->RemoveMessageListener();
    triggers.erase(it);
}

void BaseEvent::RemoveTriggers() {
    while (!triggers.empty()) {
        triggers.back()->RemoveMessageListener();
        triggers.pop_back();
    }
}

void BaseEvent::PauseTriggers() {
    for (auto& trigger : triggers)
        trigger->Enable = false;
}

void BaseEvent::UpdateDeadLine() {
    ++currentLine;
    CheckExpiredAndNotify();
}

void BaseEvent::OnTriggerEnter(BaseEventTrigger&, const std::any& payload) {
    ++currentCount;
    if (listener) listener->TriggerEnter(UniqueID, payload);
}

void BaseEvent::CheckExpiredAndNotify() {
    // With count = 1 and deadline = 1, the first deadline step makes currentLine 1 and expires the
    // record even without a hit. With deadline = 3, a hit expires it at the next step, no hit at
    // the third.
    const bool expired = currentCount >= count || currentLine >= deadline;
    if (expired && listener) listener->Expired(UniqueID);
}

#pragma once
// The generic pocket-event record: hit and deadline counters, its triggers (owned) and the table
// object that executes it. A record expires at a deadline step once either counter reaches its
// limit; a trigger hit alone never expires it. Triggers point back at the record, so it stays put.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "match/events/BaseEventTrigger.h"
#include "match/events/IBagEventObjectListener.h"

class BaseEvent {
  public:
    BaseEvent();
    BaseEvent(const BaseEvent&) = delete;
    BaseEvent& operator=(const BaseEvent&) = delete;
    virtual ~BaseEvent();

    void AddTrigger(std::unique_ptr<BaseEventTrigger> trigger);
    void RemoveTrigger(BaseEventTrigger* trigger);
    void RemoveTriggers();
    void PauseTriggers();
    void UpdateDeadLine();
    void AddListener(IBagEventObjectListener* newListener) { listener = newListener; }

    std::string UniqueID;
    std::string EventName;
    int count = 1;
    int currentCount = 0;
    int deadline = 1;
    int currentLine = 0;
    std::vector<std::unique_ptr<BaseEventTrigger>> triggers;
    IBagEventObjectListener* listener = nullptr;

  private:
    void OnTriggerEnter(BaseEventTrigger& trigger, const std::any& payload);
    void CheckExpiredAndNotify();
};

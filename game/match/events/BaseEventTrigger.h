#pragma once
// Watches one message of the event bus for a pocket-event record. A disabled trigger still hears its
// message but never fires; IsTriggerEnter is asked first either way. The bus holds a plain pointer
// to the trigger, so a trigger that dies stops listening first.
#include <any>
#include <functional>

#include "core/GameEvent.h"

class BaseEventTrigger {
  public:
    using Notification = std::function<void(BaseEventTrigger&, const std::any&)>;

    BaseEventTrigger() = default;
    BaseEventTrigger(const BaseEventTrigger&) = delete;
    BaseEventTrigger& operator=(const BaseEventTrigger&) = delete;
    virtual ~BaseEventTrigger();

    void AddMessagerListener(GameEvent message);
    void RemoveMessageListener();

    virtual bool IsTriggerEnter(const std::any& payload);

    Notification onTriggerEnter;
    bool Enable = true;
    GameEvent MessageName = GameEvent::None;

  private:
    void OnMessage(const std::any& payload);
};

#pragma once
// The event view of the pocket-event controller: it stands a record's prop on its pocket, executes a
// record at a point at once, and clears every prop from the table.
#include <memory>

#include "engine/core/math/Math.h"

class BagEvent;
class EventBase;

class IBagEventListener {
  public:
    virtual ~IBagEventListener() = default;
    virtual void CreateBagEventComponent(const std::shared_ptr<BagEvent>& record) = 0;
    // The effect made, or null when the record has no table object.
    virtual EventBase* ExcuteAnEvent(const std::shared_ptr<BagEvent>& record,
                                     const engine::Vector3& position) = 0;
    virtual void ClearEvents() = 0;
};

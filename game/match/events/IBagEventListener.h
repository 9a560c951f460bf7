#pragma once
// The event view of the pocket-event controller: it stands a record's prop on its pocket and clears
// every prop from the table.
#include <memory>

class BagEvent;

class IBagEventListener {
  public:
    virtual ~IBagEventListener() = default;
    virtual void CreateBagEventComponent(const std::shared_ptr<BagEvent>& record) = 0;
    virtual void ClearEvents() = 0;
};

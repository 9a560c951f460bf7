#pragma once
// How the prediction view asks the stage's controller to place the event it has flown to its pocket.
#include <memory>

class BagEvent;

class IPredictionMessageListener {
  public:
    virtual ~IPredictionMessageListener() = default;
    virtual std::shared_ptr<BagEvent> CreateBagEvent(int eventID, int bagSite, bool isTrigger) = 0;
};

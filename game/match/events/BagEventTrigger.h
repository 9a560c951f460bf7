#pragma once
// A trigger that fires for a ball dropping into one pocket (a BallIntoBagParameter payload).
#include "match/events/BaseEventTrigger.h"
#include "stages/config/BagType.h"

class BagEventTrigger : public BaseEventTrigger {
  public:
    explicit BagEventTrigger(::BagType bagType) : BagType(bagType) {}

    bool IsTriggerEnter(const std::any& payload) override;

    ::BagType BagType;
};

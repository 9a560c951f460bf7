#pragma once
// A pocket-event record as the catalogue makes it: its id, its pocket and its prop's template name.
#include <string>

#include "match/events/BaseEvent.h"
#include "stages/config/BagType.h"

class BagEvent : public BaseEvent {
  public:
    int ID = 0;
    ::BagType BagType = ::BagType::LeftTop;
    std::string SpriteName;
};

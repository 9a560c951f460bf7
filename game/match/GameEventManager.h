#pragma once
// The pocket events of the match. So far only the question the pockets ask: no pocket-event
// controller exists yet, so no pocket is ever closed; the pocket-event manager answers from its
// list of closed pockets once it is built.
#include "stages/config/BagType.h"

class GameEventManager {
  public:
    static bool IsForbidenBag(BagType bag) { return false; }
    // The match controller closes the pocket events once, when it starts; nothing is open yet.
    static void Close() {}
};

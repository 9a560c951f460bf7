#pragma once
// Unlocking towns on the saved files, without events.
#include <string>

class TownService {
  public:
    // Adds the town unless it is unlocked already.
    void UnlockTown(const std::string& townID);
};

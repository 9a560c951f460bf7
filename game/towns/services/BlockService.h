#pragma once
// Unlocking blocks on the saved files, without costs or events.
#include <string>

class BlockService {
  public:
    // False when the block is unlocked already.
    bool UnlockBlock(const std::string& blockID);
};

#pragma once
// The arguments of the town popups: the slot the build list builds into, and what the level preview
// shows (a block, or a built slot).
#include <string>

struct BlockSlotInfo {
    std::string townID;
    int slotPos = 0;
};

struct BuildingPreviewInfo {
    std::string townID;  // empty for a block preview
    int slotPos = -1;    // -1 for a block preview
    std::string blockID;
};

#pragma once
// The frame-stepped event queue and test-controller state behind AdNetwork. Not for use outside
// engine/sdk.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sdk/AdScript.h"
#include "engine/sdk/AdSlot.h"
#include "engine/sdk/AdViewer.h"

namespace engine {
class Ad;
}

namespace engine::sdkdetail {

struct AdNetworkCore {
    struct Event {
        int64_t due;
        uint64_t order;
        std::function<void()> run;
    };

    // At least one frame later: the network never answers inside the call that asked.
    void After(int frames, std::function<void()> run);
    // One frame: runs the events that are due, in the order they were scheduled.
    void Step();

    int64_t frame = 0;
    uint64_t nextOrder = 0;
    std::vector<Event> events;
    std::vector<std::weak_ptr<Ad>> shown;
    std::unordered_map<std::string, AdPlacementScript> scripts;
    AdPlacementScript defaultScript;
    std::vector<AdSlot> loadRequests;
    std::shared_ptr<AdViewer> viewer;
};

}  // namespace engine::sdkdetail

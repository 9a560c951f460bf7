/*
 * Keeps one process-wide sink and hands it each event with the id as decimal text; without a sink,
 * Send does nothing.
 */
#include "data/StoreAttribution.h"

#include "core/SingletonBase.h"

namespace {

struct Slot {
    StoreAttribution::Sink sink;
    bool registered = false;
};

Slot& Current() {
    static Slot slot;
    return slot;
}

}  // namespace

void StoreAttribution::SetSink(Sink sink) {
    Slot& slot = Current();
    if (!slot.registered) {
        slot.registered = true;
        // The fresh Slot also clears registered, so the next SetSink registers a reset again.
        SingletonBaseRegistry::Register([] { Current() = Slot{}; });
    }
    slot.sink = std::move(sink);
}

bool StoreAttribution::HasSink() {
    return static_cast<bool>(Current().sink);
}

void StoreAttribution::Send(StoreAttributionEvent event, int id) {
    if (const Sink& sink = Current().sink) sink(event, std::to_string(id));
}

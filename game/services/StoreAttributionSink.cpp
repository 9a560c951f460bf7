/*
 * Installs a sink that translates each store event into an attribution event with one parameter,
 * whose value is the id the store passed. MappingOf picks the event and the parameter key
 * together, so the pair cannot drift apart.
 */
#include "services/StoreAttributionSink.h"

#include "data/StoreAttribution.h"
#include "services/AttributionMgr.h"

namespace {

struct Mapping {
    AttributionEvent event;
    AttributionKey key;
};

Mapping MappingOf(StoreAttributionEvent event) {
    switch (event) {
        case StoreAttributionEvent::GetCup:
            return {AttributionEvent::GetCup, AttributionKey::CheckpointID};
        case StoreAttributionEvent::BuyTable:
            return {AttributionEvent::BuyTable, AttributionKey::TableID};
        case StoreAttributionEvent::SetTable:
            return {AttributionEvent::SetTable, AttributionKey::TableID};
        case StoreAttributionEvent::AddField:
            return {AttributionEvent::AddField, AttributionKey::FieldID};
        case StoreAttributionEvent::SetField:
            // SetField leaves the switch for the final return, which also gives a result for a
            // value outside the enum.
            break;
    }
    return {AttributionEvent::SetField, AttributionKey::FieldID};
}

}  // namespace

void InstallStoreAttributionSink() {
    StoreAttribution::SetSink([](StoreAttributionEvent event, const std::string& id) {
        // Looked up at every event, so the sink can be installed before the wrapper exists and
        // follows a later replacement.
        AttributionMgr* attribution = AttributionMgr::Instance();
        if (!attribution) return;
        Mapping mapping = MappingOf(event);
        attribution->AddEvent(mapping.event, {{mapping.key, id}});
    });
}

#pragma once
// The attribution events of the player state store, each with one id parameter. The attribution
// wrapper stands above this floor: it installs the sink (InstallGameHooks); until then the events
// are dropped. SingletonBaseRegistry::ResetAll uninstalls the sink (tests start afresh).
#include <functional>
#include <string>

enum class StoreAttributionEvent {
    GetCup,    // CheckpointID: the stage of the cup
    BuyTable,  // TableID
    SetTable,  // TableID
    AddField,  // FieldID
    SetField,  // FieldID
};

class StoreAttribution {
  public:
    // id is the decimal text of the event's one parameter.
    using Sink = std::function<void(StoreAttributionEvent event, const std::string& id)>;
    static void SetSink(Sink sink);
    static bool HasSink();
    static void Send(StoreAttributionEvent event, int id);
};

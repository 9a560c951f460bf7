#include "core/EventMgr.h"

namespace {
int dispatchDepth = 0;

EventMgr::Tap& CurrentTap() {
    static EventMgr::Tap tap;
    return tap;
}
}  // namespace

void EventMgr::SetTap(Tap tap) {
    CurrentTap() = std::move(tap);
}

std::map<GameEvent, EventMgr::Handler>& EventMgr::Table() {
    static std::map<GameEvent, Handler> table;
    return table;
}

void EventMgr::Add(GameEvent type, engine::HandlerKey key, std::function<void(const std::any&)> handler,
                   std::shared_ptr<engine::ObjectLife> ownerLife) {
    auto& list = Table()[type];
    if (handler) list.Add(std::move(key), std::move(handler), std::move(ownerLife));
}

void EventMgr::Remove(GameEvent type, const engine::HandlerKey& key) {
    auto it = Table().find(type);
    if (it != Table().end()) it->second.Remove(key);
}

void EventMgr::Tigger(GameEvent type, const std::any& argument) {
    if (CurrentTap()) CurrentTap()(type, argument);
    auto it = Table().find(type);
    if (it == Table().end() || it->second.empty()) return;
    // The map node stays put while handlers add entries for other values; Clear during a dispatch
    // empties the lists instead of removing them.
    ++dispatchDepth;
    try {
        it->second.Invoke(argument);
    } catch (...) {
        --dispatchDepth;
        throw;
    }
    --dispatchDepth;
}

void EventMgr::Clear() {
    if (dispatchDepth == 0) {
        Table().clear();
        return;
    }
    for (auto& [type, list] : Table())
        list.Clear();
}

bool EventMgr::HasEntry(GameEvent type) {
    return Table().count(type) > 0;
}

size_t EventMgr::HandlerCount(GameEvent type) {
    auto it = Table().find(type);
    return it == Table().end() ? 0 : it->second.size();
}

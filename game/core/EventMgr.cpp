#include "core/EventMgr.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace {
int dispatchDepth = 0;

EventMgr::Tap& CurrentTap() {
    static EventMgr::Tap tap;
    return tap;
}
}  // namespace

// The handler lists by value. The game's own values (a few hundred, below a few thousand) index a
// table directly, as every Tigger asks; any other number (scripts may raise one) is kept in a map.
// A list stays where it is once made: handlers may make lists for other values during a dispatch.
class EventMgr::Lists {
  public:
    Handler* Find(GameEvent type) {
        const auto value = static_cast<std::int32_t>(type);
        if (value >= 0 && value < kDirect) {
            const auto index = static_cast<size_t>(value);
            return index < direct_.size() ? direct_[index].get() : nullptr;
        }
        auto it = others_.find(type);
        return it == others_.end() ? nullptr : &it->second;
    }
    Handler& Get(GameEvent type) {
        const auto value = static_cast<std::int32_t>(type);
        if (value < 0 || value >= kDirect) return others_[type];
        const auto index = static_cast<size_t>(value);
        if (index >= direct_.size()) direct_.resize(index + 1);
        if (!direct_[index]) direct_[index] = std::make_unique<Handler>();
        return *direct_[index];
    }
    void Drop() {
        direct_.clear();
        others_.clear();
    }
    void EmptyAll() {
        for (auto& list : direct_)
            if (list) list->Clear();
        for (auto& [type, list] : others_)
            list.Clear();
    }

  private:
    static constexpr std::int32_t kDirect = 4096;
    std::vector<std::unique_ptr<Handler>> direct_;
    std::map<GameEvent, Handler> others_;
};

void EventMgr::SetTap(Tap tap) {
    CurrentTap() = std::move(tap);
}

EventMgr::Lists& EventMgr::Table() {
    static Lists table;
    return table;
}

EventMgr::Handler& EventMgr::ListOf(GameEvent type) {
    return Table().Get(type);
}

EventMgr::Handler* EventMgr::FindList(GameEvent type) {
    return Table().Find(type);
}

void EventMgr::Add(GameEvent type, engine::HandlerKey key, std::function<void(const std::any&)> handler,
                   std::shared_ptr<engine::ObjectLife> ownerLife) {
    Handler& list = ListOf(type);
    if (handler) list.Add(std::move(key), std::move(handler), std::move(ownerLife));
}

void EventMgr::Remove(GameEvent type, const engine::HandlerKey& key) {
    if (Handler* list = FindList(type)) list->Remove(key);
}

void EventMgr::Tigger(GameEvent type, const std::any& argument) {
    if (CurrentTap()) CurrentTap()(type, argument);
    Handler* list = FindList(type);
    if (!list || list->empty()) return;
    // Clear during a dispatch empties the lists instead of removing them.
    ++dispatchDepth;
    try {
        list->Invoke(argument);
    } catch (...) {
        --dispatchDepth;
        throw;
    }
    --dispatchDepth;
}

void EventMgr::Clear() {
    if (dispatchDepth == 0) {
        Table().Drop();
        return;
    }
    Table().EmptyAll();
}

bool EventMgr::HasEntry(GameEvent type) {
    return FindList(type) != nullptr;
}

size_t EventMgr::HandlerCount(GameEvent type) {
    const Handler* list = FindList(type);
    return list ? list->size() : 0;
}

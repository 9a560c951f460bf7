#pragma once
// An ordered multicast list of handlers, like a C# delegate.
//
// Entries compare by (owner, member): adding a fresh handler and later removing a fresh equal one
// works. Adding twice runs twice; Remove takes away the last equal entry. An owner that is an
// engine Object is held weakly: once it is destroyed its entries are skipped and dropped.
// Dispatch runs over the list as it was when Invoke began: handlers added meanwhile run from the
// next dispatch on; an exception from a handler ends the dispatch and reaches the caller.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct HandlerKey {
    const void* owner = nullptr;
    std::string member;
    bool operator==(const HandlerKey& other) const { return owner == other.owner && member == other.member; }
};

template <typename M>
std::string MemberIdentity(M member) {
    return std::string(reinterpret_cast<const char*>(&member), sizeof(member));
}

template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    template <typename T>
    void Add(T* owner, void (T::*member)(Args...)) {
        Add(
            KeyOf(owner, member), [owner, member](Args... args) { (owner->*member)(args...); },
            LifeOf(owner));
    }
    template <typename T>
    void Remove(T* owner, void (T::*member)(Args...)) {
        Remove(KeyOf(owner, member));
    }
    // A handler with an identity of the caller's choosing; `life` makes its owner weak.
    void Add(HandlerKey key, Handler handler, std::shared_ptr<ObjectLife> life = nullptr) {
        entries_.push_back({std::move(key), std::move(handler), std::move(life)});
    }
    void Remove(const HandlerKey& key) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->key == key) {
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }
    bool Contains(const HandlerKey& key) const {
        return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    }

    void Invoke(Args... args) {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        bool sawDead = false;
        for (auto& entry : snapshot) {
            if (entry.life && !entry.life->object) {
                sawDead = true;
                continue;
            }
            entry.handler(args...);
        }
        if (sawDead) DropDead();
    }
    void operator()(Args... args) { Invoke(args...); }

    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }

    template <typename T, typename M>
    static HandlerKey KeyOf(T* owner, M member) {
        return {static_cast<const void*>(owner), MemberIdentity(member)};
    }

  private:
    struct Entry {
        HandlerKey key;
        Handler handler;
        std::shared_ptr<ObjectLife> life;
    };
    template <typename T>
    static std::shared_ptr<ObjectLife> LifeOf(T* owner) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return owner ? owner->Life() : nullptr;
        } else {
            return nullptr;
        }
    }
    void DropDead() {
        std::erase_if(entries_, [](const Entry& e) { return e.life && !e.life->object; });
    }

    std::vector<Entry> entries_;
};

}  // namespace engine

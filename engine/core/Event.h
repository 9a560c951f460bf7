#pragma once
// An ordered multicast list of handlers, like a C# delegate.
//
// Entries compare by (owner, member): adding a fresh handler and later removing a fresh equal one
// works. Adding twice runs twice; Remove takes away the last equal entry. An owner that is an
// engine Object is held weakly: once it is destroyed its entries are skipped and dropped.
// Dispatch runs over the list as it was when Invoke began: handlers added meanwhile run from the
// next dispatch on; an exception from a handler ends the dispatch and reaches the caller. The list
// is shared with the dispatches running over it and copied only when it changes under one.
#include <algorithm>
#include <cstddef>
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
        Writable().push_back({std::move(key), std::move(handler), std::move(life)});
    }
    void Remove(const HandlerKey& key) {
        if (!entries_) return;
        for (size_t i = entries_->size(); i-- > 0;) {
            if ((*entries_)[i].key == key) {
                List& list = Writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    bool Contains(const HandlerKey& key) const {
        return entries_ &&
               std::any_of(entries_->begin(), entries_->end(), [&](const Entry& e) { return e.key == key; });
    }

    void Invoke(Args... args) {
        if (empty()) return;
        // Held for the dispatch: a handler that changes the list changes a copy of its own.
        const std::shared_ptr<const List> running = entries_;
        bool sawDead = false;
        for (const Entry& entry : *running) {
            if (entry.life && !entry.life->object) {
                sawDead = true;
                continue;
            }
            entry.handler(args...);
        }
        if (sawDead) DropDead();
    }
    void operator()(Args... args) { Invoke(args...); }

    void Clear() { entries_.reset(); }
    bool empty() const { return !entries_ || entries_->empty(); }
    size_t size() const { return entries_ ? entries_->size() : 0; }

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
    using List = std::vector<Entry>;

    // The list to change: copied first while a dispatch runs over it (or another event shares it).
    List& Writable() {
        if (!entries_) {
            entries_ = std::make_shared<List>();
        } else if (entries_.use_count() > 1) {
            entries_ = std::make_shared<List>(*entries_);
        }
        return *entries_;
    }
    void DropDead() {
        if (!entries_) return;
        auto dead = [](const Entry& e) { return e.life && !e.life->object; };
        if (std::none_of(entries_->begin(), entries_->end(), dead)) return;
        std::erase_if(Writable(), dead);
    }

    std::shared_ptr<List> entries_;
};

}  // namespace engine
